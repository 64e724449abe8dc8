#include "platform/Outline.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>

namespace ui {

Outline::Outline(WinControl* parent) : WinControl(parent)
{
    SetTabStop(true);
    SetColor(colors::Window);
    bounds_ = RECT{0, 0, 121, 97};
    CreateSpec creation;
    creation.className = L"LISTBOX";
    creation.ownClass = false;
    // Rows carry only the index of the item they show; the items themselves stay in the source.
    creation.style = WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    creation.exStyle = WS_EX_CLIENTEDGE;
    CreateHandle(creation);
}

Outline::~Outline() { SetSource(nullptr); }

void Outline::SetSource(OutlineSource* source)
{
    if (source_) source_->OnChange = nullptr;
    source_ = source;
    if (source_) source_->OnChange = [this](OutlineSource::Change change, int index) { SourceChanged(change, index); };
    Rebuild();
}

void Outline::SetItemHeight(int h)
{
    itemHeight_ = std::max(h, 1);
    if (hwnd_) {
        SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, itemHeight_);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

void Outline::SetBorder(bool sunken) { SetStyleBit(GWL_EXSTYLE, WS_EX_CLIENTEDGE, sunken); }

int Outline::SelectedItem() const { return source_ ? source_->Selected() : 0; }

int Outline::RowCount() const { return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0)) : 0; }

int Outline::TopRow() const { return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LB_GETTOPINDEX, 0, 0)) : 0; }

int Outline::ItemAtRow(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)] : 0;
}

int Outline::RowOfItem(int item) const
{
    auto it = std::find(rows_.begin(), rows_.end(), item);
    return item > 0 && it != rows_.end() ? static_cast<int>(it - rows_.begin()) : -1;
}

int Outline::ItemAtPos(int x, int y) const
{
    if (!hwnd_ || y < 0 || x < 0) return 0;
    RECT rc;
    GetClientRect(hwnd_, &rc);
    if (y >= rc.bottom) return 0;
    return ItemAtRow(TopRow() + y / itemHeight_);
}

void Outline::SourceChanged(OutlineSource::Change change, int index)
{
    switch (change) {
    case OutlineSource::Change::Items:
    case OutlineSource::Change::Expanded:
        Rebuild();
        break;
    case OutlineSource::Change::Text:
        if (int row = RowOfItem(index); row >= 0 && hwnd_) {
            RECT r;
            if (SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
                InvalidateRect(hwnd_, &r, FALSE);
        }
        break;
    case OutlineSource::Change::Selection:
        ShowSelection();
        break;
    }
}

void Outline::Rebuild()
{
    // An item shows unless an item above it in its line of ancestors is collapsed.
    rows_.clear();
    const int count = source_ ? source_->Count() : 0;
    int hideDeeperThan = INT_MAX;
    for (int i = 1; i <= count; ++i) {
        const int level = source_->Level(i);
        if (level > hideDeeperThan) continue;
        hideDeeperThan = source_->Expanded(i) ? INT_MAX : level;
        rows_.push_back(i);
    }
    if (!hwnd_) return;
    int top = TopRow();
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    for (int item : rows_)
        SendMessageW(hwnd_, LB_ADDSTRING, 0, static_cast<LPARAM>(item));  // no strings: the data is the item
    SendMessageW(hwnd_, LB_SETTOPINDEX, static_cast<WPARAM>(std::min(top, std::max(RowCount() - 1, 0))), 0);
    ShowSelection();
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
    NotifyAccessible(*this, EVENT_OBJECT_REORDER);
}

void Outline::ShowSelection()
{
    if (!hwnd_ || syncing_) return;
    int row = RowOfItem(SelectedItem());
    SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);  // -1 clears
    AnnounceSelection();
}

void Outline::AnnounceSelection()
{
    const int row = RowOfItem(SelectedItem());
    if (row < 0) return;
    NotifyAccessibleItem(*this, EVENT_OBJECT_SELECTION, row + 1);
    if (Focused()) NotifyAccessibleItem(*this, EVENT_OBJECT_FOCUS, row + 1);
}

std::string Outline::ItemCaption(int item) const { return source_ ? source_->Text(item) : std::string(); }

AccItem Outline::AccessibleItem(int index) const
{
    AccItem a;
    const int item = ItemAtRow(index - 1);
    if (!source_ || !item) return a;
    a.Role = AccRole::OutlineItem;
    a.Name = ItemCaption(item);
    a.Value = std::to_string(source_->Level(item));
    a.States = accstate::Selectable | accstate::Focusable;
    if (source_->HasChildren(item)) a.States |= source_->Expanded(item) ? accstate::Expanded : accstate::Collapsed;
    if (item == SelectedItem()) {
        a.States |= accstate::Selected;
        if (Focused()) a.States |= accstate::Focused;
    }
    if (!hwnd_ || SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(index - 1),
                               reinterpret_cast<LPARAM>(&a.Bounds)) == LB_ERR)
        a.Bounds = RECT{};
    RECT client;
    if (hwnd_ && GetClientRect(hwnd_, &client) && (a.Bounds.bottom <= 0 || a.Bounds.top >= client.bottom))
        a.States |= accstate::Invisible;  // scrolled out of view
    return a;
}

int Outline::AccessibleFocusedItem() const
{
    const int row = RowOfItem(SelectedItem());
    return row >= 0 && Focused() ? row + 1 : 0;
}

bool Outline::DoAccessibleItemAction(int index)
{
    const int item = ItemAtRow(index - 1);
    if (!source_ || !item || !hwnd_ || !Enabled() || !Showing()) return false;
    // As a click on the row: the focus, the selection, then the button's press and release.
    SetFocus();
    source_->Select(item);
    RECT r{};
    SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(RowOfItem(item)), reinterpret_cast<LPARAM>(&r));
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    HandleMouseDown(MouseButton::Left, 0, x, y, false);
    HandleMouseUp(MouseButton::Left, 0, x, y);
    return true;
}

void Outline::Toggle(int item)
{
    if (source_ && item > 0) source_->SetExpanded(item, !source_->Expanded(item));
}

void Outline::DrawRow(const DRAWITEMSTRUCT& dis)
{
    if (dis.itemID == static_cast<UINT>(-1)) return;
    bool selected = (dis.itemState & ODS_SELECTED) != 0;
    int saved = SaveDC(dis.hDC);
    canvas_.Attach(dis.hDC);
    canvas_.Font() = Font();
    canvas_.Brush().SetStyle(BrushStyle::Solid);
    canvas_.Brush().SetColor(GetColor());
    if (OnDrawItem) {
        OnDrawItem(*this, static_cast<int>(dis.itemID), dis.rcItem, selected);
    } else {
        // Plain rows: the text indented by level, the selection in the system's colours.
        int item = static_cast<int>(dis.itemData);
        canvas_.Brush().SetColor(selected ? SysColor(COLOR_HIGHLIGHT) : GetColor());
        canvas_.FillRect(dis.rcItem);
        canvas_.Brush().SetStyle(BrushStyle::Clear);
        canvas_.Font().SetColor(selected ? SysColor(COLOR_HIGHLIGHTTEXT) : Font().GetColor());
        if (source_)
            canvas_.TextAt(dis.rcItem.left + itemHeight_ * source_->Level(item), dis.rcItem.top, source_->Text(item));
    }
    canvas_.Detach();
    RestoreDC(dis.hDC, saved);
    if (focusRect_ && (dis.itemState & ODS_FOCUS)) ::DrawFocusRect(dis.hDC, &dis.rcItem);
}

bool Outline::OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (msg) {
    case WM_DRAWITEM:
        DrawRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(itemHeight_);
        result = TRUE;
        return true;
    case WM_COMMAND:
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            LRESULT row = SendMessageW(hwnd_, LB_GETCURSEL, 0, 0);
            syncing_ = true;
            if (source_) source_->Select(row == LB_ERR ? 0 : ItemAtRow(static_cast<int>(row)));
            syncing_ = false;
            AnnounceSelection();
            return true;
        }
        return false;
    default:
        return false;
    }
}

LRESULT Outline::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && !(CurrentShiftState() & (ssAlt | ssCtrl))) {
            if (HandleKeyMessage(msg, wParam)) return 0;
            Toggle(SelectedItem());
            return 0;
        }
        break;
    case WM_CHAR:
        switch (wParam) {
        case '+':
            if (source_ && SelectedItem()) source_->SetExpanded(SelectedItem(), true);
            return 0;
        case '-':
            if (source_ && SelectedItem()) source_->SetExpanded(SelectedItem(), false);
            return 0;
        case '*':
            if (source_ && SelectedItem()) source_->ExpandAll(SelectedItem());
            return 0;
        case '\r':
            return 0;
        default:
            break;
        }
        break;
    case WM_LBUTTONDBLCLK: {
        int item = ItemAtPos(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        LRESULT r = WinControl::OnMessage(msg, wParam, lParam);
        Toggle(item);
        return r;
    }
    case WM_GETDLGCODE:
        return DefaultMessage(msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_SETFOCUS: {
        LRESULT r = WinControl::OnMessage(msg, wParam, lParam);
        if (const int row = RowOfItem(SelectedItem()); row >= 0)
            NotifyAccessibleItem(*this, EVENT_OBJECT_FOCUS, row + 1);
        return r;
    }
    default:
        break;
    }
    return WinControl::OnMessage(msg, wParam, lParam);
}

}  // namespace ui
