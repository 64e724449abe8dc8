#pragma once
// A drawing surface over a DC: painted controls, the printer and tests all draw through it.
//
//   ui::Canvas c(dc);                          // or Attach(dc) later; the DC is not owned
//   c.Brush().SetColor(ui::colors::Navy);      // tools are descriptions, made lazily
//   c.Pen().SetColor(ui::colors::Silver);
//   c.RoundRect(0, 0, 57, 14, 2, 2);
//   c.Brush().SetStyle(ui::BrushStyle::Clear); // text without background
//   c.TextAt(5, 0, "Afdrukken");
//
// The canvas selects its own pen, brush and font into the DC when a drawing call needs them
// and puts the DC's original objects back on Detach or destruction. Texts are Windows-1252.
#include "platform/Graphics.h"

#include <string>

namespace ui {

class Canvas {
public:
    explicit Canvas(HDC dc = nullptr);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Starts drawing on dc (the previous DC is detached first).
    void Attach(HDC dc);
    // Restores the DC's own objects and forgets it.
    HDC Detach();
    HDC Handle() const { return dc_; }
    bool HasHandle() const { return dc_ != nullptr; }

    ui::Pen& Pen() { return pen_; }
    ui::Brush& Brush() { return brush_; }
    ui::Font& Font() { return font_; }
    void SetPen(const ui::Pen& p) { pen_ = p; }
    void SetBrush(const ui::Brush& b) { brush_ = b; }
    void SetFont(const ui::Font& f) { font_ = f; }

    // Raster operation of Draw/StretchDraw/CopyRect; SRCCOPY at start.
    DWORD CopyMode() const { return copyMode_; }
    void SetCopyMode(DWORD rop) { copyMode_ = rop; }

    // Shapes take right/bottom exclusive, as GDI does; filled with the brush, outlined with the pen.
    void Rectangle(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int ellipseW, int ellipseH);
    void Ellipse(int left, int top, int right, int bottom);
    void FillRect(const RECT& r);  // brush only
    void FrameRect(const RECT& r);  // one-pixel frame in the brush colour
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    POINT PenPos() const;

    // Text with its top-left corner at (x, y), background from the brush (clear: transparent).
    void TextAt(int x, int y, const std::string& text);
    // Like TextAt, clipped to r.
    void TextRect(const RECT& r, int x, int y, const std::string& text);
    SIZE TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }
    // DrawText with the given DT_ flags; gives the text height (0 on failure). With DT_CALCRECT
    // r receives the needed size.
    int DrawTextIn(const std::string& text, RECT& r, UINT format);

    // Block copies from another DC with a raster operation.
    bool CopyFrom(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
    bool StretchFrom(const RECT& dst, HDC src, const RECT& srcRect, DWORD rop);
    // Copies a rectangle of another canvas with CopyMode.
    bool CopyRect(const RECT& dst, Canvas& src, const RECT& srcRect);
    int SetStretchMode(int mode);
    int StretchMode() const;

    // Graphics: a bitmap is copied with CopyMode, an icon keeps its transparent parts.
    void Draw(int x, int y, const Graphic& g) { g.Draw(*this, x, y); }
    void StretchDraw(const RECT& r, const Graphic& g) { g.StretchDraw(*this, r); }

    // Selects a palette (foreground unless background) and gives the previous one.
    HPALETTE SelectPalette(HPALETTE pal, bool background = false);
    UINT RealizePalette();
    int BitsPerPixel() const;

    COLORREF Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    // Pen, brush and font made for the current descriptions and selected; for raw GDI calls.
    void Prepare(bool pen, bool brush, bool font);

private:
    void RestoreOriginals();
    HDC dc_ = nullptr;
    ui::Pen pen_;
    ui::Brush brush_;
    ui::Font font_;
    DWORD copyMode_ = SRCCOPY;

    // What is selected now, and what the DC had before we selected anything.
    GdiPtr<HPEN> hpen_;
    GdiPtr<HBRUSH> hbrush_;
    GdiPtr<HFONT> hfont_;
    bool penDirty_ = true, brushDirty_ = true, fontDirty_ = true;
    HGDIOBJ origPen_ = nullptr, origBrush_ = nullptr, origFont_ = nullptr;
};

}  // namespace ui
