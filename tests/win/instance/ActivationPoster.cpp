// Plays the second start of the program: finds the running window by its class name
// and posts the activation message to it. Exit code 0 when posted, 1 when no window was found.
#include <windows.h>

int main()
{
    HWND running = FindWindowW(L"Parvel", nullptr);
    if (!running) return 1;
    return PostMessageW(running, 0x1400, 0, 0) ? 0 : 2;
}
