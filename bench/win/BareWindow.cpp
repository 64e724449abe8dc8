// bare_window: the floor of bench/startup. One window with a memo (a multi-line edit)
// holding a quotation, and nothing else: no pictures, no database, no lists. It answers
// the same two questions as Parvel.exe with its test hooks (whether it waits for input,
// and which quotation it shows), so that startup_bench times it exactly as it times the
// program. startup_bench copies it into a folder of its own as Parvel.exe; its window
// class is the program's, by which the bench finds it.

#include <windows.h>

#include <string>

#include "platform/InputCount.h"

namespace {

constexpr ULONG_PTR kDescribeTag = 0x50415256;  // "PARV", as the program's describe answer

const wchar_t kQuote[] = L"De mens is een wezen dat zichzelf niet kent.\r\n\r\n"
                         L"Wie de dag begint met lezen, eindigt hem met denken.";

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    static const UINT describe = RegisterWindowMessageW(L"ParvelTestDescribe");
    LRESULT result = 0;
    if (ui::AnswerInputQuery(hwnd, msg, wParam, result)) return result;
    if (msg == describe) {
        // The one field the bench asks for: the quotation shown.
        const std::string text = "@LastShownId\t1\n";
        COPYDATASTRUCT cds{kDescribeTag, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
        SendMessageW(reinterpret_cast<HWND>(wParam), WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd),
                     reinterpret_cast<LPARAM>(&cds));
        return 1;
    }
    switch (msg) {
    case WM_CREATE: {
        HWND memo = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", kQuote,
                                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                    20, 20, 400, 200, hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(memo, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    ui::StartInputCount();
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"Parvel";
    if (!RegisterClassW(&wc)) return 1;
    HWND main = CreateWindowExW(0, L"Parvel", L"Parvel", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
    if (!main) return 1;
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    MSG m;
    for (;;) {
        BOOL got;
        {
            ui::AwaitingInput waiting;
            got = GetMessageW(&m, nullptr, 0, 0);
        }
        if (got <= 0) break;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
