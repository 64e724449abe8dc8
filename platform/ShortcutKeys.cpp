#include "platform/ShortcutKeys.h"

#include "platform/Form.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Keys whose release still belongs to a shortcut that went off.
thread_local std::vector<WPARAM> pendingReleases;

void ExpectRelease(WPARAM key)
{
    if (std::find(pendingReleases.begin(), pendingReleases.end(), key) == pendingReleases.end())
        pendingReleases.push_back(key);
}

bool TakeRelease(WPARAM key)
{
    const auto it = std::find(pendingReleases.begin(), pendingReleases.end(), key);
    if (it == pendingReleases.end()) return false;
    pendingReleases.erase(it);
    return true;
}

// The character that the message loop already made of the key, for the window that has it.
void DropTypedCharacter()
{
    MSG m;
    HWND focus = GetFocus();
    while (focus && PeekMessageW(&m, focus, WM_CHAR, WM_DEADCHAR, PM_REMOVE | PM_NOYIELD)) {}
    while (focus && PeekMessageW(&m, focus, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE | PM_NOYIELD)) {}
}

}  // namespace

bool FilterShortcutKey(WinControl& target, UINT msg, WPARAM key)
{
    const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    const bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
    if (up) return TakeRelease(key);
    if (!down) return false;
    // A key pressed again was released where no window of ours saw it (another program,
    // a system dialog): its coming release is an ordinary one.
    TakeRelease(key);
    Form* form = dynamic_cast<Form*>(&target);
    if (!form) form = target.ParentForm();
    if (!form || !form->IsShortcut || !form->OnShortcut) return false;
    const ShiftState shift = CurrentShiftState() & (ssShift | ssAlt | ssCtrl);
    if (!form->IsShortcut(static_cast<WORD>(key), shift)) return false;
    // All this before the command runs: it may show a modal dialog, whose loop would hand
    // the character and the releases on.
    DropTypedCharacter();
    ExpectRelease(key);
    if (shift & ssCtrl) ExpectRelease(VK_CONTROL);
    if (shift & ssShift) ExpectRelease(VK_SHIFT);
    if (shift & ssAlt) ExpectRelease(VK_MENU);
    form->OnShortcut(static_cast<WORD>(key), shift);
    return true;
}

}  // namespace ui
