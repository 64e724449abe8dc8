#include "tests/win/app/RealInput.h"

#include "platform/Gdi.h"

namespace parveltest {

namespace {

// The processor time the program has used so far, in 100 ns units; 0 when unknown.
ULONGLONG BusyTime(HANDLE process)
{
    FILETIME created, ended, kernel, user;
    if (!process || !GetProcessTimes(process, &created, &ended, &kernel, &user))
        return 0;
    const auto value = [](const FILETIME& t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    return value(kernel) + value(user);
}

}  // namespace

// An answered message says nothing of the input still queued behind it (a window takes
// sent messages first), so the program is also watched until it stops using the
// processor: then the keys and clicks sent before have been handled. A machine busy with
// other work slows the handling down; this waits for it, up to ten seconds.
void Settle(Program& p)
{
    for (int i = 0; i < 3; ++i) {
        Sleep(60);
        DWORD_PTR r = 0;
        SendMessageTimeoutW(p.Main(), WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, p.ProcessId());
    ULONGLONG before = BusyTime(process);
    int quiet = 0;
    for (int waited = 0; process && quiet < 2 && waited < 10000; waited += 50) {
        Sleep(50);
        const ULONGLONG now = BusyTime(process);
        quiet = now == before ? quiet + 1 : 0;
        before = now;
    }
    if (process)
        CloseHandle(process);
}

// Brings the window to the front and waits until it is there, so that the first click and
// keys reach it.
void Front(Program& p)
{
    for (int waited = 0; waited < 5000 && GetForegroundWindow() != p.Main(); waited += 100) {
        SetForegroundWindow(p.Main());
        Sleep(100);
    }
    Settle(p);
}

void ClickScreen(Program& p, POINT at)
{
    RealClickAt(at);
    Settle(p);
}

void RealClick(Program& p, const std::string& control, int dx, int dy)
{
    const RECT r = p.Describe()[control].Bounds;
    POINT at{dx < 0 ? (r.left + r.right) / 2 : r.left + dx, dy < 0 ? (r.top + r.bottom) / 2 : r.top + dy};
    ClientToScreen(p.Main(), &at);
    ClickScreen(p, at);
}

namespace {

void Key(WORD vk, bool up)
{
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (vk == VK_INSERT || vk == VK_DELETE || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN)
        i.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    SendInput(1, &i, sizeof(INPUT));
    Sleep(15);
}

}  // namespace

void Chord(Program& p, std::vector<WORD> keys)
{
    for (WORD k : keys)
        Key(k, false);
    for (auto k = keys.rbegin(); k != keys.rend(); ++k)
        Key(*k, true);
    Settle(p);
}

void TypeText(Program& p, const std::string& text)
{
    for (char c : text) {
        const SHORT scan = VkKeyScanW(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        const WORD vk = LOBYTE(scan);
        if (HIBYTE(scan) & 1)
            Key(VK_SHIFT, false);
        Key(vk, false);
        Key(vk, true);
        if (HIBYTE(scan) & 1)
            Key(VK_SHIFT, true);
    }
    Settle(p);
}

int ListCount(Program& p, const std::string& control)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutW(p.Describe()[control].Handle, CB_GETCOUNT, 0, 0, SMTO_NORMAL, 10000, &r);
    return static_cast<int>(r);
}

std::string ListItem(Program& p, const std::string& control, int index)
{
    HWND h = p.Describe()[control].Handle;
    wchar_t buffer[1024] = L"";
    DWORD_PTR r = 0;
    SendMessageTimeoutW(h, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL,
                        10000, &r);
    return ui::Narrow(buffer);
}

std::string RunTool(const std::wstring& commandLine)
{
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &sa, 0))
        return "(no pipe)";
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    std::wstring cmd = commandLine;
    const BOOL started =
        CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
    CloseHandle(write);
    std::string out;
    if (started) {
        char buffer[4096];
        DWORD n = 0;
        while (ReadFile(read, buffer, sizeof buffer, &n, nullptr) && n > 0)
            out.append(buffer, n);
        WaitForSingleObject(pi.hProcess, 30000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(read);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return started ? out : "(not started)";
}

}  // namespace parveltest
