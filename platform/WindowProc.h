#pragma once
// The windows of the controls: the program's window class, the map from a window to its
// control, the window procedures with the barrier that keeps exceptions from the window
// system, and the making and destroying of a control's window.
#include <windows.h>

namespace ui {

class WinControl;

// The program's icon: the first icon group of its resources (nullptr when it has none).
HICON ProgramIcon();

// The control whose window is being made (its first messages arrive before CreateWindowEx
// returns), or nullptr.
WinControl* ControlBeingCreated();

}  // namespace ui
