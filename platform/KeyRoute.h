#pragma once
// Key routing: a key message of a window goes first to the shortcut keys of its form, then
// to the form's key preview, then to the control's own handlers; Tab moves the focus on.
#include <windows.h>

namespace ui {

class WinControl;

// Routes a key message (WM_KEYDOWN, WM_KEYUP, their WM_SYS forms, WM_CHAR) of target. True
// when it is used up: a shortcut, a handler that cleared the key, or Tab.
bool RouteKey(WinControl& target, UINT msg, WPARAM wParam);

}  // namespace ui
