/*
 * Creates a top-level window hidden, keeps bounds_ equal to its client area, and turns window
 * messages into layout, focus and closing. A size change of the live window, by code or by the
 * user, ends with bounds_ updated and the children realigned. On a modal form Close() only records
 * a result; the message loop in ShowModal() sees it, enables the windows it had disabled and hides
 * the form. Scaling is relative to layoutDpi_, the DPI last reached, so that value must match what
 * the layout currently shows.
 */
#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/InputCount.h"
#include "platform/Dpi.h"

#include <commctrl.h>

#include <algorithm>

namespace ui {

namespace {

struct DisabledWindows {
    HWND keep;
    std::vector<HWND> list;
};

BOOL CALLBACK DisableOne(HWND w, LPARAM lp)
{
    auto* d = reinterpret_cast<DisabledWindows*>(lp);
    // Windows already hidden or disabled stay out of the list, so ShowModal() later enables just
    // those it disabled itself. When one dialog opens another, the windows disabled for the outer
    // one therefore stay disabled after the inner one ends.
    if (w != d->keep && IsWindowVisible(w) && IsWindowEnabled(w)) {
        EnableWindow(w, FALSE);
        d->list.push_back(w);
    }
    return TRUE;
}

// Walks depth first: siblings go by TabOrder, and a control comes before its own children. The
// sort is stable, so siblings with equal TabOrder keep their order in Children().
void CollectTabStops(WinControl& root, std::vector<WinControl*>& out)
{
    std::vector<WinControl*> level;
    for (Control* c : root.Children())
        if (auto* w = dynamic_cast<WinControl*>(c)) level.push_back(w);
    std::stable_sort(level.begin(), level.end(),
                     [](WinControl* a, WinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (WinControl* w : level) {
        if (w->TabStop() && w->CanFocus()) out.push_back(w);
        // Descends even into a control that is no tab stop itself, since a plain container may
        // hold some.
        CollectTabStops(*w, out);
    }
}

}  // namespace

Form::Form(const FormOptions& options) : options_(options)
{
    // Controls start out visible, but this window is created without WS_VISIBLE, so the flag is
    // set to match.
    visible_ = false;
    SetColor(colors::BtnFace);
    CreateSpec creation;
    creation.className = options_.className;
    creation.style = StyleFor(options_.border) | WS_CLIPCHILDREN;
    creation.exStyle = options_.border == Border::Dialog ? WS_EX_DLGMODALFRAME : 0;
    bounds_ = RECT{0, 0, 300, 200};
    CreateHandle(creation, App().Handle());
    if (hwnd_) {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        // From here on bounds_ is the client area with its origin at 0, 0; the place on the screen
        // is not stored, and Position() asks the system for it.
        bounds_ = rc;
    }
}

Form::~Form()
{
    // The application must not keep a pointer to a form that is gone.
    if (App().MainForm() == this) App().SetMainForm(nullptr);
    if (tooltip_) {
        DestroyWindow(tooltip_);
        tooltip_ = nullptr;
    }
}

DWORD Form::StyleFor(Border b) const
{
    // The minimize and maximize options count for Border::Single alone: WS_OVERLAPPEDWINDOW brings
    // both boxes, and the other two styles have neither.
    switch (b) {
    case Border::None:
        return WS_POPUP;
    case Border::Dialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case Border::Sizeable:
        return WS_OVERLAPPEDWINDOW;
    case Border::Single:
        break;
    }
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (options_.minimizeBox ? WS_MINIMIZEBOX : 0) |
           (options_.maximizeBox ? WS_MAXIMIZEBOX : 0);
}

void Form::SetBorder(Border b, bool minimizeBox, bool maximizeBox)
{
    // Read before the frame changes, because a new frame can alter the client area and, through
    // WM_SIZE, bounds_. The last step restores this size.
    int w = ClientWidth(), h = ClientHeight();
    options_.border = b;
    options_.minimizeBox = minimizeBox;
    options_.maximizeBox = maximizeBox;
    if (!hwnd_) return;
    // StyleFor() knows nothing of the window's current state, so the visible and disabled bits are
    // carried over; without them the style would contradict what is on the screen.
    DWORD style = (GetWindowLongW(hwnd_, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) | StyleFor(b) | WS_CLIPCHILDREN;
    DWORD ex = GetWindowLongW(hwnd_, GWL_EXSTYLE) & ~static_cast<DWORD>(WS_EX_DLGMODALFRAME);
    if (b == Border::Dialog) ex |= WS_EX_DLGMODALFRAME;
    SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(style));
    SetWindowLongW(hwnd_, GWL_EXSTYLE, static_cast<LONG>(ex));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetClientSize(w, h);
}

void Form::SetClientSize(int width, int height)
{
    if (!hwnd_) {
        bounds_ = RECT{0, 0, width, height};
        return;
    }
    // Grows the client rectangle by the frame. If the frame takes 8 pixels at the left, right and
    // bottom and 31 at the top, 300 x 200 becomes (-8, -31, 308, 208), an outer size of 316 x 239.
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    SetOuterSize(r.right - r.left, r.bottom - r.top);
}

SIZE Form::OuterSize() const
{
    RECT r{};
    if (hwnd_) GetWindowRect(hwnd_, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void Form::SetOuterSize(int width, int height)
{
    if (!hwnd_) return;
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read back rather than computed, since the system may limit the size asked for.
    RECT rc;
    GetClientRect(hwnd_, &rc);
    bounds_ = rc;
    RealignChildren();
}

POINT Form::Position() const
{
    RECT r{};
    if (hwnd_) GetWindowRect(hwnd_, &r);
    return POINT{r.left, r.top};
}

void Form::SetPosition(int x, int y)
{
    if (hwnd_) SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CenterOnScreen()
{
    SIZE s = OuterSize();
    SetPosition((Screen().Width() - s.cx) / 2, (Screen().Height() - s.cy) / 2);
}

void Form::SetAlwaysOnTop(bool v)
{
    onTop_ = v;
    if (hwnd_)
        SetWindowPos(hwnd_, v ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::SetIcon(HICON icon)
{
    if (!hwnd_) return;
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void Form::BringToFront()
{
    if (!hwnd_) return;
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    SetWindowPos(hwnd_, onTop_ ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd_);
}

void Form::VisibleChanged()
{
    if (!Visible()) {
        Control::VisibleChanged();
        if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
        if (OnHide) OnHide(*this);
        return;
    }
    if (OnShow) OnShow(*this);  // before the window appears, so the first paint shows its work
    if (hwnd_) {
        ShowWindow(hwnd_, SW_SHOW);
        if (onTop_) SetAlwaysOnTop(true);
        // Paints now instead of waiting for the message queue to run empty.
        UpdateWindow(hwnd_);
    }
}

AccRole Form::AccessibleRole() const { return options_.border == Border::Dialog ? AccRole::Dialog : AccRole::Client; }

bool Form::QueryClose()
{
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(*this, canClose);
    return canClose;
}

void Form::Close()
{
    // A modal form asks neither OnCloseQuery nor OnClose; setting the result is enough to end the
    // loop in ShowModal().
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!QueryClose()) return;
    // This is only the default: OnClose may replace it, and None keeps the form open. Neither of
    // the other actions deletes the object.
    CloseAction action = App().MainForm() == this ? CloseAction::Free : CloseAction::Hide;
    if (OnClose) OnClose(*this, action);
    if (action == CloseAction::None) return;
    Hide();
    if (action == CloseAction::Free && App().MainForm() == this) App().Terminate(0);
}

int Form::ShowModal()
{
    if (!hwnd_ || modal_) return mrNone;
    HWND before = GetActiveWindow();
    // A window holding the mouse capture would go on receiving mouse input after being disabled.
    if (GetCapture()) ReleaseCapture();
    DisabledWindows disabled{hwnd_, {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabled));
    modal_ = true;
    // Reset before Show(), so a result set by an OnShow handler counts and ends the loop before it
    // fetches a message.
    modalResult_ = mrNone;
    // A dialog opens at the scale of the monitor it opens on, its centre kept in place.
    if (const int dpi = DpiOfWindow(hwnd_); dpi != layoutDpi_) {
        const POINT at = Position();
        const SIZE before = OuterSize();
        ScaleToDpi(dpi);
        const SIZE after = OuterSize();
        // A form at x = 100 that grows from 300 to 450 wide moves to 100 - 150 / 2 = 25, so its
        // centre stays at 250.
        SetPosition(at.x - (after.cx - before.cx) / 2, at.y - (after.cy - before.cy) / 2);
    }
    Show();
    SetActiveWindow(hwnd_);
    MSG m;
    while (modalResult_ == mrNone && hwnd_) {
        BOOL got;
        {
            // The scope covers the wait alone, so the handlers run by DispatchMessageW are outside
            // it.
            AwaitingInput waiting;
            got = GetMessageW(&m, nullptr, 0, 0);
        }
        if (got == 0) {
            PostQuitMessage(static_cast<int>(m.wParam));  // for the loop outside
            modalResult_ = mrCancel;
            break;
        }
        // A failed fetch leaves the result at mrNone, which is returned as mrCancel.
        if (got < 0) break;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    // Others are enabled before this one hides, so the activation goes back to one of them.
    for (HWND w : disabled.list)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    modal_ = false;
    if (hwnd_) Hide();
    if (before && IsWindow(before)) SetActiveWindow(before);
    int r = modalResult_;
    return r == mrNone ? mrCancel : r;
}

void Form::SetActiveControl(WinControl* c)
{
    if (c == active_) return;
    WinControl* old = active_;
    // Changed before the handlers run, so DoExit() already sees the new control. If DoExit()
    // activates yet another one, the test below skips DoEnter() for this one.
    active_ = c;
    if (old) old->DoExit();
    if (c && active_ == c) c->DoEnter();
    if (c && !c->Focused()) c->SetFocus();
}

void Form::SelectNext(WinControl* current, bool forward)
{
    std::vector<WinControl*> stops;
    CollectTabStops(*this, stops);
    if (stops.empty()) return;
    auto it = std::find(stops.begin(), stops.end(), current);
    size_t n = stops.size(), i;
    // A control that is not in the list starts at the first or last stop. Stepping back adds n - 1
    // to keep the unsigned index from going below zero: with 4 stops, back from 0 gives (0 + 3) %
    // 4 = 3.
    if (it == stops.end())
        i = forward ? 0 : n - 1;
    else
        i = (static_cast<size_t>(it - stops.begin()) + (forward ? 1 : n - 1)) % n;
    stops[i]->SetFocus();
}

void Form::ScaleBy(int m, int d)
{
    if (m == d || d == 0) return;
    const int w = ScaleCoordinate(ClientWidth(), m, d), h = ScaleCoordinate(ClientHeight(), m, d);
    // Loops over a copy, so a change to the child list during scaling cannot invalidate the
    // iteration.
    for (Control* c : std::vector<Control*>(Children())) c->ChangeScale(m, d);
    Font().SetHeight(ScaledFontHeight(Font().Height(), m, d));
    SetClientSize(w, h);
}

void Form::ScaleToDpi(int dpi)
{
    if (dpi <= 0 || dpi == layoutDpi_) return;
    // A form taken from 96 to 144 and then to 120 is scaled by 144/96 and then by 120/144. The new
    // DPI is stored before the event, so its handler reads the value reached.
    ScaleBy(dpi, layoutDpi_);
    layoutDpi_ = dpi;
    if (OnDpiChanged) OnDpiChanged(*this);
}

LRESULT Form::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT answer = 0; AnswerInputQuery(hwnd_, msg, wParam, answer)) return answer;
    switch (msg) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_SIZE:
        // Minimising reports an empty client area, which would squeeze aligned children to
        // nothing.
        if (wParam != SIZE_MINIMIZED) {
            bounds_ = RECT{0, 0, LOWORD(lParam), HIWORD(lParam)};
            RealignChildren();
        }
        return 0;
    case WM_DPICHANGED:
        // The window takes the rectangle the system suggests for the new scale.
        if (const auto* r = reinterpret_cast<const RECT*>(lParam)) {
            // Scaling sets a size of its own, so it comes first and the suggested rectangle has
            // the last word.
            ScaleToDpi(LOWORD(wParam));
            SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command itself, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && App().MainForm() == this) {
            App().Minimize();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (OnDeactivate) OnDeactivate(*this);
            return 0;
        }
        if (HIWORD(wParam))  // minimised
            break;
        if (active_ && active_->CanFocus()) {
            active_->SetFocus();
        } else {
            ::SetFocus(hwnd_);
            // The form takes the focus first, so it keeps the keyboard when there is no tab stop;
            // a null current control selects the first stop.
            SelectNext(nullptr, true);
        }
        if (OnActivate) OnActivate(*this);
        return 0;
    default:
        break;
    }
    return WinControl::OnMessage(msg, wParam, lParam);
}

}  // namespace ui
