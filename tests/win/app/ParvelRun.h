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
    ~Install();
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    void WriteFile(const std::filesystem::path& relative, const std::string& bytes) const;
    bool Exists(const std::filesystem::path& relative) const;
    std::string ReadFile(const std::filesystem::path& relative) const;

private:
    std::filesystem::path dir_;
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

    HWND Main() const { return main_; }

private:
    PROCESS_INFORMATION pi_{};
    HWND main_ = nullptr;
};

std::wstring TestBinDir();

}  // namespace parveltest
