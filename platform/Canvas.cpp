#include "platform/Canvas.h"

namespace ui {

Canvas::Canvas(HDC dc)
{
    pen_.OnChange = [this] { penDirty_ = true; };
    brush_.OnChange = [this] { brushDirty_ = true; };
    font_.OnChange = [this] { fontDirty_ = true; };
    Attach(dc);
}

Canvas::~Canvas() { Detach(); }

void Canvas::Attach(HDC dc)
{
    if (dc_) Detach();
    dc_ = dc;
    penDirty_ = brushDirty_ = fontDirty_ = true;
}

HDC Canvas::Detach()
{
    RestoreOriginals();
    HDC dc = dc_;
    dc_ = nullptr;
    return dc;
}

void Canvas::RestoreOriginals()
{
    // Put the DC's own objects back before ours are deleted: a selected object cannot be.
    if (dc_) {
        if (origPen_) SelectObject(dc_, origPen_);
        if (origBrush_) SelectObject(dc_, origBrush_);
        if (origFont_) SelectObject(dc_, origFont_);
    }
    origPen_ = origBrush_ = origFont_ = nullptr;
    hpen_.reset();
    hbrush_.reset();
    hfont_.reset();
    penDirty_ = brushDirty_ = fontDirty_ = true;
}

namespace {

int PenStyleCode(PenStyle s)
{
    switch (s) {
    case PenStyle::Dash:
        return PS_DASH;
    case PenStyle::Dot:
        return PS_DOT;
    case PenStyle::DashDot:
        return PS_DASHDOT;
    case PenStyle::Clear:
        return PS_NULL;
    case PenStyle::Solid:
        break;
    }
    return PS_SOLID;
}

}  // namespace

void Canvas::Prepare(bool pen, bool brush, bool font)
{
    if (!dc_) return;
    if (pen && penDirty_) {
        GdiPtr<HPEN> p(CreatePen(PenStyleCode(pen_.Style()), pen_.Width(), ToRgb(pen_.GetColor())));
        if (p) {
            HGDIOBJ old = SelectObject(dc_, p.get());
            if (!origPen_) origPen_ = old;
            hpen_ = std::move(p);  // the previous pen of ours is no longer selected
            penDirty_ = false;
        }
    }
    if (brush && brushDirty_) {
        LOGBRUSH lb{};
        lb.lbStyle = brush_.Style() == BrushStyle::Clear ? BS_NULL : BS_SOLID;
        lb.lbColor = ToRgb(brush_.GetColor());
        GdiPtr<HBRUSH> b(CreateBrushIndirect(&lb));
        if (b) {
            HGDIOBJ old = SelectObject(dc_, b.get());
            if (!origBrush_) origBrush_ = old;
            hbrush_ = std::move(b);
            brushDirty_ = false;
        }
    }
    if (font && fontDirty_) {
        GdiPtr<HFONT> f = font_.Create();
        if (f) {
            HGDIOBJ old = SelectObject(dc_, f.get());
            if (!origFont_) origFont_ = old;
            hfont_ = std::move(f);
            fontDirty_ = false;
        }
    }
    if (font) {
        SetTextColor(dc_, ToRgb(font_.GetColor()));
        if (brush_.Style() == BrushStyle::Clear) {
            SetBkMode(dc_, TRANSPARENT);
        } else {
            SetBkMode(dc_, OPAQUE);
            SetBkColor(dc_, ToRgb(brush_.GetColor()));
        }
    }
}

void Canvas::Rectangle(int left, int top, int right, int bottom)
{
    Prepare(true, true, false);
    if (dc_) ::Rectangle(dc_, left, top, right, bottom);
}

void Canvas::RoundRect(int left, int top, int right, int bottom, int ellipseW, int ellipseH)
{
    Prepare(true, true, false);
    if (dc_) ::RoundRect(dc_, left, top, right, bottom, ellipseW, ellipseH);
}

void Canvas::Ellipse(int left, int top, int right, int bottom)
{
    Prepare(true, true, false);
    if (dc_) ::Ellipse(dc_, left, top, right, bottom);
}

void Canvas::FillRect(const RECT& r)
{
    Prepare(false, true, false);
    if (dc_ && hbrush_) ::FillRect(dc_, &r, hbrush_.get());
}

void Canvas::FrameRect(const RECT& r)
{
    Prepare(false, true, false);
    if (dc_ && hbrush_) ::FrameRect(dc_, &r, hbrush_.get());
}

void Canvas::MoveTo(int x, int y)
{
    if (dc_) MoveToEx(dc_, x, y, nullptr);
}

void Canvas::LineTo(int x, int y)
{
    Prepare(true, false, false);
    if (dc_) ::LineTo(dc_, x, y);
}

POINT Canvas::PenPos() const
{
    POINT p{};
    if (dc_) GetCurrentPositionEx(dc_, &p);
    return p;
}

void Canvas::TextAt(int x, int y, const std::string& text)
{
    Prepare(false, false, true);
    if (!dc_) return;
    std::wstring w = Widen(text);
    ExtTextOutW(dc_, x, y, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()), nullptr);
}

void Canvas::TextRect(const RECT& r, int x, int y, const std::string& text)
{
    Prepare(false, false, true);
    if (!dc_) return;
    std::wstring w = Widen(text);
    UINT opts = ETO_CLIPPED | (brush_.Style() == BrushStyle::Clear ? 0 : ETO_OPAQUE);
    ExtTextOutW(dc_, x, y, opts, &r, w.c_str(), static_cast<UINT>(w.size()), nullptr);
}

SIZE Canvas::TextExtent(const std::string& text)
{
    SIZE s{};
    Prepare(false, false, true);
    if (!dc_) return s;
    std::wstring w = Widen(text);
    GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &s);
    return s;
}

int Canvas::DrawTextIn(const std::string& text, RECT& r, UINT format)
{
    Prepare(false, false, true);
    if (!dc_) return 0;
    std::wstring w = Widen(text);
    return DrawTextW(dc_, w.c_str(), static_cast<int>(w.size()), &r, format);
}

bool Canvas::CopyFrom(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
{
    return dc_ && src && BitBlt(dc_, x, y, w, h, src, sx, sy, rop);
}

bool Canvas::StretchFrom(const RECT& dst, HDC src, const RECT& s, DWORD rop)
{
    return dc_ && src &&
           StretchBlt(dc_, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, src, s.left, s.top,
                      s.right - s.left, s.bottom - s.top, rop);
}

bool Canvas::CopyRect(const RECT& dst, Canvas& src, const RECT& srcRect)
{
    return StretchFrom(dst, src.Handle(), srcRect, copyMode_);
}

int Canvas::SetStretchMode(int mode) { return dc_ ? ::SetStretchBltMode(dc_, mode) : 0; }

int Canvas::StretchMode() const { return dc_ ? ::GetStretchBltMode(dc_) : 0; }

HPALETTE Canvas::SelectPalette(HPALETTE pal, bool background)
{
    return dc_ && pal ? ::SelectPalette(dc_, pal, background) : nullptr;
}

UINT Canvas::RealizePalette() { return dc_ ? ::RealizePalette(dc_) : 0; }

int Canvas::BitsPerPixel() const { return dc_ ? GetDeviceCaps(dc_, BITSPIXEL) * GetDeviceCaps(dc_, PLANES) : 0; }

COLORREF Canvas::Pixel(int x, int y) const { return dc_ ? GetPixel(dc_, x, y) : CLR_INVALID; }

void Canvas::SetPixel(int x, int y, Color c)
{
    if (dc_) ::SetPixel(dc_, x, y, ToRgb(c));
}

}  // namespace ui
