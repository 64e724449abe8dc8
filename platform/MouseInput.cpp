#include "platform/WinControl.h"

#include <windowsx.h>

#include <algorithm>

namespace ui {

void WinControl::ChildRemoved(Control* c)
{
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
    if (hot_ == c) hot_ = nullptr;
    if (captured_ == c) {
        captured_ = nullptr;
        if (GetCapture() == hwnd_) ReleaseCapture();
    }
    // An owned child destroyed from outside must not be deleted twice.
    for (auto& o : owned_)
        if (o.get() == c) o.release();
    owned_.erase(std::remove(owned_.begin(), owned_.end(), nullptr), owned_.end());
    c->parent_ = nullptr;
}

void WinControl::BringToFront(Control& child)
{
    auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) return;
    children_.erase(it);
    children_.push_back(&child);
    child.Invalidate();
}

void WinControl::SendToBack(Control& child)
{
    auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) return;
    children_.erase(it);
    children_.insert(children_.begin(), &child);
    child.Invalidate();
}

Control* WinControl::ControlAt(POINT p, bool allowDisabled) const
{
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* c = *it;
        if (c->IsWindowed() || !c->Visible() || (!allowDisabled && !c->Enabled()))
            continue;
        RECT r = c->BoundsRect();
        if (PtInRect(&r, p))
            return c;
    }
    return nullptr;
}

void WinControl::PaintClient(HDC dc, const RECT& clip)
{
    {
        ui::Canvas c(dc);
        PaintBackground(c, clip);
    }
    for (Control* child : std::vector<Control*>(children_)) {
        auto* g = dynamic_cast<GraphicControl*>(child);
        if (!g || !g->Visible())
            continue;
        RECT r = g->BoundsRect(), both;
        if (!IntersectRect(&both, &r, &clip))
            continue;
        g->PaintTo(dc, r.left, r.top);
    }
}

void WinControl::SetHot(Control* c)
{
    if (c == hot_)
        return;
    Control* old = hot_;
    hot_ = c;
    if (old) old->MouseLeave();
    if (c && hot_ == c) c->MouseEnter();
}

LRESULT WinControl::HostMouse(UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ShiftState shift = 0;
    if (wParam & MK_SHIFT) shift |= ssShift;
    if (wParam & MK_CONTROL) shift |= ssCtrl;
    if (wParam & MK_LBUTTON) shift |= ssLeft;
    if (wParam & MK_RBUTTON) shift |= ssRight;
    if (wParam & MK_MBUTTON) shift |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;

    Control* under = ControlAt(p);
    if (msg == WM_MOUSEMOVE) {
        SetHot(under);
        if (!tracking_) {
            TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd_, 0};
            tracking_ = TrackMouseEvent(&t) != 0;
        }
    }
    Control* target = captured_ ? captured_ : under;
    if (target && !target->DoubleClicks()) {
        // A control without double clicks sees a second quick press as a press.
        if (msg == WM_LBUTTONDBLCLK) msg = WM_LBUTTONDOWN;
        else if (msg == WM_RBUTTONDBLCLK) msg = WM_RBUTTONDOWN;
        else if (msg == WM_MBUTTONDBLCLK) msg = WM_MBUTTONDOWN;
    }
    Control& who = target ? *target : static_cast<Control&>(*this);
    int x = p.x - (target ? target->Left() : 0), y = p.y - (target ? target->Top() : 0);

    MouseButton button = MouseButton::Left;
    switch (msg) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: button = MouseButton::Right; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: button = MouseButton::Middle; break;
    default: break;
    }
    switch (msg) {
    case WM_MOUSEMOVE:
        who.MouseMove(shift, x, y);
        break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
        if (target) {
            // The left button holds the mouse for the control until it goes up.
            captured_ = target;
            SetCapture(hwnd_);
        }
        who.HandleMouseDown(button, shift, x, y, msg == WM_LBUTTONDBLCLK);
        break;
    case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
        who.HandleMouseDown(button, shift, x, y, msg != WM_RBUTTONDOWN && msg != WM_MBUTTONDOWN);
        break;
    case WM_LBUTTONUP:
        if (captured_) {
            captured_ = nullptr;
            if (GetCapture() == hwnd_) ReleaseCapture();
        }
        who.HandleMouseUp(button, shift, x, y);
        break;
    case WM_RBUTTONUP: case WM_MBUTTONUP:
        who.HandleMouseUp(button, shift, x, y);
        break;
    default:
        break;
    }
    return 0;
}
}  // namespace ui
