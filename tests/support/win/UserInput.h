#pragma once
// The one way the Wine tests give input: real clicks, key strokes and moves through the
// system's queue, as a hand gives them, each followed by a wait until the program says it
// has taken that input and is idle. The program tells this through its input count (the
// test hooks of the real Parvel.exe, or this thread's own loops in process).
//
//   testinput::Input in(target);
//   in.Front(window);                  // in front, and the program says it is active there
//   in.Click(point);                   // the pointer arrives from elsewhere, then presses
//   in.Press('G', {VK_MENU});          // Alt+G
//   in.Type("liefde");
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Gdi.h"
#include "platform/InputCount.h"
#include "tests/support/win/SendInput.h"

namespace testinput {

// What the program says of itself: the input its loops have taken, whether it is idle,
// and its active window, focus and the foreground window.
struct Handled {
    bool Answered = false;
    unsigned long Keys = 0, Buttons = 0, Moves = 0;
    bool Idle = false;
    HWND Active = nullptr, Focus = nullptr, Foreground = nullptr;
};

inline Handled ParseHandled(const std::string& line)
{
    Handled h;
    unsigned long keys = 0, buttons = 0, moves = 0;
    int idle = 0;
    long long active = 0, focus = 0, foreground = 0;
    if (std::sscanf(line.c_str(), "%lu %lu %lu %d %lld %lld %lld", &keys, &buttons, &moves, &idle, &active, &focus,
                    &foreground) == 7) {
        h = Handled{true,
                    keys,
                    buttons,
                    moves,
                    idle == 1,
                    reinterpret_cast<HWND>(static_cast<intptr_t>(active)),
                    reinterpret_cast<HWND>(static_cast<intptr_t>(focus)),
                    reinterpret_cast<HWND>(static_cast<intptr_t>(foreground))};
    }
    return h;
}

inline std::string Caption(HWND w)
{
    wchar_t text[256] = L"";
    if (w) GetWindowTextW(w, text, 256);
    return w ? "\"" + ui::Narrow(text) + "\"" : "none";
}

inline std::string Describe(const Handled& h)
{
    if (!h.Answered) return "no answer";
    return "taken keys " + std::to_string(h.Keys) + ", buttons " + std::to_string(h.Buttons) + ", moves " +
           std::to_string(h.Moves) + (h.Idle ? ", idle" : ", busy") + ", active " + Caption(h.Active) + ", focus " +
           Caption(h.Focus) + ", foreground " + Caption(h.Foreground);
}

// The program the input goes to, asked what it has handled.
class Target {
public:
    virtual ~Target() = default;
    virtual Handled Ask() = 0;
    // Whether the program is still there to ask (it may end on the input given).
    virtual bool Running() { return true; }
};

// This thread's own windows: its loops run while the test waits.
class ThisThread : public Target {
public:
    ThisThread() { ui::StartInputCount(); }
    Handled Ask() override
    {
        ui::App().ProcessMessages();
        ui::AwaitingInput waiting;  // the test's own steps are this thread's loop
        Handled h = ParseHandled(ui::InputReport());
        if (!h.Idle) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        return h;
    }
};

// A program handles input (and starts) slowly on a busy machine: one generous limit for
// every wait.
constexpr DWORD kHandledTimeoutMs = 120000;

class Input {
public:
    explicit Input(Target& target) : target_(target) {}

    // Waits until the program has taken at least this much more input than `from` and is
    // idle; fails the test with what it waited for otherwise. True when it came.
    template <class Condition>
    bool WaitUntil(const char* what, Condition condition)
    {
        const DWORD start = GetTickCount();
        Handled h;
        for (;;) {
            h = target_.Ask();
            if (h.Answered && h.Idle && condition(h)) return true;
            if (!h.Answered && !target_.Running()) return true;  // the program has ended: nothing is left to handle
            if (GetTickCount() - start > kHandledTimeoutMs) break;
        }
        ADD_FAILURE() << "waited " << kHandledTimeoutMs / 1000 << " s for the program to " << what
                      << "; it says: " << Describe(h);
        return false;
    }

    Handled Now()
    {
        Handled h = target_.Ask();
        for (DWORD start = GetTickCount(); !h.Answered && target_.Running() && GetTickCount() - start < 5000;)
            h = target_.Ask();
        return h;
    }

    // Waits until the program has taken the given numbers of input messages since `before`.
    bool WaitTaken(const Handled& before, unsigned long keys, unsigned long buttons, unsigned long moves,
                   const char* what)
    {
        return WaitUntil(what, [&](const Handled& h) {
            return h.Keys >= before.Keys + keys && h.Buttons >= before.Buttons + buttons &&
                   h.Moves >= before.Moves + moves;
        });
    }

    // Waits until the program is idle.
    bool WaitIdle()
    {
        return WaitUntil("become idle", [](const Handled&) { return true; });
    }

    // Waits until the program says this window is its active window, in the foreground,
    // with the focus inside it, and it is idle.
    bool WaitActive(HWND window)
    {
        const std::string what = "make " + Caption(window) + " active, in front and focused";
        return WaitUntil(what.c_str(), [window](const Handled& h) {
            return h.Active == window && h.Foreground == window && h.Focus &&
                   (h.Focus == window || IsChild(window, h.Focus));
        });
    }

    // Brings a window to the front as a click on its task-bar button does, and waits until
    // the program says it is active there.
    bool Front(HWND window)
    {
        if (GetForegroundWindow() != window) SetForegroundWindow(window);
        return WaitActive(window);
    }

    // The pointer moved to a point of the screen, from elsewhere when it rests there already.
    bool MoveTo(POINT screen)
    {
        const Handled before = Now();
        Arrive(screen);
        return WaitTaken(before, 0, 0, 1, "take the pointer's move");
    }

    // A left click: the pointer arrives from elsewhere, as a hand's does (a window shown
    // again under a resting pointer has not seen it yet), then the button goes down and up.
    // A hand never hits the same pixel twice in a row: a second click there within the
    // double-click time lands beside it, so that it stays a single click.
    bool Click(POINT screen)
    {
        const DWORD now = GetTickCount();
        if (now - lastClickTime_ < GetDoubleClickTime() && std::abs(screen.x - lastClick_.x) <= 2 &&
            std::abs(screen.y - lastClick_.y) <= 2)
            screen.x += GetSystemMetrics(SM_CXDOUBLECLK);
        const Handled before = Now();
        Arrive(screen);
        MouseInput(MOUSEEVENTF_LEFTDOWN, screen);
        MouseInput(MOUSEEVENTF_LEFTUP, screen);
        lastClick_ = screen;
        lastClickTime_ = GetTickCount();
        return WaitTaken(before, 0, 2, 1, "take a click");
    }

    // Two clicks at one point, given as one gesture so that they fall within the
    // double-click time however slowly the program takes them.
    bool DoubleClick(POINT screen)
    {
        const Handled before = Now();
        Arrive(screen);
        for (int i = 0; i < 2; ++i) {
            MouseInput(MOUSEEVENTF_LEFTDOWN, screen);
            MouseInput(MOUSEEVENTF_LEFTUP, screen);
        }
        lastClick_ = screen;
        lastClickTime_ = GetTickCount();
        return WaitTaken(before, 0, 4, 1, "take a double click");
    }

    // Key strokes in order: (virtual key, released).
    bool Keys(const std::vector<std::pair<WORD, bool>>& strokes)
    {
        const Handled before = Now();
        for (auto [vk, up] : strokes) KeyInput(vk, up);
        return WaitTaken(before, static_cast<unsigned long>(strokes.size()), 0, 0, "take the key strokes");
    }

    // One key pressed and released, the modifiers held around it: Press('G', {VK_MENU}).
    bool Press(WORD vk, std::initializer_list<WORD> modifiers = {})
    {
        const Handled before = Now();
        for (WORD m : modifiers) KeyInput(m, false);
        KeyInput(vk, false);
        KeyInput(vk, true);
        for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) KeyInput(*m, true);
        const unsigned long n = 2 + 2 * static_cast<unsigned long>(modifiers.size());
        return WaitTaken(before, n, 0, 0, "take a key stroke");
    }

    // Types text made of characters the keyboard gives directly (letters, digits, blanks
    // and the keyboard's signs), Shift held where the character needs it.
    bool Type(const std::string& text)
    {
        const Handled before = Now();
        unsigned long n = 0;
        for (char c : text) {
            const SHORT scan = VkKeyScanW(static_cast<wchar_t>(static_cast<unsigned char>(c)));
            const WORD vk = LOBYTE(scan);
            const bool shift = HIBYTE(scan) & 1;
            if (shift) KeyInput(VK_SHIFT, false);
            KeyInput(vk, false);
            KeyInput(vk, true);
            if (shift) KeyInput(VK_SHIFT, true);
            n += shift ? 4 : 2;
        }
        return WaitTaken(before, n, 0, 0, "take the typed text");
    }

private:
    // The pointer moved onto the point; a pointer resting there (or next to it) first moves
    // a little aside, so that the window sees it arrive.
    static void Arrive(POINT screen)
    {
        POINT at{};
        GetCursorPos(&at);
        if (std::abs(at.x - screen.x) <= 2 && std::abs(at.y - screen.y) <= 2)
            MouseInput(0, POINT{screen.x + 3, screen.y + 3});
        MouseInput(0, screen);
    }

    Target& target_;
    POINT lastClick_{-100, -100};
    DWORD lastClickTime_ = 0;
};

}  // namespace testinput
