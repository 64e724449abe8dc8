#include "platform/WinControl.h"

#include "platform/Accessible.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/KeyRoute.h"
#include "platform/WindowProc.h"

#include <windowsx.h>
#include <commctrl.h>

#include <algorithm>

namespace ui {

// ---- WinControl ----

WinControl::WinControl(WinControl* parent) : Control(parent) {}

WinControl::~WinControl()
{
    host_.WindowGoes();
    if (Form* f = ParentForm(); f && f != this) f->ControlDestroyed(*this);
    // Owned children go first (each takes itself out of the children); the others are left behind.
    while (!owned_.empty()) {
        auto last = std::move(owned_.back());
        owned_.pop_back();
        last.reset();
    }
    host_.Clear();
    DestroyHandle();
}

void WinControl::RemoveChild(Control& child)
{
    host_.Remove(child);
    // An owned child destroyed from outside must not be deleted twice.
    for (auto& o : owned_)
        if (o.get() == &child) o.release();
    owned_.erase(std::remove(owned_.begin(), owned_.end(), nullptr), owned_.end());
}

void WinControl::SetParent(WinControl* parent)
{
    Control::SetParent(parent);
    if (hwnd_ && parent && parent->hwnd_) ::SetParent(hwnd_, parent->hwnd_);
}
bool WinControl::Focused() const
{
    HWND f = GetFocus();
    return hwnd_ && (f == hwnd_ || IsChild(hwnd_, f));
}

bool WinControl::CanFocus() const { return hwnd_ && IsWindowVisible(hwnd_) && IsWindowEnabled(hwnd_); }

void WinControl::SetFocus()
{
    if (hwnd_) ::SetFocus(hwnd_);
}

std::string WinControl::Text() const
{
    if (!hwnd_) return text_;
    int n = GetWindowTextLengthW(hwnd_);
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    n = GetWindowTextW(hwnd_, w.data(), n + 1);
    w.resize(static_cast<size_t>(n));
    return Narrow(w);
}

void WinControl::SetText(const std::string& text)
{
    text_ = text;
    bool changed = !hwnd_;
    if (hwnd_) {
        if (Text() != text) {
            SetWindowTextW(hwnd_, Widen(text).c_str());
            changed = true;
        }
    }
    TextChanged();
    if (changed) NotifyAccessibleText(*this);
}

void WinControl::Invalidate()
{
    if (OnScreen(hwnd_)) InvalidateRect(hwnd_, nullptr, FALSE);
}

void WinControl::Repaint()
{
    if (OnScreen(hwnd_)) {
        InvalidateRect(hwnd_, nullptr, FALSE);
        UpdateWindow(hwnd_);
    }
}

void WinControl::ChangeScale(int m, int d)
{
    Control::ChangeScale(m, d);
    for (Control* c : std::vector<Control*>(Children())) c->ChangeScale(m, d);
}
void WinControl::SetStyleBit(int index, DWORD bit, bool on)
{
    if (!hwnd_) return;
    auto style = static_cast<DWORD>(GetWindowLongW(hwnd_, index));
    style = on ? (style | bit) : (style & ~bit);
    SetWindowLongW(hwnd_, index, static_cast<LONG>(style));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
bool WinControl::OnParentNotify(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT WinControl::ColorReply(HDC dc)
{
    COLORREF bk = ToRgb(GetColor());
    if (!colorBrush_ || colorBrushColor_ != GetColor()) {
        colorBrush_.reset(CreateSolidBrush(bk));
        colorBrushColor_ = GetColor();
    }
    SetTextColor(dc, ToRgb(Enabled() ? Font().GetColor() : colors::GrayText));
    SetBkColor(dc, bk);
    return reinterpret_cast<LRESULT>(colorBrush_.get());
}

void WinControl::PaintBackground(ui::Canvas& canvas, const RECT& clip)
{
    canvas.Brush().SetStyle(BrushStyle::Solid);
    canvas.Brush().SetColor(GetColor());
    canvas.FillRect(clip);
}

void WinControl::PaintClient(HDC dc, const RECT& clip)
{
    {
        ui::Canvas c(dc);
        PaintBackground(c, clip);
    }
    host_.Paint(dc, clip);
}

bool WinControl::HandleKeyMessage(UINT msg, WPARAM wParam) { return RouteKey(*this, msg, wParam); }
LRESULT WinControl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Screen readers ask for the window's object; registered messages carry their actions.
    if ((msg == WM_GETOBJECT || msg >= 0xC000) && HandleAccessibleMessage(*this, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT:
        if (!stock_) return OnPaintMessage(msg, wParam);
        break;
    case WM_SETCURSOR:
        if (OnSetCursor(wParam, lParam)) return TRUE;
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return OnMouseMessage(msg, wParam, lParam);
    case WM_MOUSELEAVE:
        host_.MouseLeft();
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd_) host_.CaptureLost();
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
        if (HandleKeyMessage(msg, wParam)) return 0;
        break;
    case WM_SYSCHAR:
        // Alt+letter serves the program's own keys; without a menu the system would only beep.
        if (wParam != VK_SPACE) return 0;
        break;
    case WM_SETFOCUS:
        if (Form* f = ParentForm(); f && f != this) f->SetActiveControl(this);
        break;
    case WM_CONTEXTMENU:
        if (OnContextMenu(lParam)) return 0;
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (OnChildMessage(msg, wParam, lParam, result)) return result;
        break;
    case WM_SIZE:
        if (!stock_) OnSize();
        break;
    case WM_PALETTECHANGED:
    case WM_QUERYNEWPALETTE:
        if (OnPaletteMessage(msg, wParam, result)) return result;
        break;
    default:
        break;
    }
    return DefaultMessage(msg, wParam, lParam);
}

LRESULT WinControl::OnPaintMessage(UINT msg, WPARAM wParam)
{
    if (msg == WM_ERASEBKGND) return 1;  // WM_PAINT covers every pixel through its back buffer
    if (msg == WM_PRINTCLIENT) {
        RECT rc = ClientRect();
        PaintClient(reinterpret_cast<HDC>(wParam), rc);
        return 0;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT rc = ps.rcPaint;
    if (!IsRectEmpty(&rc)) {
        PaletteGuard pal(dc, ParentForm() ? ParentForm()->GetPalette() : nullptr, true);
        BackBuffer buf(dc, rc.right - rc.left, rc.bottom - rc.top);
        if (buf.Ok()) {
            SetViewportOrgEx(buf.Dc(), -rc.left, -rc.top, nullptr);
            PaintClient(buf.Dc(), rc);
            SetViewportOrgEx(buf.Dc(), 0, 0, nullptr);
            buf.CopyTo(dc, rc.left, rc.top);
        } else {
            PaintClient(dc, rc);
        }
    }
    EndPaint(hwnd_, &ps);
    return 0;
}

bool WinControl::OnSetCursor(WPARAM wParam, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(wParam) != hwnd_ || LOWORD(lParam) != HTCLIENT) return false;
    int number = Screen().Cursor();
    if (number == cursors::Default) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        Control* c = stock_ ? nullptr : host_.ControlAt(p, true);
        number = c ? c->Cursor() : Cursor();
    }
    if (number == cursors::Default && stock_) return false;  // the control's own cursor (the I-beam of an edit)
    ::SetCursor(Screen().CursorHandle(number == cursors::Default ? cursors::Arrow : number));
    return true;
}

LRESULT WinControl::OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    MouseInput m;
    DecodeMouse(msg, wParam, lParam, m);
    if (!stock_) {
        host_.Mouse(m);
        return 0;
    }
    // Stock controls: the events after the control's own handling, with the keys held after
    // it (a list's own handling of a press may run until the button is up).
    LRESULT r = DefaultMessage(msg, wParam, lParam);
    if (hwnd_) {
        m.Shift = CurrentShiftState();
        HandleMouse(m);
    }
    return r;
}

bool WinControl::OnContextMenu(LPARAM lParam)
{
    if (!GetPopupMenu()) return false;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (p.x == -1 && p.y == -1) {
        p = POINT{0, 0};
        ClientToScreen(hwnd_, &p);
    }
    GetPopupMenu()->Popup(p.x, p.y, hwnd_);
    return true;
}

bool WinControl::OnChildMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND from = nullptr;
    if (msg == WM_NOTIFY)
        from = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    else if (msg == WM_DRAWITEM)
        from = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
    else if (msg != WM_MEASUREITEM)
        from = reinterpret_cast<HWND>(lParam);
    WinControl* child = FromHandle(from);
    if (!child && from) {
        // The edit part of a combo box reports to the combo box.
        child = FromHandle(GetParent(from));
        if (child == this) child = nullptr;
    }
    if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        WinControl* creating = ControlBeingCreated();
        child = creating ? creating : FromHandle(GetDlgItem(hwnd_, static_cast<int>(mis->CtlID)));
    }
    if (!child || child == this) return false;
    if (child->OnParentNotify(msg, wParam, lParam, result)) return true;
    // Stock controls draw in their own colour and their font's colour.
    if (child->stock_ && msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
        result = child->ColorReply(reinterpret_cast<HDC>(wParam));
        return true;
    }
    return false;
}

void WinControl::OnSize() { RealignChildren(); }

bool WinControl::OnPaletteMessage(UINT msg, WPARAM wParam, LRESULT& result)
{
    if (msg == WM_PALETTECHANGED && reinterpret_cast<HWND>(wParam) == hwnd_) {
        result = 0;
        return true;
    }
    HPALETTE pal = GetPalette();
    if (!pal) return false;
    WindowDc dc(hwnd_);
    HPALETTE old = ::SelectPalette(dc.Get(), pal, FALSE);
    UINT n = RealizePalette(dc.Get());
    ::SelectPalette(dc.Get(), old, FALSE);
    if (n) InvalidateRect(hwnd_, nullptr, TRUE);
    result = n != 0;
    return true;
}

void WinControl::RealignChildren()
{
    for (Control* c : Children())
        if (c->GetAlign() == Align::Client) c->SetBounds(0, 0, Width(), Height());
}

void WinControl::BoundsChanged()
{
    if (hwnd_ && parent_) SetWindowPos(hwnd_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    RealignChildren();
}

void WinControl::VisibleChanged()
{
    Control::VisibleChanged();
    if (hwnd_ && parent_) ShowWindow(hwnd_, Visible() ? SW_SHOWNA : SW_HIDE);
}

void WinControl::EnabledChanged()
{
    if (hwnd_) EnableWindow(hwnd_, Enabled());
    for (Control* c : Children())
        if (!c->IsWindowed()) c->Invalidate();
    Invalidate();
}

void WinControl::ApplyWindowFont()
{
    if (!hwnd_) return;
    GdiPtr<HFONT> f = Font().Create();
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(f.get()), TRUE);
    hfont_ = std::move(f);  // the old font is no longer the window's
}

void WinControl::FontChanged()
{
    ApplyWindowFont();
    for (Control* c : Children()) c->ParentFontChanged();
    Invalidate();
}

void WinControl::ColorChanged()
{
    for (Control* c : Children()) c->ParentColorChanged();
    Invalidate();
}

}  // namespace ui
