#include "platform/WindowlessHost.h"

#include "platform/WinControl.h"

#include <algorithm>

namespace ui {

void WindowlessHost::Add(Control& child) { children_.push_back(&child); }

void WindowlessHost::Remove(Control& child)
{
    Control* c = &child;
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
    if (hot_ == c) hot_ = nullptr;
    if (captured_ == c) {
        captured_ = nullptr;
        if (GetCapture() == window_.Handle()) ReleaseCapture();
    }
}

void WindowlessHost::WindowGoes() { captured_ = hot_ = nullptr; }

void WindowlessHost::Clear()
{
    for (Control* c : std::vector<Control*>(children_)) c->ParentDestroyed();
    children_.clear();
}

void WindowlessHost::BringToFront(Control& child)
{
    auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) return;
    children_.erase(it);
    children_.push_back(&child);
    child.Invalidate();
}

void WindowlessHost::SendToBack(Control& child)
{
    auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) return;
    children_.erase(it);
    children_.insert(children_.begin(), &child);
    child.Invalidate();
}

Control* WindowlessHost::ControlAt(POINT p, bool allowDisabled) const
{
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* c = *it;
        if (c->IsWindowed() || !c->Visible() || (!allowDisabled && !c->Enabled())) continue;
        RECT r = c->BoundsRect();
        if (PtInRect(&r, p)) return c;
    }
    return nullptr;
}

void WindowlessHost::Paint(HDC dc, const RECT& clip) const
{
    for (Control* child : std::vector<Control*>(children_)) {
        auto* g = dynamic_cast<GraphicControl*>(child);
        if (!g || !g->Visible()) continue;
        RECT r = g->BoundsRect(), both;
        if (!IntersectRect(&both, &r, &clip)) continue;
        g->PaintTo(dc, r.left, r.top);
    }
}

void WindowlessHost::SetHot(Control* c)
{
    if (c == hot_) return;
    Control* old = hot_;
    hot_ = c;
    if (old) old->MouseLeave();
    if (c && hot_ == c) c->MouseEnter();
}

void WindowlessHost::Mouse(MouseInput m)
{
    const HWND hwnd = window_.Handle();
    Control* under = ControlAt(m.At, false);
    if (m.Action == MouseAction::Move) {
        SetHot(under);
        if (!tracking_) {
            TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd, 0};
            tracking_ = TrackMouseEvent(&t) != 0;
        }
    }
    Control* target = captured_ ? captured_ : under;
    // A control without double clicks sees a second quick press as a press.
    if (target && !target->DoubleClicks()) m.Double = false;
    if (target) {
        m.At.x -= target->Left();
        m.At.y -= target->Top();
    }
    if (m.Button == MouseButton::Left) {
        if (m.Action == MouseAction::Down && target) {
            // The left button holds the mouse for the control until it goes up.
            captured_ = target;
            SetCapture(hwnd);
        } else if (m.Action == MouseAction::Up && captured_) {
            captured_ = nullptr;
            if (GetCapture() == hwnd) ReleaseCapture();
        }
    }
    (target ? *target : static_cast<Control&>(window_)).HandleMouse(m);
}

void WindowlessHost::MouseLeft()
{
    tracking_ = false;
    if (!captured_) SetHot(nullptr);
}

void WindowlessHost::ChildHidden(const Control& child)
{
    if (hot_ == &child) SetHot(nullptr);
    if (captured_ == &child) {
        captured_ = nullptr;
        ReleaseCapture();
    }
}

}  // namespace ui
