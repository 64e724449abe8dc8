#include "platform/KeyRoute.h"

#include "platform/Form.h"
#include "platform/ShortcutKeys.h"

namespace ui {

bool RouteKey(WinControl& target, UINT msg, WPARAM wParam)
{
    if (FilterShortcutKey(target, msg, wParam)) return true;
    Form* form = target.ParentForm();
    bool preview = form && form != &target && form->KeyPreview();
    if (msg == WM_CHAR) {
        auto ch = static_cast<wchar_t>(wParam);
        if (preview) form->KeyPress(ch);
        if (ch) target.KeyPress(ch);
        return ch == 0;
    }
    auto key = static_cast<WORD>(wParam);
    ShiftState shift = CurrentShiftState() & (ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle);
    bool up = msg == WM_KEYUP || msg == WM_SYSKEYUP;
    if (preview) {
        if (up)
            form->KeyUp(key, shift);
        else
            form->KeyDown(key, shift);
    }
    if (key) {
        if (up)
            target.KeyUp(key, shift);
        else
            target.KeyDown(key, shift);
    }
    if (key == VK_TAB && !up && !(shift & (ssAlt | ssCtrl)) && form && &target != form) {
        form->SelectNext(&target, !(shift & ssShift));
        return true;
    }
    return key == 0;
}

}  // namespace ui
