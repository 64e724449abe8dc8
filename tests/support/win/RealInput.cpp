/*
 * Gives tests short calls for input to a running Program, reads its combo boxes and runs console
 * tools. Clicks and keys go through the program's input layer, while the list functions look up a
 * control's handle with Describe() and send it messages directly, so the main window must have
 * been found before.
 */
#include "tests/support/win/RealInput.h"

#include "platform/Gdi.h"

namespace parveltest {

void Front(Program& p) { p.In().Front(p.Main()); }

void ClickScreen(Program& p, POINT at) { p.In().Click(at); }

void RealClick(Program& p, const std::string& control, int dx, int dy) { ClickScreen(p, p.PointOf(control, dx, dy)); }

// For {VK_MENU, 'G'} the strokes are Alt down, G down, G up, Alt up; true marks a release. They
// are handed over in one call, as a single sequence.
void Chord(Program& p, std::vector<WORD> keys)
{
    std::vector<std::pair<WORD, bool>> strokes;
    for (WORD k : keys) strokes.push_back({k, false});
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) strokes.push_back({*k, true});
    p.In().Keys(strokes);
}

void TypeText(Program& p, const std::string& text) { p.In().Type(text); }

int ListCount(Program& p, const std::string& control)
{
    DWORD_PTR r = 0;
    // Without an answer within 10 seconds r stays 0, which reads as an empty list.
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
    if (!CreatePipe(&read, &write, &sa, 0)) return "(no pipe)";
    // Only the write end may pass to the tool; the read end stays with the test.
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write;
    // Error output goes where the test's own goes and is not part of the result.
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    std::wstring cmd = commandLine;
    const BOOL started =
        CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
    // The tool holds its own copy. While this one stayed open, ReadFile would never see the end of
    // the output.
    CloseHandle(write);
    std::string out;
    if (started) {
        // Read to the end before waiting for the process: a tool that fills the pipe blocks until
        // someone reads.
        char buffer[4096];
        DWORD n = 0;
        while (ReadFile(read, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
        WaitForSingleObject(pi.hProcess, 30000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(read);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return started ? out : "(not started)";
}

}  // namespace parveltest
