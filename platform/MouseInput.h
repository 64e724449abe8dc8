#pragma once
// The state of the modifier keys and mouse buttons, and the one reading of a mouse message
// that the windowless host and the stock controls both go by.
#include <windows.h>

namespace ui {

enum ShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
using ShiftState = unsigned;
// The modifier keys and mouse buttons held now.
ShiftState CurrentShiftState();

enum class MouseButton { Left, Right, Middle };
enum class MouseAction { Move, Down, Up };

// A mouse message in client coordinates. Double: the second press of a double click.
struct MouseInput {
    MouseAction Action = MouseAction::Move;
    MouseButton Button = MouseButton::Left;
    bool Double = false;
    ShiftState Shift = 0;
    POINT At{0, 0};
};

// Reads WM_MOUSEMOVE and the button messages of the three buttons (the keys held as the
// message reports them, Alt as it is now); false for any other message.
bool DecodeMouse(UINT msg, WPARAM wParam, LPARAM lParam, MouseInput& out);

}  // namespace ui
