#pragma once
// A popup (context) menu of plain items.
//
//   ui::PopupMenu menu;
//   menu.Add("");                       // an item without caption and without handler
//   edit->SetPopupMenu(&menu);          // replaces the control's own context menu
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class PopupMenu {
public:
    struct Item {
        std::string caption;  // Windows-1252
        std::function<void()> onClick;
        bool enabled = true;
    };
    void Add(const std::string& caption, std::function<void()> onClick = nullptr);
    std::vector<Item>& Items() { return items_; }
    // Shows the menu at a screen point, owned by the given window; runs the chosen item.
    // Gives the index of the chosen item, or -1.
    int Popup(int x, int y, HWND owner);
    // Called with the menu handle just before it shows (tests close it from here).
    std::function<void(HMENU)> OnPopup;

private:
    std::vector<Item> items_;
};

}  // namespace ui
