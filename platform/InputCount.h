#pragma once
// What the message loops have taken of the keyboard and the mouse, and whether the program
// waits for the user: told to the tests that drive it, so that they wait for what it has
// handled. Nothing is counted or answered until counting is started (by the test hooks).
//
//   ui::StartInputCount();                        // once, on the thread with the windows
//   { ui::AwaitingInput waiting; got = GetMessageW(&m, nullptr, 0, 0); }   // a loop waiting for the user
//   if (ui::AnswerInputQuery(hwnd, msg, wParam, result)) return result;   // in a window procedure
#include <windows.h>

#include <string>

namespace ui {

// Counts from now on the input messages that any loop of this thread takes from the queue:
// key presses and releases, mouse button presses and releases (and wheel turns), pointer
// moves.
void StartInputCount();

// Marks the wait for the next message in a loop that waits for the user: the main loop, a
// modal loop, a system dialog's loop. Only there is the program idle (with nothing queued):
// a question answered anywhere else comes while a message is being handled, or while work
// that lets messages through goes on (a search or a fill with its gauge, the close).
class AwaitingInput {
public:
    AwaitingInput();
    ~AwaitingInput();
    AwaitingInput(const AwaitingInput&) = delete;
    AwaitingInput& operator=(const AwaitingInput&) = delete;

private:
    bool before_;
};

// Waiting for the user, with no input, posted message or paint queued for this thread.
bool Idle();

// One line: "keys buttons moves idle active focus foreground", the windows as numbers.
std::string InputReport();

// The registered message "ParvelTestInput": sends InputReport() with WM_COPYDATA (tag
// "PRVI") to the window given in wParam. Only once counting has started.
bool AnswerInputQuery(HWND self, UINT msg, WPARAM wParam, LRESULT& result);

}  // namespace ui
