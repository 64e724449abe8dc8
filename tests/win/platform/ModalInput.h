#pragma once
// Driving a modal dialog from a test: steps that run inside its modal loop, real key
// strokes and clicks through the input queue, and the window's pixels read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "tests/win/platform/SendInput.h"
#include "tests/win/controls/Surface.h"

namespace modal {

// Lets the queued input arrive and be handled.
inline void Pump(int rounds = 15)
{
    for (int i = 0; i < rounds; ++i) {
        ui::App().ProcessMessages();
        Sleep(10);
    }
}

inline std::function<void()>& PendingStep()
{
    static std::function<void()> pending;
    return pending;
}

// A named callback: on i686 a timer wants a stdcall function, which a lambda is not.
inline void CALLBACK RunPendingStep(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    auto run = std::move(PendingStep());
    PendingStep() = nullptr;
    if (run) run();
}

// Runs step once, from inside the next modal loop (a thread timer fires there).
inline void WhenShown(std::function<void()> step)
{
    PendingStep() = std::move(step);
    SetTimer(nullptr, 0, 60, RunPendingStep);
}

// Runs step on the dialog that the next modal run shows, found through its unit's
// reference and brought to the front first; shown receives its window.
template <class T>
void StepInDialog(T* const& unitDialog, std::function<void(T&)> step, HWND& shown)
{
    WhenShown([&unitDialog, step, &shown] {
        ASSERT_NE(unitDialog, nullptr);
        shown = unitDialog->Handle();
        SetForegroundWindow(shown);
        Pump(3);
        step(*unitDialog);
    });
}

// Key strokes: (virtual key, released); then lets them arrive.
inline void Keys(std::initializer_list<std::pair<WORD, bool>> strokes, int pumpRounds = 6)
{
    std::vector<INPUT> in;
    for (auto [vk, up] : strokes) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    Pump(pumpRounds);
}

// One press and release, optionally with a modifier held around it.
inline void Press(WORD vk, WORD modifier = 0)
{
    if (modifier)
        Keys({{modifier, false}, {vk, false}, {vk, true}, {modifier, true}});
    else
        Keys({{vk, false}, {vk, true}});
}

// Types letters and digits (lower case).
inline void Type(const char* text)
{
    for (const char* p = text; *p; ++p) {
        char c = *p;
        WORD vk = c == ' ' ? VK_SPACE : static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        Press(vk);
    }
}

using testinput::MouseInput;

inline POINT ToScreen(HWND w, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(w, &p);
    return p;
}

// Moves the pointer to a client point of the window.
inline void MoveTo(HWND w, int x, int y)
{
    MouseInput(0, ToScreen(w, x, y));
    Pump();
}

// A left click at a screen point.
inline void ClickScreen(POINT p)
{
    MouseInput(0, p);
    MouseInput(MOUSEEVENTF_LEFTDOWN, p);
    MouseInput(MOUSEEVENTF_LEFTUP, p);
    Pump();
}

inline void Click(HWND w, int x, int y) { ClickScreen(ToScreen(w, x, y)); }

// The middle of the caption bar's close box, where the window answers HTCLOSE.
inline POINT CloseBox(HWND w)
{
    RECT r;
    GetWindowRect(w, &r);
    POINT p{r.right - GetSystemMetrics(SM_CXDLGFRAME) - GetSystemMetrics(SM_CXSIZE) / 2,
            r.top + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    return p;
}

// The client area as it shows on the screen now.
inline void Capture(HWND w, Surface& s)
{
    UpdateWindow(w);
    HDC dc = GetDC(w);
    BitBlt(s.Dc(), 0, 0, s.Width(), s.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(w, dc);
    GdiFlush();
}

// Pixels of one colour inside a rectangle.
inline int CountIn(const Surface& s, COLORREF c, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += s.At(x, y) == c;
    return n;
}

// The runs of rows that hold a pixel of colour c between x0 and x1: one run per text line.
inline std::vector<std::pair<int, int>> InkRows(const Surface& s, COLORREF c, int x0, int x1, int y0, int y1)
{
    std::vector<std::pair<int, int>> runs;
    bool in = false;
    for (int y = y0; y < y1; ++y) {
        bool ink = false;
        for (int x = x0; x < x1 && !ink; ++x) ink = s.At(x, y) == c;
        if (ink && !in) runs.push_back({y, y + 1});
        if (ink) runs.back().second = y + 1;
        in = ink;
    }
    return runs;
}

}  // namespace modal
