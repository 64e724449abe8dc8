#pragma once
// The windows of the controls: the program's window class, the map from a window to its
// control, the window procedures with the barrier that keeps exceptions from the window
// system, and the making and destroying of a control's window.
#include <windows.h>

namespace ui {

class WinControl;

// The control whose window is being made (its first messages arrive before CreateWindowEx
// returns), or nullptr.
WinControl* ControlBeingCreated();

}  // namespace ui
