#include "platform/WinControl.h"

#include "platform/Form.h"
#include "platform/ShortcutKeys.h"

namespace ui {

bool WinControl::HandleKeyMessage(UINT msg, WPARAM wParam)
{
    if (FilterShortcutKey(*this, msg, wParam))
        return true;
    Form* form = ParentForm();
    bool preview = form && form != this && form->KeyPreview();
    if (msg == WM_CHAR) {
        auto ch = static_cast<wchar_t>(wParam);
        if (preview) form->KeyPress(ch);
        if (ch) KeyPress(ch);
        return ch == 0;
    }
    auto key = static_cast<WORD>(wParam);
    ShiftState shift = CurrentShiftState() & (ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle);
    bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
    if (preview) {
        if (up) form->KeyUp(key, shift); else form->KeyDown(key, shift);
    }
    if (key) {
        if (up) KeyUp(key, shift); else KeyDown(key, shift);
    }
    if (key == VK_TAB && !up && !(shift & (ssAlt | ssCtrl)) && form && this != form) {
        form->SelectNext(this, !(shift & ssShift));
        return true;
    }
    return key == 0;
}
}  // namespace ui
