#pragma once
// Colours, drawing tools (pen, brush, font) and pictures (bitmap, icon).
//
// Pen, Brush and Font are value descriptions; the canvas makes the GDI objects from them.
// Each has an OnChange callback that fires when a setter really changes a value, so a
// control can repaint:   btn.Pen().OnChange = [this] { Invalidate(); };
// Copying one into another (operator=) copies the values only, never the callback.
//
// Bitmap owns its HBITMAP and its HPALETTE; Icon owns its HICON. Picture holds one graphic
// (or none) and copies on assignment.
#include "platform/Gdi.h"
#include "platform/rules/ScaleRules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ui {

class Canvas;

// COLORREF, or a system colour (kSystemColor | COLOR_xxx index).
using Color = uint32_t;
constexpr Color kSystemColor = 0x80000000u;
constexpr Color SysColor(int index) { return kSystemColor | static_cast<Color>(index); }
COLORREF ToRgb(Color c);

namespace colors {
constexpr Color Black = 0x000000, Maroon = 0x000080, Green = 0x008000, Olive = 0x008080, Navy = 0x800000,
                Purple = 0x800080, Teal = 0x808000, Gray = 0x808080, Silver = 0xC0C0C0, Red = 0x0000FF, Lime = 0x00FF00,
                Yellow = 0x00FFFF, Blue = 0xFF0000, Fuchsia = 0xFF00FF, Aqua = 0xFFFF00, White = 0xFFFFFF;
constexpr Color BtnFace = SysColor(COLOR_BTNFACE);
constexpr Color GrayText = SysColor(COLOR_GRAYTEXT);
constexpr Color Window = SysColor(COLOR_WINDOW);
constexpr Color WindowText = SysColor(COLOR_WINDOWTEXT);
}  // namespace colors

enum class PenStyle { Solid, Dash, Dot, DashDot, Clear };
enum class BrushStyle { Solid, Clear };

class Pen {
public:
    Pen() = default;
    Pen(const Pen& o) : color_(o.color_), style_(o.style_), width_(o.width_) {}
    Pen& operator=(const Pen& o);
    Color GetColor() const { return color_; }
    PenStyle Style() const { return style_; }
    int Width() const { return width_; }
    void SetColor(Color c);
    void SetStyle(PenStyle s);
    void SetWidth(int w);
    bool operator==(const Pen& o) const { return color_ == o.color_ && style_ == o.style_ && width_ == o.width_; }
    std::function<void()> OnChange;

private:
    void Changed()
    {
        if (OnChange) OnChange();
    }
    Color color_ = colors::Black;
    PenStyle style_ = PenStyle::Solid;
    int width_ = 1;
};

class Brush {
public:
    Brush() = default;
    Brush(const Brush& o) : color_(o.color_), style_(o.style_) {}
    Brush& operator=(const Brush& o);
    Color GetColor() const { return color_; }
    BrushStyle Style() const { return style_; }
    void SetColor(Color c);
    void SetStyle(BrushStyle s);
    bool operator==(const Brush& o) const { return color_ == o.color_ && style_ == o.style_; }
    std::function<void()> OnChange;

private:
    void Changed()
    {
        if (OnChange) OnChange();
    }
    Color color_ = colors::White;
    BrushStyle style_ = BrushStyle::Solid;
};

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Height is the character height in pixels (the font is made with lfHeight = -Height).
class Font {
public:
    Font() = default;
    Font(const std::string& name, int height, Color color = colors::Black, unsigned style = 0)
        : name_(name), height_(height), color_(color), style_(style)
    {
    }
    Font(const Font& o) : name_(o.name_), height_(o.height_), color_(o.color_), style_(o.style_) {}
    Font& operator=(const Font& o);
    const std::string& Name() const { return name_; }
    int Height() const { return height_; }
    Color GetColor() const { return color_; }
    unsigned Style() const { return style_; }
    bool Bold() const { return (style_ & fsBold) != 0; }
    void SetName(const std::string& n);
    void SetHeight(int h);
    void SetColor(Color c);
    void SetStyle(unsigned s);
    bool operator==(const Font& o) const
    {
        return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_;
    }
    // A new GDI font for these values (colour is not part of it).
    GdiPtr<HFONT> Create() const;
    std::function<void()> OnChange;

private:
    void Changed()
    {
        if (OnChange) OnChange();
    }
    std::string name_ = "Arial";
    int height_ = 11;
    Color color_ = colors::Black;
    unsigned style_ = 0;
};

// A picture that can draw itself; the base of Bitmap and Icon.
class Graphic {
public:
    virtual ~Graphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;
    virtual void Draw(Canvas& canvas, int x, int y) const = 0;
    virtual void StretchDraw(Canvas& canvas, const RECT& r) const = 0;
    virtual std::unique_ptr<Graphic> Clone() const = 0;
};

// A device-dependent bitmap with its palette. Both handles are owned.
class Bitmap : public Graphic {
public:
    Bitmap();
    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return !bitmap_; }
    // Block copy at (x, y) with the canvas's copy mode (SRCCOPY by default).
    void Draw(Canvas& canvas, int x, int y) const override;
    void StretchDraw(Canvas& canvas, const RECT& r) const override;
    std::unique_ptr<Graphic> Clone() const override;

    HBITMAP Handle() const { return bitmap_.get(); }
    HPALETTE Palette() const { return palette_.get(); }
    // Takes ownership of both handles (either may be nullptr); the old ones are deleted.
    void SetHandle(HBITMAP bitmap, HPALETTE palette = nullptr);
    void SetPalette(HPALETTE palette);
    // A new screen-compatible bitmap of this size, filled white. False when it cannot be made.
    bool SetSize(int width, int height);
    void Clear() { SetHandle(nullptr, nullptr); }
    // A canvas over the bitmap (a memory DC holding it), made on first use.
    Canvas& GetCanvas() const;

private:
    void ReleaseCanvas() const;
    GdiPtr<HBITMAP> bitmap_;
    GdiPtr<HPALETTE> palette_;
    int width_ = 0, height_ = 0;
    mutable std::unique_ptr<MemoryDc> dc_;
    mutable std::unique_ptr<Canvas> canvas_;
    mutable HGDIOBJ oldBitmap_ = nullptr;
    mutable HGDIOBJ oldPalette_ = nullptr;
};

// An icon or cursor image. The handle is owned.
class Icon : public Graphic {
public:
    Icon() = default;
    ~Icon() override;
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return icon_ == nullptr; }
    // Transparent parts stay transparent.
    void Draw(Canvas& canvas, int x, int y) const override;
    void StretchDraw(Canvas& canvas, const RECT& r) const override;
    std::unique_ptr<Graphic> Clone() const override;

    HICON Handle() const { return icon_; }
    void SetHandle(HICON icon);
    // An icon resource of the module (nullptr: the program) at its natural or the given size.
    bool LoadFromResource(HINSTANCE module, const wchar_t* name, int width = 0, int height = 0);

private:
    HICON icon_ = nullptr;
    int width_ = 0, height_ = 0;
};

// Holds one graphic or none. Assigning copies the graphic; OnChange fires on every change.
class Picture {
public:
    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture& o)
    {
        Assign(o.graphic_.get());
        return *this;
    }

    const Graphic* GetGraphic() const { return graphic_.get(); }
    // Copies the graphic (nullptr clears).
    void Assign(const Graphic* g);
    // Takes the graphic over without copying.
    void Take(std::unique_ptr<Graphic> g);
    void Clear() { Take(nullptr); }
    bool HasGraphic() const { return graphic_ && !graphic_->Empty(); }
    const Bitmap* AsBitmap() const { return dynamic_cast<const Bitmap*>(graphic_.get()); }
    const Icon* AsIcon() const { return dynamic_cast<const Icon*>(graphic_.get()); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    std::function<void()> OnChange;

private:
    std::unique_ptr<Graphic> graphic_;
};

}  // namespace ui
