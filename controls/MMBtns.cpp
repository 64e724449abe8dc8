#include "controls/MMBtns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/rules/AccessRules.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Gdi.h"

namespace btn {

int Round(double v)
{
    double lower = std::floor(v);
    double diff = v - lower;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0.0)) lower += 1.0;
    return static_cast<int>(lower);
}

RECT Face(const Fractions& f, int w, int h, bool shifted)
{
    double sx = shifted ? f.shadowX : 0, sy = shifted ? f.shadowY : 0;
    return RECT{Round((f.faceX + sx) * w), Round((f.faceY + sy) * h), Round((f.faceX + f.faceW + sx) * w),
                Round((f.faceY + f.faceH + sy) * h)};
}

RECT GlyphArea(const Fractions& f, int w, int h, bool shifted)
{
    double sx = shifted ? f.shadowX : 0, sy = shifted ? f.shadowY : 0;
    return RECT{Round((f.glyphX + sx) * w), Round((f.glyphY + sy) * h), Round((f.glyphX + f.glyphW + sx) * w),
                Round((f.glyphY + f.glyphH + sy) * h)};
}

POINT GlyphPlace(const Fractions& f, int w, int h, int gw, int gh, bool centred, bool pressed)
{
    if (centred) {
        POINT p{(w - gw) / 2, (h - gh) / 2};
        if (pressed) {
            p.x += Round(f.shadowX * w);
            p.y += Round(f.shadowY * h);
        }
        return p;
    }
    double sx = pressed ? f.shadowX : 0, sy = pressed ? f.shadowY : 0;
    return POINT{Round((f.glyphX + sx) * w), Round((f.glyphY + sy) * h)};
}

POINT CaptionPlace(const Fractions& f, int w, int h, bool pressed)
{
    double sx = pressed ? f.shadowX : 0, sy = pressed ? f.shadowY : 0;
    return POINT{Round((f.captionX + sx) * w), Round((f.captionY + sy) * h)};
}

GlyphSlot ChooseGlyph(Look look, bool hasUp, bool hasDown, bool hasDisabled, bool upIsDown)
{
    switch (look) {
    case Look::Up:
        return hasUp ? GlyphSlot::Up : GlyphSlot::None;
    case Look::Pressed:
        if (hasDown && !upIsDown) return GlyphSlot::Down;
        if (hasUp && upIsDown) return GlyphSlot::Up;
        return GlyphSlot::None;
    case Look::Disabled:
        return hasDisabled ? GlyphSlot::Disabled : GlyphSlot::None;
    }
    return GlyphSlot::None;
}

}  // namespace btn

namespace {

// The box of the pixels a caption inks when drawn at (0, 0) in this font; empty for none.
RECT CaptionInk(const ui::Font& font, const std::string& caption)
{
    const int w = 2 * font.Height() * static_cast<int>(caption.size() + 2), h = 3 * font.Height();
    RECT ink{w, h, 0, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    uint32_t* bits = nullptr;
    HBITMAP dib = dc ? ui::CreatePixelBitmap(w, h, bits) : nullptr;
    if (dib) {
        HGDIOBJ old = SelectObject(dc, dib);
        {
            ui::Canvas canvas(dc);
            ui::Font white = font;
            white.SetColor(ui::colors::White);
            canvas.SetFont(white);
            canvas.Brush().SetStyle(ui::BrushStyle::Clear);
            canvas.TextAt(0, 0, caption);
        }
        GdiFlush();
        const uint32_t* p = bits;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (p[y * w + x] & 0xFFFFFF) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        SelectObject(dc, old);
        DeleteObject(dib);
    }
    if (dc) DeleteDC(dc);
    return ink.right > ink.left ? ink : RECT{};
}

// Both hands go into the screen's cursor table in place of its standard -19 and -20;
// a cursor that cannot be loaded leaves the standard one.
void InstallHandCursors()
{
    HINSTANCE module = GetModuleHandleW(nullptr);
    ui::Screen().SetCursorHandle(crHandPoint, LoadCursorW(module, L"HandCursor"));
    ui::Screen().SetCursorHandle(crHandNoFingers, LoadCursorW(module, L"HandNoFingersCursor"));
}

}  // namespace

TBaseBtn::TBaseBtn(ui::WinControl* owner) : GGraphicControl(owner)
{
    SetBounds(Left(), Top(), 120, 40);
    brush_.OnChange = [this] { Invalidate(); };
    pen_.OnChange = [this] { Invalidate(); };
    InstallHandCursors();
    SetCursor(crHandPoint);
}

TBaseBtn::~TBaseBtn() = default;

void TBaseBtn::FitCaptionInFace()
{
    const std::string caption = Caption();
    if (!faceVisible_ || caption.empty()) return;
    const int w = Width(), h = Height();
    auto fits = [&](const ui::Font& font) {
        const RECT ink = CaptionInk(font, caption);
        if (IsRectEmpty(&ink)) return true;
        for (bool pressed : {false, true}) {
            const RECT face = btn::Face(f_, w, h, pressed);
            const POINT at = btn::CaptionPlace(f_, w, h, pressed);
            // The outline is the face's outermost pixel; one pixel of face stays free inside it.
            if (at.x + ink.left < face.left + 2 || at.x + ink.right > face.right - 2 || at.y + ink.top < face.top + 2 ||
                at.y + ink.bottom > face.bottom - 2)
                return false;
        }
        return true;
    };
    ui::Font font = Font();
    const int smallest = (font.Height() + 1) / 2;
    while (font.Height() > smallest && !fits(font)) font.SetHeight(font.Height() - 1);
    if (font.Height() != Font().Height()) SetFont(font);
}

void TBaseBtn::SetButtonIsDown(bool v)
{
    if (v == buttonIsDown_) return;
    Set(buttonIsDown_, v);
    ui::NotifyAccessible(*this, EVENT_OBJECT_STATECHANGE);
}

bool TBaseBtn::Press()
{
    const ui::Form* form = ParentForm();
    if (!Enabled() || !Showing() || !form || !form->Handle() || !IsWindowEnabled(form->Handle())) return false;
    Click();
    return true;
}

std::string TBaseBtn::OwnAccessibleName() const
{
    // The caption is drawn as it stands: an "&" shows.
    return AccessibleNameOf("", Caption(), false, Hint());
}

void TBaseBtn::SetGlyphCentered(bool v)
{
    if (v == glyphCentered_) return;
    glyphCentered_ = v;
    if (v) glyphStretched_ = false;
    Invalidate();
}

void TBaseBtn::SetGlyphStretched(bool v)
{
    if (v == glyphStretched_) return;
    glyphStretched_ = v;
    if (v) glyphCentered_ = false;
    Invalidate();
}

void TBaseBtn::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y)
{
    GGraphicControl::MouseDown(button, shift, x, y);
    pressed_ = true;
    Invalidate();
}

void TBaseBtn::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y)
{
    GGraphicControl::MouseUp(button, shift, x, y);
    pressed_ = false;
    Invalidate();
}

const ui::Picture* TBaseBtn::GlyphFor(btn::Look look) const
{
    switch (btn::ChooseGlyph(look, glyphUp_.HasGraphic(), glyphDown_.HasGraphic(), glyphDisabled_.HasGraphic(),
                             glyphUpIsGlyphDown_)) {
    case btn::GlyphSlot::Up:
        return &glyphUp_;
    case btn::GlyphSlot::Down:
        return &glyphDown_;
    case btn::GlyphSlot::Disabled:
        return &glyphDisabled_;
    case btn::GlyphSlot::None:
        break;
    }
    return nullptr;
}

void TBaseBtn::DrawGlyph(ui::Canvas& canvas, const ui::Picture& glyph, bool pressed)
{
    const ui::Graphic* g = glyph.GetGraphic();
    int w = Width(), h = Height();
    if (glyphStretched_) {
        // Icons stretch through the platform's icon drawing, bitmaps by stretch-copy.
        StretchDrawGraphic(&canvas, btn::GlyphArea(f_, w, h, pressed), g);
        return;
    }
    POINT p = btn::GlyphPlace(f_, w, h, g->Width(), g->Height(), glyphCentered_, pressed);
    DrawGraphic(&canvas, p.x, p.y, g);
}

void TBaseBtn::DrawFrame(ui::Canvas& canvas, ui::Color topLeft, ui::Color bottomRight)
{
    int w = Width(), h = Height();
    canvas.Pen().SetColor(topLeft);
    canvas.MoveTo(w - 1, 0);
    canvas.LineTo(0, 0);
    canvas.LineTo(0, h - 1);
    canvas.Pen().SetColor(bottomRight);
    canvas.LineTo(w - 1, h - 1);
    canvas.LineTo(w - 1, 0);
}

void TBaseBtn::Paint()
{
    if (!Visible()) return;
    ui::Canvas& canvas = Canvas();
    ScreenPaletteScope palette(canvas, GetPalette());
    canvas.SetBrush(brush_);
    canvas.SetPen(pen_);
    canvas.SetFont(Font());

    int w = Width(), h = Height();
    bool down = pressed_ || buttonIsDown_;
    // Only an enabled button looks pushed in; a disabled one held down by the application
    // keeps its face in place over its shadow.
    bool pressedLook = down && Enabled();
    auto roundRect = [&](const RECT& r) {
        canvas.RoundRect(r.left, r.top, r.right, r.bottom, captionXRound_, captionYRound_);
    };

    if (!pressedLook && faceVisible_) {
        canvas.Brush().SetColor(shadowColor_);
        canvas.Pen().SetColor(shadowColor_);
        roundRect(btn::Face(f_, w, h, true));
        canvas.Brush().SetColor(brush_.GetColor());
        canvas.Pen().SetColor(pen_.GetColor());
    }

    if (pressedLook) {
        if (faceVisible_) roundRect(btn::Face(f_, w, h, true));
        if (const ui::Picture* g = GlyphFor(btn::Look::Pressed)) DrawGlyph(canvas, *g, true);
        if (!faceVisible_) DrawFrame(canvas, ui::colors::Gray, ui::colors::White);
    } else if (Enabled()) {
        if (faceVisible_) roundRect(btn::Face(f_, w, h, false));
        if (const ui::Picture* g = GlyphFor(btn::Look::Up)) DrawGlyph(canvas, *g, false);
        if (!faceVisible_ && buttonIsHot_) DrawFrame(canvas, ui::colors::White, ui::colors::Gray);
    } else {
        if (faceVisible_) roundRect(btn::Face(f_, w, h, false));
        if (const ui::Picture* g = GlyphFor(btn::Look::Disabled)) DrawGlyph(canvas, *g, false);
    }

    std::string caption = Caption();
    if (!caption.empty()) {
        canvas.Brush().SetStyle(ui::BrushStyle::Clear);
        POINT at = btn::CaptionPlace(f_, w, h, down);
        if (captionPenVisible_) {
            canvas.Font().SetColor(captionPenColor_);
            canvas.TextAt(at.x - 1, at.y - 1, caption);
        }
        canvas.Font().SetColor(Enabled() ? Font().GetColor() : ui::colors::GrayText);
        canvas.TextAt(at.x, at.y, caption);
    }
}
