#pragma once
// COM on the thread that runs the windows.
#include <windows.h>

namespace ui {

// COM for the thread that runs the windows, as a single-threaded apartment: started when
// a screen reader first asks for a window's object or the shell is first asked to open
// something, ended with this object.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

// Starts the thread's COM apartment if it has not started yet.
void StartComApartment();

}  // namespace ui
