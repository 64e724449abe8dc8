#include "platform/Control.h"

#include "platform/Accessible.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/ShortcutKeys.h"

#include <windowsx.h>
#include <commctrl.h>

#include <algorithm>
#include <unordered_map>

namespace ui {

namespace {

const wchar_t kPlainClass[] = L"ParvelControl";
// Each window's control, kept here rather than in a window property: under Wine every
// property lookup is a round trip to the window server, and this one is made for most
// messages a parent routes to its children.
thread_local std::unordered_map<HWND, WinControl*> objects;
// The control whose window is being made: messages that arrive before CreateWindowEx returns.
thread_local WinControl* creating = nullptr;

BOOL CALLBACK FirstIconGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    auto* icon = reinterpret_cast<HICON*>(found);
    *icon = LoadIconW(GetModuleHandleW(nullptr), name);
    return *icon == nullptr;  // stop at the first one that loads
}

}  // namespace

HICON ProgramIcon()
{
    // As the shell does: the program's icon is its first icon group.
    static HICON icon = [] {
        HICON found = nullptr;
        EnumResourceNamesW(GetModuleHandleW(nullptr), RT_GROUP_ICON, FirstIconGroup, reinterpret_cast<LONG_PTR>(&found));
        return found;
    }();
    return icon;
}

namespace {

bool RegisterPlainClass(const wchar_t* name, WNDPROC proc)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc))
        return true;
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = ProgramIcon();
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

ShiftState CurrentShiftState()
{
    ShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
    return s;
}

// ---- Control ----

Control::Control(WinControl* parent)
{
    font_.OnChange = [this] {
        if (!inheriting_) parentFont_ = false;
        FontChanged();
    };
    if (parent)
        SetParent(parent);
}

Control::~Control()
{
    if (parent_) {
        if (Form* f = ParentForm(); f && f->tooltip_ && !IsWindowed()) {
            TOOLINFOW ti{};
            ti.cbSize = TTTOOLINFOW_V2_SIZE;
            ti.hwnd = parent_->Handle();
            ti.uId = reinterpret_cast<UINT_PTR>(this);
            SendMessageW(f->tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        }
        if (!IsWindowed())
            Invalidate();
        parent_->ChildRemoved(this);
    }
}

void Control::SetParent(WinControl* parent)
{
    if (parent == parent_)
        return;
    if (parent_) {
        Invalidate();
        parent_->ChildRemoved(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (parentFont_) ParentFontChanged();
        if (parentColor_) ParentColorChanged();
        Invalidate();
        UpdateHintTool();
    }
}

Form* Control::ParentForm() const
{
    const Control* c = this;
    while (c->parent_)
        c = c->parent_;
    return dynamic_cast<Form*>(const_cast<Control*>(c));
}

void Control::SetBounds(int left, int top, int width, int height)
{
    RECT r{left, top, left + std::max(width, 0), top + std::max(height, 0)};
    if (EqualRect(&r, &bounds_))
        return;
    if (!IsWindowed())
        Invalidate();
    bounds_ = r;
    BoundsChanged();
    if (!IsWindowed())
        Invalidate();
    UpdateHintTool();
}

void Control::SetAlign(Align a)
{
    align_ = a;
    if (parent_)
        parent_->RealignChildren();
}

void Control::SetVisible(bool v)
{
    if (v == visible_)
        return;
    if (!v) Invalidate();
    visible_ = v;
    VisibleChanged();
    UpdateHintTool();
    NotifyAccessible(*this, v ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE);
}

void Control::VisibleChanged()
{
    Invalidate();
    if (!visible_ && parent_) {
        if (parent_->hot_ == this) parent_->SetHot(nullptr);
        if (parent_->captured_ == this) {
            parent_->captured_ = nullptr;
            ReleaseCapture();
        }
    }
}

bool Control::Showing() const
{
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_)
            return false;
    return true;
}

void Control::SetEnabled(bool e)
{
    if (e == enabled_)
        return;
    enabled_ = e;
    EnabledChanged();
    NotifyAccessible(*this, EVENT_OBJECT_STATECHANGE);
}

void Control::SetParentFont(bool v)
{
    parentFont_ = v;
    if (v) ParentFontChanged();
}

void Control::ParentFontChanged()
{
    if (!parent_ || !parentFont_)
        return;
    inheriting_ = true;
    font_ = parent_->font_;
    inheriting_ = false;
}

void Control::SetColor(Color c)
{
    parentColor_ = false;
    if (c == color_)
        return;
    color_ = c;
    ColorChanged();
}

void Control::SetParentColor(bool v)
{
    parentColor_ = v;
    if (v) ParentColorChanged();
}

void Control::ParentColorChanged()
{
    if (!parent_ || !parentColor_ || parent_->color_ == color_)
        return;
    color_ = parent_->color_;
    ColorChanged();
}

void Control::SetHint(const std::string& hint)
{
    if (hint == hint_)
        return;
    hint_ = hint;
    UpdateHintTool();
}

bool Control::ShowHint() const
{
    if (parentShowHint_ && parent_)
        return parent_->ShowHint();
    return showHint_;
}

void Control::SetShowHint(bool v)
{
    showHint_ = v;
    parentShowHint_ = false;
    UpdateHintTool();
}

void Control::SetParentShowHint(bool v)
{
    parentShowHint_ = v;
    UpdateHintTool();
}

void Control::UpdateHintTool()
{
    // Windowless controls are tools over their parent's window; windowed ones over their own.
    Form* f = ParentForm();
    if (!f || !parent_ || !parent_->Handle())
        return;
    auto* self = IsWindowed() ? static_cast<WinControl*>(this) : nullptr;
    if (self && !self->Handle())
        return;
    HWND tip = f->HintWindow();
    if (!tip)
        return;
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    if (self) {
        ti.hwnd = parent_->Handle();
        ti.uId = reinterpret_cast<UINT_PTR>(self->Handle());
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    } else {
        ti.hwnd = parent_->Handle();
        ti.uId = reinterpret_cast<UINT_PTR>(this);
        ti.uFlags = TTF_SUBCLASS;
        ti.rect = bounds_;
    }
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    if (!visible_ || hint_.empty() || !ShowHint())
        return;
    std::wstring text = Widen(hint_);
    ti.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Control::SetText(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    TextChanged();
    NotifyAccessibleText(*this);
}

namespace {

// A window that is not on the screen is painted whole when it is shown, so marking a part
// of it for painting only costs a call to the window server: the controls' settings while
// the windows are made would otherwise cost hundreds.
bool OnScreen(HWND hwnd)
{
    return hwnd && IsWindowVisible(hwnd);
}

}  // namespace

void Control::Invalidate()
{
    if (parent_ && visible_ && OnScreen(parent_->Handle()))
        InvalidateRect(parent_->Handle(), &bounds_, FALSE);
}

void Control::Repaint()
{
    if (!parent_ || !OnScreen(parent_->Handle()))
        return;
    Invalidate();
    UpdateWindow(parent_->Handle());
}

void Control::ChangeScale(int m, int d)
{
    const ScaledBounds b = ScaleBounds(Left(), Top(), Width(), Height(), m, d);
    SetBounds(b.Left, b.Top, b.Width, b.Height);
    if (!parentFont_) {
        inheriting_ = true;  // scaling keeps the font its own
        font_.SetHeight(ScaledFontHeight(font_.Height(), m, d));
        inheriting_ = false;
    }
}

HPALETTE Control::FormPalette() const
{
    Form* form = ParentForm();
    return form ? form->GetPalette() : nullptr;
}

void Control::Click() { if (OnClick) OnClick(*this); }
void Control::DblClick() { if (OnDblClick) OnDblClick(*this); }

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y)
{
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y)
{
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void Control::MouseMove(ShiftState shift, int x, int y)
{
    if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void Control::HandleMouseDown(MouseButton button, ShiftState shift, int x, int y, bool dbl)
{
    if (dbl) {
        shift |= ssDouble;
        if (button == MouseButton::Left) DblClick();
    }
    if (button == MouseButton::Left && !dbl)
        clicked_ = true;
    MouseDown(button, shift, x, y);
}

void Control::HandleMouseUp(MouseButton button, ShiftState shift, int x, int y)
{
    bool click = button == MouseButton::Left && clicked_;
    if (button == MouseButton::Left)
        clicked_ = false;
    // The click first, then the mouse-up, so a handler that closes the window comes last.
    POINT p{x, y};
    RECT r = ClientRect();
    if (click && PtInRect(&r, p) && enabled_)
        Click();
    MouseUp(button, shift, x, y);
}

// ---- GraphicControl ----

GraphicControl::GraphicControl(WinControl* parent) : Control(parent) {}

void GraphicControl::PaintTo(HDC dc, int x, int y)
{
    int saved = SaveDC(dc);
    POINT org;
    GetViewportOrgEx(dc, &org);
    SetViewportOrgEx(dc, org.x + x, org.y + y, nullptr);
    IntersectClipRect(dc, 0, 0, Width(), Height());
    canvas_.Attach(dc);
    canvas_.Font() = Font();
    Paint();
    canvas_.Detach();
    RestoreDC(dc, saved);
}

void GraphicControl::RepaintOpaque()
{
    WinControl* host = Parent();
    if (!host || !host->Handle() || !Showing())
        return;
    HWND wnd = host->Handle();
    // Controls later in the list are drawn over this one.
    const std::vector<Control*>& siblings = host->Children();
    auto self = std::find(siblings.begin(), siblings.end(), this);
    const bool covered = std::any_of(self == siblings.end() ? self : self + 1, siblings.end(), [this](Control* c) {
        RECT r = c->BoundsRect(), both;
        return !c->IsWindowed() && c->Visible() && IntersectRect(&both, &r, &bounds_);
    });
    if (covered || !IsWindowVisible(wnd)) {
        Repaint();
        return;
    }
    WindowDc dc(wnd);
    if (!dc.Get()) {
        Repaint();
        return;
    }
    PaletteGuard pal(dc.Get(), FormPalette(), true);
    BackBuffer buf(dc.Get(), Width(), Height());
    if (buf.Ok()) {
        PaintTo(buf.Dc(), 0, 0);
        buf.CopyTo(dc.Get(), Left(), Top());
    } else {
        PaintTo(dc.Get(), Left(), Top());
    }
}

// ---- WinControl ----

WinControl::WinControl(WinControl* parent) : Control(parent) {}

WinControl::~WinControl()
{
    captured_ = hot_ = nullptr;
    if (Form* f = ParentForm(); f && f != this && f->active_ == this)
        f->active_ = nullptr;
    // Owned children go first (each takes itself out of children_); the others are left behind.
    while (!owned_.empty()) {
        auto last = std::move(owned_.back());
        owned_.pop_back();
        last.reset();
    }
    for (Control* c : children_)
        c->parent_ = nullptr;
    children_.clear();
    DestroyHandle();
}

WinControl* WinControl::FromHandle(HWND hwnd)
{
    const auto found = hwnd ? objects.find(hwnd) : objects.end();
    return found == objects.end() ? nullptr : found->second;
}

void WinControl::ChildRemoved(Control* c)
{
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
    if (hot_ == c) hot_ = nullptr;
    if (captured_ == c) {
        captured_ = nullptr;
        if (GetCapture() == hwnd_) ReleaseCapture();
    }
    // An owned child destroyed from outside must not be deleted twice.
    for (auto& o : owned_)
        if (o.get() == c) o.release();
    owned_.erase(std::remove(owned_.begin(), owned_.end(), nullptr), owned_.end());
    c->parent_ = nullptr;
}

void WinControl::SetParent(WinControl* parent)
{
    Control::SetParent(parent);
    if (hwnd_ && parent && parent->hwnd_)
        ::SetParent(hwnd_, parent->hwnd_);
}

void WinControl::BringToFront(Control& child)
{
    auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) return;
    children_.erase(it);
    children_.push_back(&child);
    child.Invalidate();
}

void WinControl::SendToBack(Control& child)
{
    auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) return;
    children_.erase(it);
    children_.insert(children_.begin(), &child);
    child.Invalidate();
}

Control* WinControl::ControlAt(POINT p, bool allowDisabled) const
{
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* c = *it;
        if (c->IsWindowed() || !c->Visible() || (!allowDisabled && !c->Enabled()))
            continue;
        RECT r = c->BoundsRect();
        if (PtInRect(&r, p))
            return c;
    }
    return nullptr;
}

bool WinControl::Focused() const
{
    HWND f = GetFocus();
    return hwnd_ && (f == hwnd_ || IsChild(hwnd_, f));
}

bool WinControl::CanFocus() const
{
    return hwnd_ && IsWindowVisible(hwnd_) && IsWindowEnabled(hwnd_);
}

void WinControl::SetFocus()
{
    if (hwnd_) ::SetFocus(hwnd_);
}

std::string WinControl::Text() const
{
    if (!hwnd_)
        return text_;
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
    if (changed)
        NotifyAccessibleText(*this);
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
    for (Control* c : std::vector<Control*>(children_))
        c->ChangeScale(m, d);
}

bool WinControl::CreateHandle(const CreateSpec& creation, HWND owner)
{
    const wchar_t* cls = creation.className ? creation.className : kPlainClass;
    if (creation.ownClass && !RegisterPlainClass(cls, WindowProc))
        return false;
    stock_ = !creation.ownClass;
    HWND parentWnd = parent_ ? parent_->hwnd_ : owner;
    DWORD style = creation.style;
    if (parent_)
        style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_ && parent_) style |= WS_VISIBLE;
    if (!Enabled()) style |= WS_DISABLED;
    WinControl* outer = creating;
    creating = this;
    std::wstring text = Widen(text_);
    HWND h = CreateWindowExW(creation.exStyle, cls, text.c_str(), style, Left(), Top(), Width(), Height(), parentWnd,
                             nullptr, GetModuleHandleW(nullptr), creation.ownClass ? this : nullptr);
    creating = outer;
    if (!h)
        return false;
    if (stock_) {
        hwnd_ = h;
        objects[h] = this;
        // Subclassed by its window procedure: the common controls' subclass chain costs
        // a window-property lookup per message, a window-server round trip under Wine.
        stockProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WinControl::StockProc)));
    }
    ApplyWindowFont();
    UpdateHintTool();
    return true;
}

void WinControl::DestroyHandle()
{
    if (hwnd_) {
        HWND h = hwnd_;
        DestroyWindow(h);  // WM_NCDESTROY forgets the handle
        hwnd_ = nullptr;
    }
}

void WinControl::SetStyleBit(int index, DWORD bit, bool on)
{
    if (!hwnd_)
        return;
    auto style = static_cast<DWORD>(GetWindowLongW(hwnd_, index));
    style = on ? (style | bit) : (style & ~bit);
    SetWindowLongW(hwnd_, index, static_cast<LONG>(style));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CALLBACK WinControl::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WinControl* self = nullptr;
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        self = static_cast<WinControl*>(cs->lpCreateParams);
        if (self) {
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            objects[hwnd] = self;
        }
    } else {
        self = reinterpret_cast<WinControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        LRESULT r = self->SafeMessage(msg, wParam, lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        objects.erase(hwnd);
        self->hwnd_ = nullptr;
        return r;
    }
    return self->SafeMessage(msg, wParam, lParam);
}

LRESULT CALLBACK WinControl::StockProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WinControl* self = FromHandle(hwnd);
    if (!self || !self->stockProc_)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        const WNDPROC stock = self->stockProc_;
        objects.erase(hwnd);
        self->hwnd_ = nullptr;
        return CallWindowProcW(stock, hwnd, msg, wParam, lParam);
    }
    return self->SafeMessage(msg, wParam, lParam);
}

LRESULT WinControl::SafeMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND h = hwnd_;
    try {
        return OnMessage(msg, wParam, lParam);
    } catch (...) {
        // A handler failed; the window system must not see the exception.
        return stock_ ? CallWindowProcW(stockProc_, h, msg, wParam, lParam) : DefWindowProcW(h, msg, wParam, lParam);
    }
}

LRESULT WinControl::DefaultMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return stock_ ? CallWindowProcW(stockProc_, hwnd_, msg, wParam, lParam)
                  : DefWindowProcW(hwnd_, msg, wParam, lParam);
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
    for (Control* child : std::vector<Control*>(children_)) {
        auto* g = dynamic_cast<GraphicControl*>(child);
        if (!g || !g->Visible())
            continue;
        RECT r = g->BoundsRect(), both;
        if (!IntersectRect(&both, &r, &clip))
            continue;
        g->PaintTo(dc, r.left, r.top);
    }
}

void WinControl::SetHot(Control* c)
{
    if (c == hot_)
        return;
    Control* old = hot_;
    hot_ = c;
    if (old) old->MouseLeave();
    if (c && hot_ == c) c->MouseEnter();
}

LRESULT WinControl::HostMouse(UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ShiftState shift = 0;
    if (wParam & MK_SHIFT) shift |= ssShift;
    if (wParam & MK_CONTROL) shift |= ssCtrl;
    if (wParam & MK_LBUTTON) shift |= ssLeft;
    if (wParam & MK_RBUTTON) shift |= ssRight;
    if (wParam & MK_MBUTTON) shift |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;

    Control* under = ControlAt(p);
    if (msg == WM_MOUSEMOVE) {
        SetHot(under);
        if (!tracking_) {
            TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd_, 0};
            tracking_ = TrackMouseEvent(&t) != 0;
        }
    }
    Control* target = captured_ ? captured_ : under;
    if (target && !target->DoubleClicks()) {
        // A control without double clicks sees a second quick press as a press.
        if (msg == WM_LBUTTONDBLCLK) msg = WM_LBUTTONDOWN;
        else if (msg == WM_RBUTTONDBLCLK) msg = WM_RBUTTONDOWN;
        else if (msg == WM_MBUTTONDBLCLK) msg = WM_MBUTTONDOWN;
    }
    Control& who = target ? *target : static_cast<Control&>(*this);
    int x = p.x - (target ? target->Left() : 0), y = p.y - (target ? target->Top() : 0);

    MouseButton button = MouseButton::Left;
    switch (msg) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: button = MouseButton::Right; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: button = MouseButton::Middle; break;
    default: break;
    }
    switch (msg) {
    case WM_MOUSEMOVE:
        who.MouseMove(shift, x, y);
        break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
        if (target) {
            // The left button holds the mouse for the control until it goes up.
            captured_ = target;
            SetCapture(hwnd_);
        }
        who.HandleMouseDown(button, shift, x, y, msg == WM_LBUTTONDBLCLK);
        break;
    case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
        who.HandleMouseDown(button, shift, x, y, msg != WM_RBUTTONDOWN && msg != WM_MBUTTONDOWN);
        break;
    case WM_LBUTTONUP:
        if (captured_) {
            captured_ = nullptr;
            if (GetCapture() == hwnd_) ReleaseCapture();
        }
        who.HandleMouseUp(button, shift, x, y);
        break;
    case WM_RBUTTONUP: case WM_MBUTTONUP:
        who.HandleMouseUp(button, shift, x, y);
        break;
    default:
        break;
    }
    return 0;
}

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

LRESULT WinControl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Screen readers ask for the window's object; registered messages carry their actions.
    if (msg == WM_GETOBJECT || msg >= 0xC000) {
        LRESULT result = 0;
        if (HandleAccessibleMessage(*this, msg, wParam, lParam, result))
            return result;
    }
    switch (msg) {
    case WM_ERASEBKGND:
        if (stock_) break;
        return 1;
    case WM_PAINT: {
        if (stock_) break;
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
    case WM_PRINTCLIENT: {
        if (stock_) break;
        RECT rc = ClientRect();
        PaintClient(reinterpret_cast<HDC>(wParam), rc);
        return 0;
    }
    case WM_SETCURSOR: {
        if (reinterpret_cast<HWND>(wParam) != hwnd_ || LOWORD(lParam) != HTCLIENT)
            break;
        int number = Screen().Cursor();
        if (number == cursors::Default) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(hwnd_, &p);
            Control* c = stock_ ? nullptr : ControlAt(p, true);
            number = c ? c->Cursor() : Cursor();
        }
        if (number == cursors::Default && stock_)
            break;  // the control's own cursor (the I-beam of an edit)
        ::SetCursor(Screen().CursorHandle(number == cursors::Default ? cursors::Arrow : number));
        return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
        if (!stock_)
            return HostMouse(msg, wParam, lParam);
        {
            LRESULT r = DefaultMessage(msg, wParam, lParam);
            if (hwnd_) {
                lParam = MAKELPARAM(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
                // Stock controls: the events after the control's own handling.
                ShiftState s = CurrentShiftState();
                int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
                MouseButton b = (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK)
                                    ? MouseButton::Right
                                    : (msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP || msg == WM_MBUTTONDBLCLK)
                                          ? MouseButton::Middle
                                          : MouseButton::Left;
                if (msg == WM_MOUSEMOVE) MouseMove(s, x, y);
                else if (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP) HandleMouseUp(b, s, x, y);
                else HandleMouseDown(b, s, x, y, msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK);
            }
            return r;
        }
    case WM_MOUSELEAVE:
        tracking_ = false;
        if (!captured_) SetHot(nullptr);
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd_) captured_ = nullptr;
        break;
    case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_CHAR:
        if (HandleKeyMessage(msg, wParam))
            return 0;
        break;
    case WM_SYSCHAR:
        // Alt+letter serves the program's own keys; without a menu the system would only beep.
        if (wParam != VK_SPACE) return 0;
        break;
    case WM_SETFOCUS:
        if (Form* f = ParentForm(); f && f != this) f->SetActiveControl(this);
        break;
    case WM_CONTEXTMENU:
        if (GetPopupMenu()) {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (p.x == -1 && p.y == -1) {
                p = POINT{0, 0};
                ClientToScreen(hwnd_, &p);
            }
            GetPopupMenu()->Popup(p.x, p.y, hwnd_);
            return 0;
        }
        break;
    case WM_COMMAND: case WM_NOTIFY: case WM_DRAWITEM: case WM_MEASUREITEM:
    case WM_CTLCOLOREDIT: case WM_CTLCOLORSTATIC: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_VSCROLL: case WM_HSCROLL: {
        HWND from = nullptr;
        if (msg == WM_NOTIFY) from = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
        else if (msg == WM_DRAWITEM) from = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
        else if (msg != WM_MEASUREITEM) from = reinterpret_cast<HWND>(lParam);
        WinControl* child = FromHandle(from);
        if (!child && from) {
            // The edit part of a combo box reports to the combo box.
            child = FromHandle(GetParent(from));
            if (child == this) child = nullptr;
        }
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            child = creating ? creating : FromHandle(GetDlgItem(hwnd_, static_cast<int>(mis->CtlID)));
        }
        LRESULT result = 0;
        if (child && child != this) {
            if (child->OnParentNotify(msg, wParam, lParam, result))
                return result;
            // Stock controls draw in their own colour and their font's colour.
            if (child->stock_ && msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC)
                return child->ColorReply(reinterpret_cast<HDC>(wParam));
        }
        break;
    }
    case WM_SIZE:
        if (!stock_) RealignChildren();
        break;
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(wParam) == hwnd_) return 0;
        [[fallthrough]];
    case WM_QUERYNEWPALETTE:
        if (HPALETTE pal = GetPalette()) {
            WindowDc dc(hwnd_);
            HPALETTE old = ::SelectPalette(dc.Get(), pal, FALSE);
            UINT n = RealizePalette(dc.Get());
            ::SelectPalette(dc.Get(), old, FALSE);
            if (n) InvalidateRect(hwnd_, nullptr, TRUE);
            return n != 0;
        }
        break;
    default:
        break;
    }
    return DefaultMessage(msg, wParam, lParam);
}

void WinControl::RealignChildren()
{
    for (Control* c : children_)
        if (c->GetAlign() == Align::Client)
            c->SetBounds(0, 0, Width(), Height());
}

void WinControl::BoundsChanged()
{
    if (hwnd_ && parent_)
        SetWindowPos(hwnd_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    RealignChildren();
}

void WinControl::VisibleChanged()
{
    Control::VisibleChanged();
    if (hwnd_ && parent_)
        ShowWindow(hwnd_, Visible() ? SW_SHOWNA : SW_HIDE);
}

void WinControl::EnabledChanged()
{
    if (hwnd_) EnableWindow(hwnd_, Enabled());
    for (Control* c : children_)
        if (!c->IsWindowed()) c->Invalidate();
    Invalidate();
}

void WinControl::ApplyWindowFont()
{
    if (!hwnd_)
        return;
    GdiPtr<HFONT> f = Font().Create();
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(f.get()), TRUE);
    hfont_ = std::move(f);  // the old font is no longer the window's
}

void WinControl::FontChanged()
{
    ApplyWindowFont();
    for (Control* c : children_)
        c->ParentFontChanged();
    Invalidate();
}

void WinControl::ColorChanged()
{
    for (Control* c : children_)
        c->ParentColorChanged();
    Invalidate();
}

}  // namespace ui
