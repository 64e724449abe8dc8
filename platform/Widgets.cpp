#include "platform/Widgets.h"

#include "platform/rules/AccessRules.h"

#include "platform/Application.h"

#include <algorithm>
#include <string>

namespace ui {

// ---- Label ----

Label::Label(WinControl* parent) : GraphicControl(parent) {}

void Label::SetAlignment(TextAlign a)
{
    if (a != align_) {
        align_ = a;
        Invalidate();
    }
}
void Label::SetTransparent(bool v)
{
    if (v != transparent_) {
        transparent_ = v;
        Invalidate();
    }
}
void Label::SetWordWrap(bool v)
{
    if (v != wordWrap_) {
        wordWrap_ = v;
        Fit();
        Invalidate();
    }
}
void Label::SetShowAccelChar(bool v)
{
    if (v != accel_) {
        accel_ = v;
        Fit();
        Invalidate();
    }
}
void Label::SetWholeLines(bool v)
{
    if (v != wholeLines_) {
        wholeLines_ = v;
        Invalidate();
    }
}

void Label::SetAutoSize(bool v)
{
    autoSize_ = v;
    Fit();
}

UINT Label::Format() const
{
    // DT_EDITCONTROL leaves out a last line that the rectangle would cut.
    UINT f = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | (accel_ ? 0 : DT_NOPREFIX) |
             (wholeLines_ ? DT_EDITCONTROL : 0);
    if (align_ == TextAlign::Right)
        f |= DT_RIGHT;
    else if (align_ == TextAlign::Center)
        f |= DT_CENTER;
    return f;
}

void Label::Fit()
{
    if (!autoSize_) return;
    MemoryDc dc(nullptr);
    ui::Canvas c(dc.Get());
    c.Font() = Font();
    RECT r{0, 0, wordWrap_ ? std::max(Width(), 1) : 0, 0};
    c.DrawTextIn(text_.empty() ? std::string(" ") : text_, r, Format() | DT_CALCRECT);
    SetBounds(Left(), Top(), text_.empty() ? 0 : r.right, r.bottom);
}

std::string Label::OwnAccessibleName() const { return accel_ ? WithoutAccelMarks(text_) : text_; }

void Label::TextChanged()
{
    Fit();
    Invalidate();
}

void Label::FontChanged()
{
    Fit();
    Invalidate();
}

void Label::Paint()
{
    ui::Canvas& c = Canvas();
    RECT r = ClientRect();
    if (!transparent_) {
        c.Brush().SetStyle(BrushStyle::Solid);
        c.Brush().SetColor(GetColor());
        c.FillRect(r);
    }
    c.Brush().SetStyle(BrushStyle::Clear);
    c.Font() = Font();
    if (!Enabled()) {
        // The sunken look of disabled text: a white copy offset by one, grey on top.
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        c.Font().SetColor(colors::White);
        c.DrawTextIn(text_, shadow, Format());
        c.Font().SetColor(colors::GrayText);
    }
    c.DrawTextIn(text_, r, Format());
}

// ---- Image ----

Image::Image(WinControl* parent) : GraphicControl(parent)
{
    picture_.OnChange = [this] { Invalidate(); };
}

void Image::SetStretch(bool v)
{
    if (v != stretch_) {
        stretch_ = v;
        Invalidate();
    }
}
void Image::SetCenter(bool v)
{
    if (v != center_) {
        center_ = v;
        Invalidate();
    }
}

void Image::Paint()
{
    const Graphic* g = picture_.GetGraphic();
    if (!g || g->Empty()) return;
    ui::Canvas& c = Canvas();
    c.SetStretchMode(COLORONCOLOR);
    if (stretch_) {
        c.StretchDraw(ClientRect(), *g);
    } else if (center_) {
        c.Draw((Width() - g->Width()) / 2, (Height() - g->Height()) / 2, *g);
    } else {
        c.Draw(0, 0, *g);
    }
}

// ---- Gauge ----

namespace {

uint64_t NowMs()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<uint64_t>(t.QuadPart / (f.QuadPart / 1000 > 0 ? f.QuadPart / 1000 : 1));
}

}  // namespace

Gauge::Gauge(WinControl* parent) : GraphicControl(parent) {}

Gauge::~Gauge() { StopOwing(); }

void Gauge::SetProgress(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == progress_) return;
    progress_ = percent;
    if (!Visible()) return;
    const uint64_t now = NowMs();
    if (pace_.Changed(now))
        RepaintOpaque();
    else if (!timerWnd_)
        DrawOwed();
}

void CALLBACK Gauge::OwedDrawingDue(HWND wnd, UINT, UINT_PTR id, DWORD)
{
    KillTimer(wnd, id);
    auto* self = reinterpret_cast<Gauge*>(id);
    self->timerWnd_ = nullptr;
    self->DrawOwed();
}

void Gauge::DrawOwed()
{
    if (!pace_.Owed()) return;
    const uint64_t now = NowMs();
    const uint64_t wait = pace_.DueIn(now);
    if (wait > 0 && Parent() && Parent()->Handle()) {
        // The timer is the gauge's own, named by its address, and ends when it fires.
        timerWnd_ = Parent()->Handle();
        if (SetTimer(timerWnd_, reinterpret_cast<UINT_PTR>(this), static_cast<UINT>(wait), OwedDrawingDue)) return;
        timerWnd_ = nullptr;
    }
    pace_.Drawn(now);
    RepaintOpaque();
}

void Gauge::StopOwing()
{
    if (timerWnd_) KillTimer(timerWnd_, reinterpret_cast<UINT_PTR>(this));
    timerWnd_ = nullptr;
    pace_.Forget();
    letThroughPace_.Forget();
}

void Gauge::VisibleChanged()
{
    // Out of sight nothing is owed; shown again, the whole gauge is painted anyway.
    if (!Visible()) StopOwing();
    GraphicControl::VisibleChanged();
}

void Gauge::SetForeColor(Color c)
{
    if (c != fore_) {
        fore_ = c;
        Invalidate();
    }
}
void Gauge::SetBackColor(Color c)
{
    if (c != back_) {
        back_ = c;
        Invalidate();
    }
}
void Gauge::SetBorder(bool v)
{
    if (v != border_) {
        border_ = v;
        Invalidate();
    }
}
void Gauge::SetShowText(bool v)
{
    if (v != showText_) {
        showText_ = v;
        Invalidate();
    }
}

void Gauge::Paint()
{
    ui::Canvas& c = Canvas();
    RECT r = ClientRect();
    c.Brush().SetStyle(BrushStyle::Solid);
    if (border_) {
        c.Brush().SetColor(colors::Black);
        c.FrameRect(r);
        InflateRect(&r, -1, -1);
    }
    c.Brush().SetColor(back_);
    c.FillRect(r);
    RECT bar = r;
    bar.right = r.left + MulDiv(r.right - r.left, progress_, 100);
    if (bar.right > bar.left) {
        c.Brush().SetColor(fore_);
        c.FillRect(bar);
    }
    if (showText_) {
        c.Brush().SetStyle(BrushStyle::Clear);
        c.Font() = Font();
        c.DrawTextIn(std::to_string(progress_) + "%", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void Gauge::ProcessMessages()
{
    // At the pace of the bar's drawing: a pass that asks after every step would otherwise ask
    // the window system a hundred times in a few milliseconds, each time a round trip under
    // some systems, for a window that answers no sooner to the eye.
    if (letThroughPace_.Changed(NowMs())) App().ProcessMessages();
}

}  // namespace ui
