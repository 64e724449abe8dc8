#pragma once
// Driving a modal dialog from a test: steps that run inside its modal loop, real key
// strokes and clicks through the input layer (each handled before it returns), and the
// window's pixels read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "tests/support/win/UserInput.h"
#include "tests/support/win/Surface.h"

namespace modal {

// The input layer over this thread's own loops.
inline testinput::Input& In()
{
    static testinput::ThisThread self;
    static testinput::Input input(self);
    return input;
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
        ASSERT_TRUE(In().Front(shown));
        step(*unitDialog);
    });
}

// Key strokes: (virtual key, released), each handled before this returns.
inline void Keys(const std::vector<std::pair<WORD, bool>>& strokes) { In().Keys(strokes); }

// One press and release, optionally with a modifier held around it.
inline void Press(WORD vk, WORD modifier = 0)
{
    if (modifier)
        In().Press(vk, {modifier});
    else
        In().Press(vk);
}

// Types letters, digits and blanks.
inline void Type(const char* text) { In().Type(text); }

inline POINT ToScreen(HWND w, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(w, &p);
    return p;
}

// Moves the pointer to a client point of the window.
inline void MoveTo(HWND w, int x, int y) { In().MoveTo(ToScreen(w, x, y)); }

// A left click at a screen point.
inline void ClickScreen(POINT p) { In().Click(p); }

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
