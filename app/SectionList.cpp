#include "app/SectionList.h"

#include "sections/SectionText.h"

TSectionList::TSectionList(ui::WinControl* parent, TSectionTree* tree) : ui::WinControl(parent), tree_(tree)
{
    SetTabStop(true);
    bounds_ = RECT{0, 0, 147, 233};
    CreateSpec spec;
    spec.className = L"LISTBOX";
    spec.ownClass = false;
    spec.style = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    CreateHandle(spec);
    SetItemHeight(itemHeight_);
    tree_->SetOnChange([this](TSectionTree::TChange, int) { Refresh(); });
    Refresh();
}

void TSectionList::SetItemHeight(int h)
{
    itemHeight_ = h;
    if (hwnd_)
        SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, MAKELPARAM(h, 0));
}

void TSectionList::Refresh()
{
    if (!hwnd_)
        return;
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    int selectedRow = -1, row = 0;
    for (int index : tree_->VisibleItems()) {
        const std::string text = std::string(2 * (tree_->Level(index) - 1), ' ') +
                                 std::string(RowText(tree_->Text(index)));
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ui::Widen(text).c_str()));
        if (index == tree_->Selected())
            selectedRow = row;
        ++row;
    }
    SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(selectedRow), 0);
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

bool TSectionList::OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) {
        int row = static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0));
        tree_->Select(tree_->ItemAtRow(row + 1));
        if (OnSelect)
            OnSelect(*this);
        result = 0;
        return true;
    }
    if (msg == WM_CTLCOLORLISTBOX) {
        result = ColorReply(reinterpret_cast<HDC>(wParam));
        return true;
    }
    return ui::WinControl::OnParentNotify(msg, wParam, lParam, result);
}
