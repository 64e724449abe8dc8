#include "platform/StdCtrls.h"

#include "platform/Application.h"
#include "platform/Form.h"

#include <commctrl.h>

#include <algorithm>
#include <unordered_map>

namespace ui {

namespace {
// The combo box whose edit part each subclassed edit window is.
thread_local std::unordered_map<HWND, ComboBox*> editOwners;

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400, kRepeatMs = 100;

bool IsColorMessage(UINT msg)
{
    return msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORLISTBOX || msg == WM_CTLCOLORBTN;
}

}  // namespace

// ---- Edit ----

Edit::Edit(WinControl* parent, bool multiLine) : WinControl(parent)
{
    SetTabStop(true);
    SetColor(colors::Window);
    SetCursor(cursors::IBeam);
    bounds_ = RECT{0, 0, 121, 21};
    CreateSpec creation;
    creation.className = L"EDIT";
    creation.ownClass = false;
    creation.style = WS_TABSTOP | (multiLine ? ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL : ES_AUTOHSCROLL);
    creation.exStyle = WS_EX_CLIENTEDGE;
    CreateHandle(creation);
}

void Edit::SetBorder(BorderStyle b) { SetStyleBit(GWL_EXSTYLE, WS_EX_CLIENTEDGE, b == BorderStyle::Single); }

void Edit::SetMaxLength(int n)
{
    maxLength_ = std::max(n, 0);
    if (hwnd_) SendMessageW(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);  // 0: the system's maximum
}

bool Edit::ReadOnly() const { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & ES_READONLY); }

void Edit::SetReadOnly(bool v)
{
    if (hwnd_) SendMessageW(hwnd_, EM_SETREADONLY, v, 0);
}

void Edit::SelectAll()
{
    if (hwnd_) SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

int Edit::SelStart() const
{
    DWORD start = 0;
    if (hwnd_) SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

int Edit::SelLength() const
{
    DWORD start = 0, end = 0;
    if (hwnd_) SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void Edit::SetSelection(int start, int length)
{
    if (hwnd_) SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start), start + length);
}

bool Edit::OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        // Some systems report a rejected key (beyond the limit) as a change too.
        std::string now = Text();
        if (now != shownText_) {
            shownText_ = now;
            if (OnChange) OnChange(*this);
        }
        return true;
    }
    (void)lParam;
    (void)result;
    return false;
}

LRESULT Edit::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    bool multi = GetWindowLongW(hwnd_, GWL_STYLE) & ES_MULTILINE;
    if (msg == WM_CHAR && !multi && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        // The key-up handlers act on these; the single-line edit would only beep.
        wchar_t ch = static_cast<wchar_t>(wParam);
        KeyPress(ch);
        return 0;
    }
    if (msg == WM_GETDLGCODE) return DefaultMessage(msg, wParam, lParam) | DLGC_WANTALLKEYS;
    return WinControl::OnMessage(msg, wParam, lParam);
}

// ---- Memo ----

Memo::Memo(WinControl* parent) : Edit(parent, true) {}

void Memo::SetLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    SetText(text);
}

std::vector<std::string> Memo::Lines() const
{
    std::vector<std::string> out;
    std::string text = Text();
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

void Memo::CopyToClipboard()
{
    if (hwnd_) SendMessageW(hwnd_, WM_COPY, 0, 0);
}

// ---- ComboBox ----

int ComboItems::Add(const std::string& item)
{
    return combo_
               ? static_cast<int>(SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str())))
               : CB_ERR;
}

void ComboItems::Clear()
{
    if (combo_) SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
}

int ComboItems::Count() const { return combo_ ? static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0)) : CB_ERR; }

std::string ComboItems::operator[](int index) const
{
    if (!combo_) return {};
    LRESULT n = SendMessageW(combo_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == CB_ERR) return {};
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    n = SendMessageW(combo_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(w.data()));
    if (n == CB_ERR) return {};
    w.resize(static_cast<size_t>(n));
    return Narrow(w);
}

int ComboItems::IndexOf(const std::string& item) const
{
    if (!combo_) return -1;
    LRESULT i = SendMessageW(combo_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(Widen(item).c_str()));
    return i == CB_ERR ? -1 : static_cast<int>(i);
}

void ComboItems::Assign(const std::vector<std::string>& items)
{
    if (!combo_) return;
    SendMessageW(combo_, WM_SETREDRAW, FALSE, 0);
    Clear();
    // The items go straight to the drop-down's list box, which the combo box hands every
    // item to anyway and which sorts them when the combo box sorts: a long list costs one
    // message per item instead of two windows' handling of it.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    HWND list = GetComboBoxInfo(combo_, &info) ? info.hwndList : nullptr;
    for (const std::string& s : items) {
        if (list)
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(s).c_str()));  // LB_ERR / LB_ERRSPACE
        else
            Add(s);
    }
    SendMessageW(combo_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(combo_, nullptr, TRUE);
}

ComboBox::ComboBox(WinControl* parent, bool sorted, const RECT* bounds) : WinControl(parent)
{
    SetTabStop(true);
    SetColor(colors::Window);
    bounds_ = bounds ? *bounds : RECT{0, 0, 145, 22};
    CreateSpec creation;
    creation.className = L"COMBOBOX";
    creation.ownClass = false;
    creation.style = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | (sorted ? CBS_SORT : 0);
    // Made as tall as with its list open, as a combo box is made: its size is then given.
    const RECT closedBox = bounds_;
    bounds_.bottom = bounds_.top + DroppedHeight();
    CreateHandle(creation);
    bounds_ = closedBox;
    // A box made at its place is still sized once after its heights: only a new size makes
    // it take the closed height it was given.
    if (!bounds) {
        applied_.width = Width();
        applied_.height = DroppedHeight();
    }
    if (hwnd_) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(hwnd_, &info)) edit_ = info.hwndItem;
        if (edit_) {
            // Subclassed by its window procedure, as WinControl does, for the same reason.
            editOwners[edit_] = this;
            editProc_ = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboBox::EditProc)));
        }
        ApplyHeights();
    }
}

LRESULT CALLBACK ComboBox::EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto owner = editOwners.find(h);
    if (owner == editOwners.end()) return DefWindowProcW(h, msg, wParam, lParam);
    ComboBox* self = owner->second;
    const WNDPROC stock = self->editProc_;
    try {
        switch (msg) {
        case WM_NCDESTROY:
            editOwners.erase(owner);
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            // While the list is down, Enter and Escape close it; the program's keys come after.
            // Enter that picks from the opened list ends there.
            if (wParam == VK_RETURN && msg == WM_KEYDOWN && self->DroppedDown()) self->enterPicked_ = true;
            if (wParam == VK_RETURN && msg == WM_KEYUP && self->enterPicked_) {
                self->enterPicked_ = false;
                break;
            }
            if (self->HandleKeyMessage(msg, wParam)) return 0;
            break;
        case WM_CHAR:
            // Enter and Escape close an opened list through the edit part's own handling.
            if ((wParam == VK_RETURN || wParam == VK_ESCAPE) && self->DroppedDown()) break;
            if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB) return 0;  // no beep
            if (self->HandleKeyMessage(msg, wParam)) return 0;
            break;
        case WM_SYSCHAR:
            if (wParam != VK_SPACE) return 0;
            break;
        case WM_SETCURSOR:
            if (Screen().Cursor() != cursors::Default) {
                ::SetCursor(Screen().CursorHandle(Screen().Cursor()));
                return TRUE;
            }
            break;
        default:
            break;
        }
    } catch (...) {
    }
    return CallWindowProcW(stock, h, msg, wParam, lParam);
}

int ComboBox::ItemIndex() const
{
    return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)) : -1;  // CB_ERR: none
}

void ComboBox::SetItemIndex(int index)
{
    if (hwnd_) SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool ComboBox::DroppedDown() const { return hwnd_ && SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0); }

void ComboBox::SetDropDownCount(int rows)
{
    dropDown_ = std::max(rows, 1);
    ApplyHeights();
}

void ComboBox::SetItemHeight(int h)
{
    itemHeight_ = std::max(h, 1);
    ApplyHeights();
}

void ComboBox::ApplyHeights(bool move)
{
    if (!hwnd_) return;
    // The closed box keeps the laid-out height; the window's height gives the list its rows.
    // Only what changed since the last time is sent.
    if (applied_.itemHeight != itemHeight_) {
        if (SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0) != itemHeight_)
            SendMessageW(hwnd_, CB_SETITEMHEIGHT, 0, itemHeight_);
        applied_.itemHeight = itemHeight_;
    }
    const int closed = Height();
    if (applied_.closed != closed) {
        LRESULT field = SendMessageW(hwnd_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(hwnd_, &info)) {
            RECT cr;
            GetClientRect(hwnd_, &cr);
            int frame = cr.bottom - static_cast<int>(field);
            if (frame > 0 && closed - frame > 0 && closed - frame != field)
                SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), closed - frame);
        }
        applied_.closed = closed;
    }
    if (applied_.dropDown != dropDown_) {
        SendMessageW(hwnd_, CB_SETMINVISIBLE, static_cast<WPARAM>(dropDown_), 0);
        applied_.dropDown = dropDown_;
    }
    const int width = Width(), height = DroppedHeight();
    if (move || applied_.width != width || applied_.height != height) {
        SetWindowPos(hwnd_, nullptr, Left(), Top(), width, height,
                     (move ? 0 : SWP_NOMOVE) | SWP_NOZORDER | SWP_NOACTIVATE);
        applied_.width = width;
        applied_.height = height;
    }
}

int ComboBox::DroppedHeight() const { return Height() + dropDown_ * itemHeight_ + 2; }

void ComboBox::FontChanged()
{
    WinControl::FontChanged();
    // A new font gives the box and its list the font's heights: all are given again.
    applied_ = Applied{};
    ApplyHeights();
}

void ComboBox::BoundsChanged()
{
    // One move to the new place with the list's height, after the closed box's height.
    if (parent_)
        ApplyHeights(true);
    else
        WinControl::BoundsChanged();
}

bool ComboBox::OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_COMMAND) {
        switch (HIWORD(wParam)) {
        case CBN_EDITCHANGE:
            if (OnChange) OnChange(*this);
            return true;
        case CBN_SELCHANGE: {
            // The edit part shows the picked item only after this notification: show it now.
            int i = ItemIndex();
            if (i >= 0) SetWindowTextW(hwnd_, Widen(items_[i]).c_str());
            if (OnChange) OnChange(*this);
            return true;
        }
        case CBN_SELENDOK:
            // Chosen from the opened list: reported once the list has closed up.
            if (DroppedDown() && !pickPending_) {
                pickPending_ = true;
                PostMessageW(hwnd_, PickedMessage(), 0, 0);
            }
            return true;
        case CBN_SETFOCUS:
            if (Form* f = ParentForm()) f->SetActiveControl(this);
            return true;
        default:
            return false;
        }
    }
    (void)lParam;
    (void)result;
    return false;
}

UINT ComboBox::PickedMessage()
{
    static const UINT message = RegisterWindowMessageW(L"ParvelComboPicked");
    return message;
}

LRESULT ComboBox::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == PickedMessage()) {
        if (pickPending_) {
            pickPending_ = false;
            const int i = ItemIndex();
            if (i >= 0 && Text() != items_[i]) SetWindowTextW(hwnd_, Widen(items_[i]).c_str());
            if (OnPick) OnPick(*this);
        }
        return 0;
    }
    // The edit part and the list report their colours to the combo box itself.
    if (IsColorMessage(msg)) return ColorReply(reinterpret_cast<HDC>(wParam));
    if (msg == WM_SETFOCUS) return DefaultMessage(msg, wParam, lParam);  // passes the focus to the edit part
    return WinControl::OnMessage(msg, wParam, lParam);
}

// ---- CheckBox ----

CheckBox::CheckBox(WinControl* parent) : WinControl(parent)
{
    SetTabStop(true);
    SetParentColor(true);
    bounds_ = RECT{0, 0, 15, 17};
    CreateSpec creation;
    creation.className = L"BUTTON";
    creation.ownClass = false;
    creation.style = WS_TABSTOP | BS_AUTOCHECKBOX;
    CreateHandle(creation);
}

bool CheckBox::Checked() const { return hwnd_ && SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool v)
{
    if (hwnd_) SendMessageW(hwnd_, BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckBox::OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        Click();
        return true;
    }
    (void)lParam;
    (void)result;
    return false;
}

// ---- Panel ----

Panel::Panel(WinControl* parent) : WinControl(parent)
{
    bounds_ = RECT{0, 0, 185, 41};
    CreateSpec creation;
    creation.style = WS_CLIPCHILDREN;
    CreateHandle(creation);
}

void Panel::SetBorder(BorderStyle b) { SetStyleBit(GWL_STYLE, WS_BORDER, b == BorderStyle::Single); }

void Panel::SetAlignment(TextAlign a)
{
    if (a != align_) {
        align_ = a;
        Invalidate();
    }
}

void Panel::PaintBackground(ui::Canvas& canvas, const RECT& clip)
{
    WinControl::PaintBackground(canvas, clip);
    RECT r = ClientRect();
    canvas.Font() = Font();
    canvas.Brush().SetStyle(BrushStyle::Clear);
    UINT f = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    f |= align_ == TextAlign::Center ? DT_CENTER : align_ == TextAlign::Right ? DT_RIGHT : DT_LEFT;
    canvas.DrawTextIn(text_, r, f);
}

// ---- SpinButton ----

SpinButton::SpinButton(WinControl* parent) : WinControl(parent)
{
    SetTabStop(true);
    bounds_ = RECT{0, 0, 20, 25};
    upGlyph_.OnChange = [this] { Invalidate(); };
    downGlyph_.OnChange = [this] { Invalidate(); };
    CreateSpec creation;
    creation.style = WS_TABSTOP;
    CreateHandle(creation);
}

void SpinButton::PaintHalf(ui::Canvas& canvas, RECT r, bool down, const ui::Picture& glyph, bool up)
{
    HDC dc = canvas.Handle();
    if (glyph.HasGraphic()) {
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
        const Graphic* g = glyph.GetGraphic();
        int x = r.left + (r.right - r.left - g->Width()) / 2 + (down ? 1 : 0);
        int y = r.top + (r.bottom - r.top - g->Height()) / 2 + (down ? 1 : 0);
        const Bitmap* bm = glyph.AsBitmap();
        if (!Enabled() && bm) {
            DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bm->Handle()), 0, x, y, g->Width(), g->Height(),
                       DST_BITMAP | DSS_DISABLED);
        } else {
            canvas.Draw(x, y, *g);
        }
    } else {
        DrawFrameControl(dc, &r, DFC_SCROLL,
                         (up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | (down ? DFCS_PUSHED : 0) |
                             (Enabled() ? 0 : DFCS_INACTIVE));
    }
}

void SpinButton::PaintBackground(ui::Canvas& canvas, const RECT& clip)
{
    (void)clip;
    int half = Height() / 2;
    PaintHalf(canvas, RECT{0, 0, Width(), half}, pressed_ == 1, upGlyph_, true);
    PaintHalf(canvas, RECT{0, half, Width(), Height()}, pressed_ == 2, downGlyph_, false);
}

void SpinButton::Fire()
{
    if (pressed_ == 1 && OnUpClick) OnUpClick(*this);
    if (pressed_ == 2 && OnDownClick) OnDownClick(*this);
}

void SpinButton::MouseDown(MouseButton button, ShiftState shift, int x, int y)
{
    WinControl::MouseDown(button, shift, x, y);
    if (button != MouseButton::Left || !Enabled()) return;
    if (CanFocus() && !Focused()) SetFocus();
    pressed_ = y < Height() / 2 ? 1 : 2;
    SetCapture(hwnd_);
    Repaint();
    SetTimer(hwnd_, kRepeatTimer, kFirstRepeatMs, nullptr);
    Fire();
}

void SpinButton::MouseUp(MouseButton button, ShiftState shift, int x, int y)
{
    if (button == MouseButton::Left && pressed_) {
        KillTimer(hwnd_, kRepeatTimer);
        pressed_ = 0;
        if (GetCapture() == hwnd_) ReleaseCapture();
        Invalidate();
    }
    WinControl::MouseUp(button, shift, x, y);
}

void SpinButton::KeyDown(WORD& key, ShiftState shift)
{
    WinControl::KeyDown(key, shift);
    if (key == VK_UP && OnUpClick) OnUpClick(*this);
    if (key == VK_DOWN && OnDownClick) OnDownClick(*this);
}

LRESULT SpinButton::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER && wParam == kRepeatTimer) {
        SetTimer(hwnd_, kRepeatTimer, kRepeatMs, nullptr);
        Fire();
        return 0;
    }
    if (msg == WM_GETDLGCODE) return DLGC_WANTARROWS;
    if (msg == WM_CAPTURECHANGED && pressed_ && reinterpret_cast<HWND>(lParam) != hwnd_) {
        KillTimer(hwnd_, kRepeatTimer);
        pressed_ = 0;
        Invalidate();
    }
    return WinControl::OnMessage(msg, wParam, lParam);
}

}  // namespace ui
