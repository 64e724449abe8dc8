#pragma once
// Windowless controls live in their parent's window: the host keeps the window's children in
// z-order, paints the windowless ones bottom first inside the part to be painted, hit-tests
// them from the top, holds the mouse for the one that got the left button down until it goes
// up, and tells each when the pointer comes onto it (MouseEnter) and leaves it (MouseLeave).
#include "platform/MouseInput.h"

#include <vector>

namespace ui {

class Control;
class WinControl;

class WindowlessHost {
public:
    explicit WindowlessHost(WinControl& window) : window_(window) {}
    WindowlessHost(const WindowlessHost&) = delete;
    WindowlessHost& operator=(const WindowlessHost&) = delete;

    // Every child of the window, windowed or not, bottom first.
    const std::vector<Control*>& Children() const { return children_; }
    // A child joins on top; one that leaves no longer holds the pointer or the mouse.
    void Add(Control& child);
    void Remove(Control& child);
    // As the window goes: first no child is under the pointer or holds the mouse any more,
    // then the children that are left (not owned by the window) are left without a parent.
    void WindowGoes();
    void Clear();
    void BringToFront(Control& child);
    void SendToBack(Control& child);

    // The topmost visible (and unless allowDisabled, enabled) windowless child at a client point.
    Control* ControlAt(POINT p, bool allowDisabled) const;
    // Paints the visible windowless children that meet clip into dc (client coordinates).
    void Paint(HDC dc, const RECT& clip) const;

    // A mouse message of the window: for the child that holds the mouse, else the one under
    // the pointer, else the window itself.
    void Mouse(MouseInput m);
    // The pointer has left the window (WM_MOUSELEAVE).
    void MouseLeft();
    // The mouse capture went to another window.
    void CaptureLost() { captured_ = nullptr; }
    // A child that hides is no longer under the pointer nor holding the mouse.
    void ChildHidden(const Control& child);

private:
    void SetHot(Control* c);

    WinControl& window_;
    std::vector<Control*> children_;
    Control* captured_ = nullptr;
    Control* hot_ = nullptr;
    bool tracking_ = false;
};

}  // namespace ui
