#include "platform/Control.h"

#include "platform/Accessible.h"
#include "platform/Form.h"
#include "platform/WinControl.h"

#include <algorithm>

namespace ui {

// ---- Control ----

Control::Control(WinControl* parent)
{
    font_.OnChange = [this] {
        if (!inheriting_) parentFont_ = false;
        FontChanged();
    };
    if (parent) SetParent(parent);
}

Control::~Control()
{
    if (parent_) {
        RemoveHintTool();
        if (!IsWindowed()) Invalidate();
        parent_->RemoveChild(*this);
        parent_ = nullptr;
    }
}

void Control::SetParent(WinControl* parent)
{
    if (parent == parent_) return;
    if (parent_) {
        Invalidate();
        parent_->RemoveChild(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->AddChild(*this);
        if (parentFont_) ParentFontChanged();
        if (parentColor_) ParentColorChanged();
        Invalidate();
        UpdateHintTool();
    }
}

Form* Control::ParentForm() const
{
    const Control* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<Form*>(const_cast<Control*>(c));
}

void Control::SetBounds(int left, int top, int width, int height)
{
    RECT r{left, top, left + std::max(width, 0), top + std::max(height, 0)};
    if (EqualRect(&r, &bounds_)) return;
    if (!IsWindowed()) Invalidate();
    bounds_ = r;
    BoundsChanged();
    if (!IsWindowed()) Invalidate();
    UpdateHintTool();
}

void Control::SetAlign(Align a)
{
    align_ = a;
    if (parent_) parent_->RealignChildren();
}

void Control::SetVisible(bool v)
{
    if (v == visible_) return;
    if (!v) Invalidate();
    visible_ = v;
    VisibleChanged();
    UpdateHintTool();
    NotifyAccessible(*this, v ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE);
}

void Control::VisibleChanged()
{
    Invalidate();
    if (!visible_ && parent_) parent_->ChildHidden(*this);
}

bool Control::Showing() const
{
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool e)
{
    if (e == enabled_) return;
    enabled_ = e;
    EnabledChanged();
    NotifyAccessible(*this, EVENT_OBJECT_STATECHANGE);
}

void Control::SetParentFont(bool v)
{
    parentFont_ = v;
    if (v) ParentFontChanged();
}

void Control::ParentFontChanged()
{
    if (!parent_ || !parentFont_) return;
    inheriting_ = true;
    font_ = parent_->font_;
    inheriting_ = false;
}

void Control::SetColor(Color c)
{
    parentColor_ = false;
    if (c == color_) return;
    color_ = c;
    ColorChanged();
}

void Control::SetParentColor(bool v)
{
    parentColor_ = v;
    if (v) ParentColorChanged();
}

void Control::ParentColorChanged()
{
    if (!parent_ || !parentColor_ || parent_->color_ == color_) return;
    color_ = parent_->color_;
    ColorChanged();
}

void Control::SetHint(const std::string& hint)
{
    if (hint == hint_) return;
    hint_ = hint;
    UpdateHintTool();
}

bool Control::ShowHint() const
{
    if (parentShowHint_ && parent_) return parent_->ShowHint();
    return showHint_;
}

void Control::SetShowHint(bool v)
{
    showHint_ = v;
    parentShowHint_ = false;
    UpdateHintTool();
}

void Control::SetParentShowHint(bool v)
{
    parentShowHint_ = v;
    UpdateHintTool();
}

void Control::SetText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    TextChanged();
    NotifyAccessibleText(*this);
}

// A window that is not on the screen is painted whole when it is shown, so marking a part
// of it for painting only costs a call to the window server: the controls' settings while
// the windows are made would otherwise cost hundreds.
bool Control::OnScreen(HWND hwnd) { return hwnd && IsWindowVisible(hwnd); }

void Control::Invalidate()
{
    if (parent_ && visible_ && OnScreen(parent_->Handle())) InvalidateRect(parent_->Handle(), &bounds_, FALSE);
}

void Control::Repaint()
{
    if (!parent_ || !OnScreen(parent_->Handle())) return;
    Invalidate();
    UpdateWindow(parent_->Handle());
}

void Control::ChangeScale(int m, int d)
{
    const ScaledBounds b = ScaleBounds(Left(), Top(), Width(), Height(), m, d);
    SetBounds(b.Left, b.Top, b.Width, b.Height);
    if (!parentFont_) {
        inheriting_ = true;  // scaling keeps the font its own
        font_.SetHeight(ScaledFontHeight(font_.Height(), m, d));
        inheriting_ = false;
    }
}

HPALETTE Control::FormPalette() const
{
    Form* form = ParentForm();
    return form ? form->GetPalette() : nullptr;
}

void Control::Click()
{
    if (OnClick) OnClick(*this);
}
void Control::DblClick()
{
    if (OnDblClick) OnDblClick(*this);
}

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y)
{
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y)
{
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void Control::MouseMove(ShiftState shift, int x, int y)
{
    if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void Control::HandleMouse(const MouseInput& m)
{
    switch (m.Action) {
    case MouseAction::Move:
        MouseMove(m.Shift, m.At.x, m.At.y);
        break;
    case MouseAction::Down:
        HandleMouseDown(m.Button, m.Shift, m.At.x, m.At.y, m.Double);
        break;
    case MouseAction::Up:
        HandleMouseUp(m.Button, m.Shift, m.At.x, m.At.y);
        break;
    }
}

void Control::HandleMouseDown(MouseButton button, ShiftState shift, int x, int y, bool dbl)
{
    if (dbl) {
        shift |= ssDouble;
        if (button == MouseButton::Left) DblClick();
    }
    if (button == MouseButton::Left && !dbl) clicked_ = true;
    MouseDown(button, shift, x, y);
}

void Control::HandleMouseUp(MouseButton button, ShiftState shift, int x, int y)
{
    bool click = button == MouseButton::Left && clicked_;
    if (button == MouseButton::Left) clicked_ = false;
    // The click first, then the mouse-up, so a handler that closes the window comes last.
    POINT p{x, y};
    RECT r = ClientRect();
    if (click && PtInRect(&r, p) && enabled_) Click();
    MouseUp(button, shift, x, y);
}

// ---- GraphicControl ----

GraphicControl::GraphicControl(WinControl* parent) : Control(parent) {}

void GraphicControl::PaintTo(HDC dc, int x, int y)
{
    int saved = SaveDC(dc);
    POINT org;
    GetViewportOrgEx(dc, &org);
    SetViewportOrgEx(dc, org.x + x, org.y + y, nullptr);
    IntersectClipRect(dc, 0, 0, Width(), Height());
    canvas_.Attach(dc);
    canvas_.Font() = Font();
    Paint();
    canvas_.Detach();
    RestoreDC(dc, saved);
}

void GraphicControl::RepaintOpaque()
{
    WinControl* host = Parent();
    if (!host || !host->Handle() || !Showing()) return;
    HWND wnd = host->Handle();
    // Controls later in the list are drawn over this one.
    const std::vector<Control*>& siblings = host->Children();
    auto self = std::find(siblings.begin(), siblings.end(), this);
    const bool covered = std::any_of(self == siblings.end() ? self : self + 1, siblings.end(), [this](Control* c) {
        RECT r = c->BoundsRect(), both;
        return !c->IsWindowed() && c->Visible() && IntersectRect(&both, &r, &bounds_);
    });
    if (covered || !IsWindowVisible(wnd)) {
        Repaint();
        return;
    }
    WindowDc dc(wnd);
    if (!dc.Get()) {
        Repaint();
        return;
    }
    PaletteGuard pal(dc.Get(), FormPalette(), true);
    BackBuffer buf(dc.Get(), Width(), Height());
    if (buf.Ok()) {
        PaintTo(buf.Dc(), 0, 0);
        buf.CopyTo(dc.Get(), Left(), Top());
    } else {
        PaintTo(dc.Get(), Left(), Top());
    }
}

}  // namespace ui
