#include "platform/Graphics.h"

#include "platform/Canvas.h"

#include <vector>

namespace ui {

COLORREF ToRgb(Color c)
{
    if (c & kSystemColor) return GetSysColor(static_cast<int>(c & 0xFF));
    return c & 0x00FFFFFF;
}

// Changed runs once, after all the fields are set, so a handler sees the complete new pen and not
// a half-copied one. Brush and Font do the same.
Pen& Pen::operator=(const Pen& o)
{
    if (!(*this == o)) {
        color_ = o.color_;
        style_ = o.style_;
        width_ = o.width_;
        Changed();
    }
    return *this;
}

void Pen::SetColor(Color c)
{
    if (c != color_) {
        color_ = c;
        Changed();
    }
}
void Pen::SetStyle(PenStyle s)
{
    if (s != style_) {
        style_ = s;
        Changed();
    }
}
void Pen::SetWidth(int w)
{
    if (w != width_) {
        width_ = w;
        Changed();
    }
}

Brush& Brush::operator=(const Brush& o)
{
    if (!(*this == o)) {
        color_ = o.color_;
        style_ = o.style_;
        Changed();
    }
    return *this;
}

void Brush::SetColor(Color c)
{
    if (c != color_) {
        color_ = c;
        Changed();
    }
}
void Brush::SetStyle(BrushStyle s)
{
    if (s != style_) {
        style_ = s;
        Changed();
    }
}

Font& Font::operator=(const Font& o)
{
    if (!(*this == o)) {
        name_ = o.name_;
        height_ = o.height_;
        color_ = o.color_;
        style_ = o.style_;
        Changed();
    }
    return *this;
}

void Font::SetName(const std::string& n)
{
    if (n != name_) {
        name_ = n;
        Changed();
    }
}
void Font::SetHeight(int h)
{
    if (h != height_) {
        height_ = h;
        Changed();
    }
}
void Font::SetColor(Color c)
{
    if (c != color_) {
        color_ = c;
        Changed();
    }
}
void Font::SetStyle(unsigned s)
{
    if (s != style_) {
        style_ = s;
        Changed();
    }
}

GdiPtr<HFONT> Font::Create() const
{
    LOGFONTW lf{};
    // A negative height asks for the height of the characters; a positive one would mean the cell,
    // with its internal leading.
    lf.lfHeight = -height_;
    lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & fsItalic) ? 1 : 0;
    lf.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    std::wstring face = Widen(name_);
    // At most 31 characters are copied into the zeroed structure, so even a name cut short stays
    // terminated.
    face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return GdiPtr<HFONT>(CreateFontIndirectW(&lf));
}

// ---- Bitmap ----

Bitmap::Bitmap() = default;

Bitmap::~Bitmap() { ReleaseCanvas(); }

void Bitmap::ReleaseCanvas() const
{
    if (canvas_) canvas_->Detach();
    if (dc_) {
        if (oldPalette_) ::SelectPalette(dc_->Get(), static_cast<HPALETTE>(oldPalette_), FALSE);
        if (oldBitmap_) SelectObject(dc_->Get(), oldBitmap_);
    }
    oldBitmap_ = oldPalette_ = nullptr;
    canvas_.reset();
    dc_.reset();
}

void Bitmap::SetHandle(HBITMAP bitmap, HPALETTE palette)
{
    ReleaseCanvas();  // deselects the old bitmap before it is deleted
    bitmap_.reset(bitmap);
    palette_.reset(palette);
    // The size comes from the bitmap itself; a null or unreadable handle leaves it at 0 by 0.
    width_ = height_ = 0;
    BITMAP bm{};
    if (bitmap && GetObjectW(bitmap, sizeof bm, &bm)) {
        width_ = bm.bmWidth;
        height_ = bm.bmHeight;
    }
}

void Bitmap::SetPalette(HPALETTE palette)
{
    // The canvas has the old palette selected; the next GetCanvas selects the new one.
    ReleaseCanvas();
    palette_.reset(palette);
}

bool Bitmap::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        Clear();
        return false;
    }
    WindowDc screen(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(screen.Get(), width, height);
    if (!bm) return false;
    HPALETTE pal = palette_.release();
    SetHandle(bm, pal);
    RECT r{0, 0, width, height};
    Canvas& c = GetCanvas();
    c.Brush().SetColor(colors::White);
    c.Brush().SetStyle(BrushStyle::Solid);
    c.FillRect(r);
    return true;
}

Canvas& Bitmap::GetCanvas() const
{
    if (!canvas_) {
        WindowDc screen(nullptr);
        dc_ = std::make_unique<MemoryDc>(screen.Get());
        if (palette_) {
            oldPalette_ = ::SelectPalette(dc_->Get(), palette_.get(), FALSE);
            ::RealizePalette(dc_->Get());
        }
        if (bitmap_) oldBitmap_ = SelectObject(dc_->Get(), bitmap_.get());
        canvas_ = std::make_unique<Canvas>(dc_->Get());
    }
    return *canvas_;
}

void Bitmap::Draw(Canvas& canvas, int x, int y) const
{
    if (Empty() || !canvas.HasHandle()) return;
    canvas.CopyFrom(x, y, width_, height_, GetCanvas().Handle(), 0, 0, canvas.CopyMode());
}

void Bitmap::StretchDraw(Canvas& canvas, const RECT& r) const
{
    if (Empty() || !canvas.HasHandle()) return;
    RECT src{0, 0, width_, height_};
    canvas.StretchFrom(r, GetCanvas().Handle(), src, canvas.CopyMode());
}

std::unique_ptr<Graphic> Bitmap::Clone() const
{
    auto copy = std::make_unique<Bitmap>();
    if (Empty()) return copy;
    HPALETTE pal = nullptr;
    if (palette_) {
        UINT n = GetPaletteEntries(palette_.get(), 0, 0, nullptr);
        std::vector<BYTE> buf(sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = static_cast<WORD>(n);
        GetPaletteEntries(palette_.get(), 0, n, lp->palPalEntry);
        pal = CreatePalette(lp);
    }
    WindowDc screen(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(screen.Get(), width_, height_);
    copy->SetHandle(bm, pal);
    if (bm) copy->GetCanvas().CopyFrom(0, 0, width_, height_, GetCanvas().Handle(), 0, 0, SRCCOPY);
    return copy;
}

// ---- Icon ----

Icon::~Icon() { SetHandle(nullptr); }

void Icon::SetHandle(HICON icon)
{
    if (icon_) DestroyIcon(icon_);
    icon_ = icon;
    width_ = height_ = 0;
    ICONINFO ii{};
    if (icon && GetIconInfo(icon, &ii)) {
        BITMAP bm{};
        HBITMAP probe = ii.hbmColor ? ii.hbmColor : ii.hbmMask;
        if (GetObjectW(probe, sizeof bm, &bm)) {
            width_ = bm.bmWidth;
            height_ = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;  // mask-only: AND over XOR
        }
        if (ii.hbmColor) DeleteObject(ii.hbmColor);
        if (ii.hbmMask) DeleteObject(ii.hbmMask);
    }
}

bool Icon::LoadFromResource(HINSTANCE module, const wchar_t* name, int width, int height)
{
    auto h = static_cast<HICON>(LoadImageW(module ? module : GetModuleHandleW(nullptr), name, IMAGE_ICON, width, height,
                                           width || height ? 0 : LR_DEFAULTSIZE));
    if (!h) return false;
    SetHandle(h);
    return true;
}

void Icon::Draw(Canvas& canvas, int x, int y) const
{
    if (icon_ && canvas.HasHandle()) DrawIconEx(canvas.Handle(), x, y, icon_, width_, height_, 0, nullptr, DI_NORMAL);
}

void Icon::StretchDraw(Canvas& canvas, const RECT& r) const
{
    if (icon_ && canvas.HasHandle())
        DrawIconEx(canvas.Handle(), r.left, r.top, icon_, r.right - r.left, r.bottom - r.top, 0, nullptr, DI_NORMAL);
}

std::unique_ptr<Graphic> Icon::Clone() const
{
    auto copy = std::make_unique<Icon>();
    if (icon_) copy->SetHandle(CopyIcon(icon_));
    return copy;
}

// ---- Picture ----

void Picture::Assign(const Graphic* g) { Take(g ? g->Clone() : nullptr); }

void Picture::Take(std::unique_ptr<Graphic> g)
{
    graphic_ = std::move(g);
    if (OnChange) OnChange();
}

}  // namespace ui
