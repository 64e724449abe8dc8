#include "platform/InputCount.h"

namespace ui {

namespace {

constexpr ULONG_PTR kInputTag = 0x50525649;  // "PRVI"

struct InputTaken {
    unsigned long Keys = 0;
    unsigned long Buttons = 0;
    unsigned long Moves = 0;
};

HHOOK g_hook = nullptr;
InputTaken g_taken;
bool g_awaiting = false;

// Only messages that the keyboard and the mouse put in the queue: the characters that
// TranslateMessage posts are not counted.
void Count(UINT msg)
{
    switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        ++g_taken.Keys;
        return;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        ++g_taken.Moves;
        return;
    default:
        break;
    }
    if ((msg >= WM_LBUTTONDOWN && msg <= WM_MOUSELAST) || (msg >= WM_NCLBUTTONDOWN && msg <= WM_NCXBUTTONDBLCLK))
        ++g_taken.Buttons;
}

// Sees every message a loop of this thread takes, the system's own loops (menus, common
// dialogs) included.
LRESULT CALLBACK TakenMessage(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE) Count(reinterpret_cast<const MSG*>(lParam)->message);
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

std::string Number(HWND h) { return std::to_string(reinterpret_cast<intptr_t>(h)); }

}  // namespace

void StartInputCount()
{
    if (!g_hook) g_hook = SetWindowsHookExW(WH_GETMESSAGE, TakenMessage, nullptr, GetCurrentThreadId());
}

AwaitingInput::AwaitingInput() : before_(g_awaiting) { g_awaiting = true; }
AwaitingInput::~AwaitingInput() { g_awaiting = before_; }

bool Idle() { return g_awaiting && HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT)) == 0; }

std::string InputReport()
{
    return std::to_string(g_taken.Keys) + " " + std::to_string(g_taken.Buttons) + " " + std::to_string(g_taken.Moves) +
           " " + (Idle() ? "1" : "0") + " " + Number(GetActiveWindow()) + " " + Number(GetFocus()) + " " +
           Number(GetForegroundWindow());
}

bool AnswerInputQuery(HWND self, UINT msg, WPARAM wParam, LRESULT& result)
{
    static const UINT query = RegisterWindowMessageW(L"ParvelTestInput");
    if (msg != query || !g_hook) return false;
    const std::string line = InputReport();
    COPYDATASTRUCT cds{kInputTag, static_cast<DWORD>(line.size()), const_cast<char*>(line.data())};
    SendMessageW(reinterpret_cast<HWND>(wParam), WM_COPYDATA, reinterpret_cast<WPARAM>(self),
                 reinterpret_cast<LPARAM>(&cds));
    result = 1;
    return true;
}

}  // namespace ui
