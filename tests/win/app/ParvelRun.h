#pragma once
// Runs the real Parvel.exe from a private copy of its folder and talks to its window:
// the program is started with the test hooks on, so that its main window describes its
// controls (windowless ones included) on request.
#include <windows.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
    RECT Bounds{};      // in the main window's client area
    HWND Handle = nullptr;  // windowed controls only
    COLORREF FontColor = 0;
};

class Program {
public:
    // Starts Parvel.exe in the install's folder. screen "WxH" overrides the screen size the
    // program adapts to; empty keeps the real one.
    Program(const Install& install, const std::wstring& args = L"", const std::string& screen = "");
    // Starts the Parvel.exe of another folder (an installation) in the same way.
    explicit Program(const std::filesystem::path& folder, const std::wstring& args = L"",
                     const std::string& screen = "");
    ~Program();  // ends the process if it still runs
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return pi_.hProcess != nullptr; }
    // The visible main window of this process, or nullptr after the timeout.
    HWND WaitMainWindow(DWORD timeoutMs = 30000);
    // Exit code after the process ended, or 0xFFFFFFFF on timeout.
    DWORD WaitExit(DWORD timeoutMs = 30000);
    DWORD ProcessId() const { return pi_.dwProcessId; }

    // Name -> state of every control of the main window, plus "@..." entries for the
    // window's own fields (ScreenClass, Background, LastShownId).
    std::map<std::string, ControlState> Describe();
    std::string Field(const std::string& name) { return Describe()[name].Caption; }
    // A left click in the middle of a (windowless) control of the main window, sent, so it
    // has been handled when this returns.
    void Click(const std::string& control);
    // The pointer moved to the middle of a control, or off every control.
    void MoveOver(const std::string& control);
    // Types a text into a windowed control and releases a key there (sent likewise).
    void TypeAndRelease(const std::string& control, const std::string& text, WORD key);
    // Text of the quotation memo.
    std::string QuoteText();
    // A real key stroke through the system's input queue, to the main window brought to the
    // front; Shift is held around it when asked. Gives the program time to handle it.
    void PressKey(WORD key, bool shift = false);

    // Real input through the system's queue, as a user gives it: the pointer moved onto the
    // middle of a control of the main window and the left button pressed and released.
    // It returns at once; the program handles the click in its own time.
    void RealClick(const std::string& control);
    // A real click on the minimise box of the main window's caption bar.
    void RealClickMinimizeBox();
    // A visible window of this process with this class (a dialog: "#32770"), other than the
    // main window, or nullptr after the timeout.
    HWND WaitWindowOfClass(const wchar_t* className, DWORD timeoutMs = 15000);
    // The window that carries the task-bar button and owns the main window.
    HWND Application() const { return main_ ? GetWindow(main_, GW_OWNER) : nullptr; }

    HWND Main() const { return main_; }

    // Real input through the system's input queue, to whichever window it reaches (the
    // program's active window: the main window or the dialog it shows). Each returns
    // after a short pause, without waiting for the program to handle the input.
    void ClickButton(const std::string& control);            // a control of the main window
    void ClickTreeRow(int row, bool twice = false);          // 0-based row of SectionLst
    void ClickAt(HWND window, int x, int y);                 // a client point of any window
    void Key(WORD vk);
    void TypeLetters(const std::string& text);               // lower-case letters only
    // A visible top-level window of the program with this caption (Windows-1252), or
    // nullptr after the timeout.
    HWND WaitWindow(const std::string& caption, DWORD timeoutMs = 10000);
    // Waits until no window with this caption shows.
    bool WaitGone(const std::string& caption, DWORD timeoutMs = 10000);
    // Waits until the main window answers messages again (its modal dialogs closed).
    void Settle();

private:
    PROCESS_INFORMATION pi_{};
    HWND main_ = nullptr;
};

std::wstring TestBinDir();

// A visible top-level window of the process with this client size, or nullptr.
HWND VisibleWindowOfSize(DWORD pid, int width, int height);

// Real input: a left click at a point of the screen, and a key pressed and released.
void RealClickAt(POINT screen);
void RealKey(WORD key);
// Waits until the condition holds or the time is up; gives the condition's last value.
template <class F>
bool WaitFor(F condition, DWORD timeoutMs = 10000)
{
    const DWORD until = GetTickCount() + timeoutMs;
    while (!condition()) {
        if (GetTickCount() > until)
            return condition();
        Sleep(30);
    }
    return true;
}

}  // namespace parveltest
