#include "platform/WindowProc.h"

#include "platform/WinControl.h"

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
        EnumResourceNamesW(GetModuleHandleW(nullptr), RT_GROUP_ICON, FirstIconGroup,
                           reinterpret_cast<LONG_PTR>(&found));
        return found;
    }();
    return icon;
}

namespace {

bool RegisterPlainClass(const wchar_t* name, WNDPROC proc)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc)) return true;
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = ProgramIcon();
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

WinControl* WinControl::FromHandle(HWND hwnd)
{
    const auto found = hwnd ? objects.find(hwnd) : objects.end();
    return found == objects.end() ? nullptr : found->second;
}

bool WinControl::CreateHandle(const CreateSpec& creation, HWND owner)
{
    const wchar_t* cls = creation.className ? creation.className : kPlainClass;
    if (creation.ownClass && !RegisterPlainClass(cls, WindowProc)) return false;
    stock_ = !creation.ownClass;
    HWND parentWnd = parent_ ? parent_->hwnd_ : owner;
    DWORD style = creation.style;
    if (parent_) style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_ && parent_) style |= WS_VISIBLE;
    if (!Enabled()) style |= WS_DISABLED;
    WinControl* outer = creating;
    creating = this;
    std::wstring text = Widen(text_);
    HWND h = CreateWindowExW(creation.exStyle, cls, text.c_str(), style, Left(), Top(), Width(), Height(), parentWnd,
                             nullptr, GetModuleHandleW(nullptr), creation.ownClass ? this : nullptr);
    creating = outer;
    if (!h) return false;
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
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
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
    if (!self || !self->stockProc_) return DefWindowProcW(hwnd, msg, wParam, lParam);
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

WinControl* ControlBeingCreated() { return creating; }

}  // namespace ui
