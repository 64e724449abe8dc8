#include "platform/Menu.h"

#include "platform/Gdi.h"
#include "platform/InputCount.h"

namespace ui {

void PopupMenu::Add(const std::string& caption, std::function<void()> onClick)
{
    items_.push_back(Item{caption, std::move(onClick), true});
}

int PopupMenu::Popup(int x, int y, HWND owner)
{
    HMENU menu = CreatePopupMenu();
    if (!menu) return -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        std::wstring text = Widen(items_[i].caption);
        AppendMenuW(menu, MF_STRING | (items_[i].enabled ? 0 : MF_GRAYED), i + 1, text.c_str());
    }
    if (OnPopup) OnPopup(menu);
    // Without the owner in the foreground the menu would not close on a click elsewhere.
    SetForegroundWindow(owner);
    int chosen;
    {
        AwaitingInput waiting;  // the menu's own loop waits for the user
        chosen = static_cast<int>(
                     TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, owner, nullptr)) -
                 1;
    }
    DestroyMenu(menu);
    if (chosen >= 0 && chosen < static_cast<int>(items_.size()) && items_[static_cast<size_t>(chosen)].onClick)
        items_[static_cast<size_t>(chosen)].onClick();
    return chosen;
}

}  // namespace ui
