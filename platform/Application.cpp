#include "platform/Application.h"

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Gdi.h"
#include "platform/InputCount.h"
#include "platform/WindowProc.h"

namespace ui {

Application& App()
{
    static Application app;
    return app;
}

ScreenInfo& Screen()
{
    static ScreenInfo screen;
    return screen;
}

Application::Application() = default;

Application::~Application()
{
    if (hwnd_) DestroyWindow(hwnd_);
}

HWND Application::Handle()
{
    if (!hwnd_) {
        const wchar_t cls[] = L"ParvelApp";
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), cls, &wc)) {
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = WindowProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hIcon = ProgramIcon();
            wc.lpszClassName = cls;
            RegisterClassExW(&wc);
        }
        // A window without area: it only carries the task-bar button and owns the forms.
        hwnd_ = CreateWindowExW(0, cls, Widen(title_).c_str(),
                                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    return hwnd_;
}

void Application::SetTitle(const std::string& title)
{
    title_ = title;
    if (HWND h = Handle()) SetWindowTextW(h, Widen(title).c_str());
}

void Application::ProcessMessages()
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            terminated_ = true;
            PostQuitMessage(static_cast<int>(m.wParam));  // the main loop still has to see it
            return;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

int Application::Run(Form& mainForm)
{
    mainForm_ = &mainForm;
    if (HWND h = Handle()) ShowWindow(h, SW_SHOWNOACTIVATE);
    mainForm.Show();
    MSG m;
    int code = 0;
    for (;;) {
        BOOL got;
        {
            AwaitingInput waiting;
            got = GetMessageW(&m, nullptr, 0, 0);
        }
        if (got <= 0) {
            code = got == 0 ? static_cast<int>(m.wParam) : 1;
            break;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    terminated_ = true;
    return code;
}

void Application::Terminate(int exitCode)
{
    terminated_ = true;
    PostQuitMessage(exitCode);
}

void Application::Minimize()
{
    if (HWND h = Handle()) {
        if (!IsIconic(h)) ShowWindow(h, SW_MINIMIZE);
    }
    // Not every system hides owned windows with their minimised owner: the main form is
    // hidden here and shown again by Restore, its Visible state untouched.
    if (mainForm_ && mainForm_->Handle()) ShowWindow(mainForm_->Handle(), SW_HIDE);
    if (OnMinimize) OnMinimize();
}

void Application::Restore()
{
    if (HWND h = Handle()) ShowWindow(h, SW_RESTORE);
    if (mainForm_ && mainForm_->Handle() && mainForm_->Visible()) ShowWindow(mainForm_->Handle(), SW_SHOW);
    if (OnRestore) OnRestore();
}

bool Application::Minimized() const { return hwnd_ && IsIconic(hwnd_); }

LRESULT CALLBACK Application::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Application& app = App();
    if (LRESULT answer = 0; AnswerInputQuery(hwnd, msg, wParam, answer)) return answer;
    switch (msg) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            app.Minimize();
            return 0;
        case SC_RESTORE:
            app.Restore();
            return 0;
        case SC_CLOSE:
            if (app.mainForm_) app.mainForm_->Close();
            return 0;
        default:
            break;
        }
        break;
    case WM_SETFOCUS: {
        // The task-bar button activates this window; the program's own windows take over.
        HWND last = GetLastActivePopup(hwnd);
        if (last && last != hwnd && IsWindowVisible(last) && IsWindowEnabled(last)) SetFocus(last);
        return 0;
    }
    case WM_CLOSE:
        if (app.mainForm_) app.mainForm_->Close();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int ScreenInfo::BitsPerPixel() const
{
    if (bitsOverride_) return bitsOverride_;
    WindowDc dc(nullptr);
    return GetDeviceCaps(dc.Get(), BITSPIXEL) * GetDeviceCaps(dc.Get(), PLANES);
}

HCURSOR ScreenInfo::CursorHandle(int n) const
{
    auto it = custom_.find(n);
    if (it != custom_.end()) return it->second;
    const wchar_t* id = IDC_ARROW;
    switch (n) {
    case cursors::None:
        return nullptr;
    case cursors::Cross:
        id = IDC_CROSS;
        break;
    case cursors::IBeam:
        id = IDC_IBEAM;
        break;
    case cursors::HourGlass:
        id = IDC_WAIT;
        break;
    case cursors::No:
        id = IDC_NO;
        break;
    case cursors::AppStart:
        id = IDC_APPSTARTING;
        break;
    case cursors::Help:
        id = IDC_HELP;
        break;
    case cursors::HandPoint:
        id = IDC_HAND;
        break;
    default:
        break;
    }
    return LoadCursorW(nullptr, id);
}

void ScreenInfo::SetCursorHandle(int n, HCURSOR cursor)
{
    if (cursor) custom_[n] = cursor;
}

void ScreenInfo::SetCursor(int n)
{
    cursor_ = n;
    if (n != cursors::Default) {
        ::SetCursor(CursorHandle(n));
        return;
    }
    // Back to the controls' own cursors: let the window under the pointer choose again.
    POINT p;
    GetCursorPos(&p);
    HWND w = WindowFromPoint(p);
    DWORD pid = 0;
    if (w && GetWindowThreadProcessId(w, &pid) && pid == GetCurrentProcessId()) {
        auto hit = static_cast<WORD>(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
        SendMessageW(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(hit, WM_MOUSEMOVE));
    }
}

}  // namespace ui
