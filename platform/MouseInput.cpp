#include "platform/MouseInput.h"

#include <windowsx.h>

namespace ui {

ShiftState CurrentShiftState()
{
    ShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
    return s;
}

bool DecodeMouse(UINT msg, WPARAM wParam, LPARAM lParam, MouseInput& out)
{
    MouseInput m;
    switch (msg) {
    case WM_MOUSEMOVE:
        m.Action = MouseAction::Move;
        break;
    case WM_LBUTTONDOWN:
        m.Action = MouseAction::Down;
        break;
    case WM_LBUTTONUP:
        m.Action = MouseAction::Up;
        break;
    case WM_LBUTTONDBLCLK:
        m.Action = MouseAction::Down;
        m.Double = true;
        break;
    case WM_RBUTTONDOWN:
        m.Action = MouseAction::Down;
        m.Button = MouseButton::Right;
        break;
    case WM_RBUTTONUP:
        m.Action = MouseAction::Up;
        m.Button = MouseButton::Right;
        break;
    case WM_RBUTTONDBLCLK:
        m.Action = MouseAction::Down;
        m.Button = MouseButton::Right;
        m.Double = true;
        break;
    case WM_MBUTTONDOWN:
        m.Action = MouseAction::Down;
        m.Button = MouseButton::Middle;
        break;
    case WM_MBUTTONUP:
        m.Action = MouseAction::Up;
        m.Button = MouseButton::Middle;
        break;
    case WM_MBUTTONDBLCLK:
        m.Action = MouseAction::Down;
        m.Button = MouseButton::Middle;
        m.Double = true;
        break;
    default:
        return false;
    }
    if (wParam & MK_SHIFT) m.Shift |= ssShift;
    if (wParam & MK_CONTROL) m.Shift |= ssCtrl;
    if (wParam & MK_LBUTTON) m.Shift |= ssLeft;
    if (wParam & MK_RBUTTON) m.Shift |= ssRight;
    if (wParam & MK_MBUTTON) m.Shift |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) m.Shift |= ssAlt;
    m.At = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    out = m;
    return true;
}

}  // namespace ui
