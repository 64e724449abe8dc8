#pragma once
// What the message loops have taken of the keyboard and the mouse, and whether the program
// waits for the user: told to the tests that drive it, so that they wait for what it has
// handled. Nothing is counted or answered until counting is started (by the test hooks).
//
//   ui::StartInputCount();                        // once, on the thread with the windows
//   { ui::BusyScope busy; ...let messages through... }   // not idle meanwhile
//   if (ui::AnswerInputQuery(hwnd, msg, wParam, result)) return result;   // in a window procedure
#include <windows.h>

#include <string>

namespace ui {

struct InputTaken {
    unsigned long Keys = 0;     // key presses and releases
    unsigned long Buttons = 0;  // mouse button presses and releases, wheel turns
    unsigned long Moves = 0;    // pointer moves
};

// Counts from now on the input messages that any loop of this thread takes from the queue.
void StartInputCount();
bool InputCountStarted();
InputTaken TakenInput();

// A stretch of work that lets messages through before it is done (a search or a fill with
// its gauge, a modal window being set up or taken down, the close): not idle meanwhile.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// No input, posted message or paint waiting for this thread, and no busy stretch running.
bool Idle();

// One line: "keys buttons moves idle active focus foreground", the windows as numbers.
std::string InputReport();

// The registered message "ParvelTestInput": sends InputReport() with WM_COPYDATA (tag
// "PRVI") to the window given in wParam. Only once counting has started.
bool AnswerInputQuery(HWND self, UINT msg, WPARAM wParam, LRESULT& result);

}  // namespace ui
