#pragma once
// Runs the real Parvel.exe from a private copy of its folder and talks to its window:
// the program is started with the test hooks on, so that its main window describes its
// controls (windowless ones included) on request.
#include <windows.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/win/UserInput.h"

namespace parveltest {

struct Quote {
    int Id;
    std::string Info;  // six fields joined by bars
    std::string Text;
};

// The bytes of a database file holding the given records.
std::string DatabaseBytes(const std::vector<Quote>& quotes);

// A temporary copy of the program's folder: Parvel.exe, and a D\ of its own.
class Install {
public:
    Install();
    // A program folder made beforehand (kept afterwards): Parvel.exe is copied into it.
    explicit Install(const std::filesystem::path& existing);
    ~Install();
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    void WriteFile(const std::filesystem::path& relative, const std::string& bytes) const;
    bool Exists(const std::filesystem::path& relative) const;
    std::string ReadFile(const std::filesystem::path& relative) const;

private:
    std::filesystem::path dir_;
    bool owned_ = true;
};

struct ControlState {
    std::string Caption;
    bool Enabled = false;
    bool Visible = false;
    bool Down = false;
    RECT Bounds{};  // in the main window's client area
    HWND Handle = nullptr;  // windowed controls only
    COLORREF FontColor = 0;
};

// The real program, asked through one of its windows with the registered message of its
// test hooks; any of its windows answers alike.
class ProgramTarget : public testinput::Target {
public:
    void SetWindow(HWND window) { window_ = window; }
    testinput::Handled Ask() override;
    bool Running() override { return window_ && IsWindow(window_); }

private:
    HWND window_ = nullptr;
};

// The answer to the registered message "ParvelTestInput" from a window of another process,
// "" when it gives none (a program started without its test hooks).
std::string AskInput(HWND window);

// The folder a program is started in, when it is not the program's own.
struct WorkingFolder {
    std::filesystem::path Dir;
};

class Program {
public:
    // Starts Parvel.exe in the install's folder. screen "WxH" overrides the screen size the
    // program adapts to; empty keeps the real one. testHooks false starts it as a user does.
    Program(const Install& install, const std::wstring& args = L"", const std::string& screen = "",
            bool testHooks = true);
    // Starts the Parvel.exe of another folder (an installation) in the same way.
    explicit Program(const std::filesystem::path& folder, const std::wstring& args = L"",
                     const std::string& screen = "", bool testHooks = true);
    // Starts the install's Parvel.exe in another working folder, as a command line does.
    Program(const Install& install, const WorkingFolder& start);
    ~Program();  // ends the process if it still runs
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return pi_.hProcess != nullptr; }
    // The visible main window of this process once the program is idle (with its test
    // hooks), or nullptr after the timeout or when the program ends first.
    HWND WaitMainWindow(DWORD timeoutMs = testinput::kHandledTimeoutMs);
    // Real input to the program, each step waited for until the program has taken it and is
    // idle (see UserInput.h).
    testinput::Input& In() { return input_; }
    // Waits until the program is idle: every input given has been handled.
    void WaitIdle() { input_.WaitIdle(); }
    // The main window, shown or not, once the program says that it holds at this stage of
    // its start-up (PARVEL_TEST_HOLD, see the program's test hooks); nullptr when it ends first
    // or does not get there. Describe() then asks it.
    HWND WaitHeld(const std::string& stage);
    // Ends a hold: the program goes on after the messages posted to it before.
    void Release();
    // Exit code after the process ended, or 0xFFFFFFFF on timeout.
    DWORD WaitExit(DWORD timeoutMs = 30000);
    // Where the process stands, for a failure's message: not started, still running, or
    // ended with its exit code (0 after handing over to another copy, 1 on a screen too
    // small, an exception code after a crash).
    std::string State() const;
    DWORD ProcessId() const { return pi_.dwProcessId; }

    // Name -> state of every control of the main window, plus "@..." entries for the
    // window's own fields (ScreenClass, Background, LastShownId).
    std::map<std::string, ControlState> Describe();
    std::string Field(const std::string& name) { return Describe()[name].Caption; }
    // The middle of a control of the main window on the screen (dx, dy from its top-left
    // corner when not negative).
    POINT PointOf(const std::string& control, int dx = -1, int dy = -1);
    // A left click in the middle of a (windowless) control of the main window.
    void Click(const std::string& control);
    // The pointer moved to the middle of a control, or off every control.
    void MoveOver(const std::string& control);
    // Types a text into a windowed control and releases a key there (sent, so handled when
    // this returns).
    void TypeAndRelease(const std::string& control, const std::string& text, WORD key);
    // Text of the quotation memo.
    std::string QuoteText();
    // A key stroke to the main window brought to the front; Shift held around it when asked.
    void PressKey(WORD key, bool shift = false);

    void RealClick(const std::string& control) { Click(control); }  // the same click, by its older name
    // A click on the minimise box of the main window's caption bar.
    void RealClickMinimizeBox();
    // A visible window of this process with this class (a dialog: "#32770"), other than the
    // main window, once the program is idle; or nullptr.
    HWND WaitWindowOfClass(const wchar_t* className);
    // The window that carries the task-bar button and owns the main window.
    HWND Application() const { return main_ ? GetWindow(main_, GW_OWNER) : nullptr; }

    HWND Main() const { return main_; }

    void ClickButton(const std::string& control) { Click(control); }  // a control of the main window
    void ClickTreeRow(int row, bool twice = false);  // 0-based row of SectionLst
    void ClickAt(HWND window, int x, int y);  // a client point of any window
    void Key(WORD vk);
    void TypeLetters(const std::string& text);
    // The top-level window of the program with this caption (Windows-1252) once the program
    // is idle, after it has become the active window; nullptr when none shows.
    HWND WaitWindow(const std::string& caption);
    // Whether no window with this caption shows once the program is idle.
    bool WaitGone(const std::string& caption);

private:
    void Start(const std::filesystem::path& folder, const std::wstring& args, const std::string& screen,
               const std::filesystem::path& workingDir);
    PROCESS_INFORMATION pi_{};
    DWORD startError_ = 0;  // why CreateProcessW refused, when it did
    HWND main_ = nullptr;
    bool testHooks_ = true;
    ProgramTarget target_;
    testinput::Input input_{target_};
};

std::wstring TestBinDir();

// A visible top-level window of the process with this client size, or nullptr.
HWND VisibleWindowOfSize(DWORD pid, int width, int height);

// Waits until the condition holds or the one time limit of the input layer is up; gives
// the condition's last value. For what another process does in its own time (a file a
// started program writes, a program ending); what the program does with input is waited
// for by the input layer itself.
template <class F>
bool WaitFor(F condition, DWORD timeoutMs = testinput::kHandledTimeoutMs)
{
    const DWORD until = GetTickCount() + timeoutMs;
    while (!condition()) {
        if (GetTickCount() > until) return condition();
        Sleep(30);
    }
    return true;
}

}  // namespace parveltest
