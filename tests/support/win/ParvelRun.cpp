/*
 * Starts Parvel.exe from a folder prepared for a test, drives its windows and reads back what they
 * show. An Install lays out the folder first; a Program then runs the copy there and must end
 * before the Install goes, because Windows does not delete the file of a running program.
 * Questions go out as registered messages, and the answers come back by WM_COPYDATA to a hidden
 * receiver window, which stores them through two globals while the asking thread waits. Describe()
 * turns such an answer into control states, and most clicks take their screen points from these.
 * WaitMainWindow() or WaitHeld() has to find the main window before that works.
 */
#include "tests/support/win/ParvelRun.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <windowsx.h>

#include <gtest/gtest.h>

#include "db/iDbRecs.h"
#include "platform/Gdi.h"

namespace parveltest {

namespace fs = std::filesystem;

namespace {

// The program puts the tag into dwData of its answer, so a describe answer cannot be taken for an
// input answer.
constexpr ULONG_PTR kDescribeTag = 0x50415256;  // "PARV"
constexpr ULONG_PTR kInputTag = 0x50525649;  // "PRVI"

// Appends the low bytes of v, lowest first: 0x0102 in 2 bytes becomes 02 01. Higher bytes that do
// not fit are dropped.
void PutLe(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Works on its own copy, so the caller's record stays readable; the length does not change.
std::string Substituted(std::string s)
{
    SubstituteBytes(s.data(), s.size());
    return s;
}

// Receives the answer that the program sends back with WM_COPYDATA, with the tag asked for.
std::string* g_reply = nullptr;
ULONG_PTR g_replyTag = 0;

// Runs inside Ask(), on the same thread, while SendMessageTimeoutW waits. The data is copied here
// because lpData is valid only until this message returns. An answer with another tag is
// acknowledged but leaves the reply as it was.
LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA && g_reply) {
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (cds->dwData == g_replyTag) g_reply->assign(static_cast<const char*>(cds->lpData), cds->cbData);
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Made at the first question and kept for the life of the process. It belongs to the thread that
// asks first, so later questions must come from that thread too: only there does the wait in Ask()
// deliver the answer.
HWND Receiver()
{
    static HWND receiver = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ReceiverProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ParvelTestReceiver";
        RegisterClassW(&wc);
        // A message-only window is never shown and is not enumerated with the top-level windows,
        // yet it can still be sent WM_COPYDATA.
        return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    }();
    return receiver;
}

// The visible window of a class in a process, other than main.
struct FindClass {
    DWORD pid;
    // Null leaves no window out, as when the main window itself is being looked for.
    HWND main;
    const wchar_t* className;
    HWND found;
};

// EnumWindows goes on while this gives TRUE; FALSE stops it at the first match, so found holds the
// topmost one.
BOOL CALLBACK MatchClass(HWND hwnd, LPARAM lParam)
{
    auto* f = reinterpret_cast<FindClass*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64];
    if (pid == f->pid && hwnd != f->main && IsWindowVisible(hwnd) && GetClassNameW(hwnd, cls, 64) &&
        wcscmp(cls, f->className) == 0) {
        f->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct FindCaption {
    DWORD pid;
    std::wstring caption;
    HWND found;
};

// Captions are compared whole and with case. A window without a caption never matches, since
// GetWindowTextW gives 0 for it.
BOOL CALLBACK MatchCaption(HWND hwnd, LPARAM lParam)
{
    auto* d = reinterpret_cast<FindCaption*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t text[512] = L"";
    if (pid == d->pid && IsWindowVisible(hwnd) && GetWindowTextW(hwnd, text, 512) && d->caption == text) {
        d->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Sends a registered message of the test hooks and gives the text the window answers with.
std::string Ask(HWND window, const wchar_t* message, ULONG_PTR tag)
{
    std::string reply;
    if (!window) return reply;
    // The reply is a local of this call, so the global may point to it only while the message is
    // being sent.
    g_reply = &reply;
    g_replyTag = tag;
    DWORD_PTR r = 0;
    // The answer does not come as the result r but as a WM_COPYDATA sent to the window passed in
    // wParam. After 10 seconds without a return the call gives up and the reply stays as it is,
    // normally empty.
    SendMessageTimeoutW(window, RegisterWindowMessageW(message), reinterpret_cast<WPARAM>(Receiver()), 0, SMTO_NORMAL,
                        10000, &r);
    // From here on a late answer goes to DefWindowProcW instead of being written into a string
    // that no longer exists.
    g_reply = nullptr;
    return reply;
}

}  // namespace

std::string AskInput(HWND window) { return Ask(window, L"ParvelTestInput", kInputTag); }

testinput::Handled ProgramTarget::Ask()
{
    testinput::Handled h = testinput::ParseHandled(AskInput(window_));
    // Each question waits for the program to take it; between two, only the processor is
    // handed on, so the answer comes as soon as the program has handled its input.
    if (!h.Answered || !h.Idle) SwitchToThread();
    return h;
}

// Keeps the last separator, so that a file name can be appended directly: C:\out\tests.exe gives
// C:\out\.
std::wstring TestBinDir()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

// Writes the record count in 4 bytes, then for each record its Id (4), the two lengths (2 each),
// Info and Text. One record with 3 bytes of Info and 4 of Text thus takes 4 + 8 + 7 = 19 bytes.
// Only the texts are substituted; counts, Ids and lengths stay plain.
std::string DatabaseBytes(const std::vector<Quote>& quotes)
{
    std::string out;
    PutLe(out, static_cast<uint32_t>(quotes.size()), 4);
    for (const Quote& q : quotes) {
        PutLe(out, static_cast<uint32_t>(q.Id), 4);
        // Two bytes hold lengths up to 65535. The length is taken before the substitution, which
        // works in place and keeps it.
        PutLe(out, static_cast<uint32_t>(q.Info.size()), 2);
        PutLe(out, static_cast<uint32_t>(q.Text.size()), 2);
        out += Substituted(q.Info);
        out += Substituted(q.Text);
    }
    return out;
}

// The process id keeps test processes running side by side apart, and the serial number keeps the
// installs of one process apart. Process ids are reused, so a folder left under the same name is
// cleared first. A failed copy does not throw here; it shows later as a Program that has not
// started.
Install::Install()
{
    static int serial = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    dir_ =
        fs::path(temp) / (L"parvel-app-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial));
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_ / "D", ec);
    fs::copy_file(fs::path(TestBinDir()) / "Parvel.exe", dir_ / "Parvel.exe", ec);
}

Install::Install(const fs::path& existing) : dir_(existing), owned_(false)
{
    std::error_code ec;
    fs::create_directories(dir_ / "D", ec);
    // Overwrites, so that a folder used before gets the Parvel.exe that lies beside the tests now.
    fs::copy_file(fs::path(TestBinDir()) / "Parvel.exe", dir_ / "Parvel.exe", fs::copy_options::overwrite_existing, ec);
}

// The error code overload keeps the destructor from throwing when a file is still in use.
Install::~Install()
{
    std::error_code ec;
    if (owned_) fs::remove_all(dir_, ec);
}

// Makes missing parent folders and replaces an existing file. Binary mode keeps line ends and
// database bytes exactly as given.
void Install::WriteFile(const fs::path& relative, const std::string& bytes) const
{
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << bytes;
}

bool Install::Exists(const fs::path& relative) const { return fs::exists(dir_ / relative); }

// A file that cannot be opened gives "", the same as an empty one; Exists() tells them apart.
std::string Install::ReadFile(const fs::path& relative) const
{
    std::ifstream in(dir_ / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Program::Program(const Install& install, const std::wstring& args, const std::string& screen, bool testHooks)
    : Program(install.Dir(), args, screen, testHooks)
{
}

Program::Program(const fs::path& folder, const std::wstring& args, const std::string& screen, bool testHooks)
    : testHooks_(testHooks)
{
    // Start() reads testHooks_, which the initialiser has set by now. The program's own folder is
    // also its working folder.
    Start(folder, args, screen, folder);
}

Program::Program(const Install& install, const WorkingFolder& start) { Start(install.Dir(), L"", "", start.Dir); }

namespace {

// The job of every program that a test starts: its only handle is the test process's, so
// when a test process ends in any way (also when CTest ends it at its timeout) the system
// ends the programs it left running, which would otherwise take every later start of
// Parvel for a second copy and hand over to it.
HANDLE TestJob()
{
    static const HANDLE job = [] {
        HANDLE j = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        // Without the kill-on-close limit the job would serve no purpose, so it is given up;
        // Start() then runs the program without one.
        if (j && !SetInformationJobObject(j, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            CloseHandle(j);
            j = nullptr;
        }
        return j;
    }();
    return job;
}

}  // namespace

void Program::Start(const fs::path& folder, const std::wstring& args, const std::string& screen,
                    const fs::path& workingDir)
{
    // The child inherits the environment of the test process, so the variables are set just for
    // the start and removed again below. Otherwise later starts and tools would inherit them as
    // well. A null value removes a variable.
    SetEnvironmentVariableW(L"PARVEL_TEST_HOOKS", testHooks_ ? L"1" : nullptr);
    SetEnvironmentVariableW(L"PARVEL_TEST_SCREEN", screen.empty() ? nullptr : ui::Widen(screen).c_str());
    const std::wstring exe = (folder / "Parvel.exe").wstring();
    // The quotes keep a folder with blanks in one argument. The line is held in a string of its
    // own because CreateProcessW needs a buffer it may write to.
    std::wstring cmd = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    // Suspended until it is in the job, so that nothing it starts is left outside.
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        workingDir.wstring().c_str(), &si, &pi_)) {
        // Read at once, before another system call can replace it. The zeroed pi_ is what
        // Started() and the waiting methods recognise a failed start by.
        startError_ = GetLastError();
        pi_ = PROCESS_INFORMATION{};
    } else {
        if (HANDLE job = TestJob()) AssignProcessToJobObject(job, pi_.hProcess);
        // Needed whether or not the job could be assigned; a program never resumed would stay
        // suspended and show no window.
        ResumeThread(pi_.hThread);
    }
    SetEnvironmentVariableW(L"PARVEL_TEST_HOOKS", nullptr);
    SetEnvironmentVariableW(L"PARVEL_TEST_SCREEN", nullptr);
}

// Asks first with WM_CLOSE and gives the program 15 seconds to end in its own way, then terminates
// it with code 99. The last wait lets the process be gone before its Install deletes the folder.
Program::~Program()
{
    if (!pi_.hProcess) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
        if (main_ && IsWindow(main_)) PostMessageW(main_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 15000) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
        WaitForSingleObject(pi_.hProcess, 5000);
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
}

// Looks for a visible window of class Parvel in this process only, so another copy on the desktop
// is not mistaken for it.
HWND Program::WaitMainWindow(DWORD timeoutMs)
{
    if (!pi_.hProcess) return nullptr;
    const DWORD until = GetTickCount() + timeoutMs;
    while (GetTickCount() < until) {
        FindClass d{pi_.dwProcessId, nullptr, L"Parvel", nullptr};
        EnumWindows(MatchClass, reinterpret_cast<LPARAM>(&d));
        if (d.found) {
            main_ = d.found;
            // Must come before WaitIdle(): the input layer asks the program through this target,
            // which has no window until now.
            target_.SetWindow(main_);
            // Shown: ready once the first display has been made and the lists filled.
            if (testHooks_) input_.WaitIdle();
            return main_;
        }
        // Serves as the pause between two looks and also ends the wait at once when the program
        // ends.
        if (WaitForSingleObject(pi_.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
}

HWND Program::WaitHeld(const std::string& stage)
{
    if (!pi_.hProcess) return nullptr;
    const bool held = WaitFor([&] {
        // An ended process also stops the waiting; the check after the loop turns that case into
        // nullptr.
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0) return true;
        // The main window is made, hidden, before the start-up lets any message through.
        for (HWND w = FindWindowW(L"Parvel", nullptr); w; w = FindWindowExW(nullptr, w, L"Parvel", nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            // FindWindowW finds hidden windows too, which MatchClass passes over. Describe(),
            // called by Field(), needs main_ set first.
            if (pid == pi_.dwProcessId) main_ = w;
        }
        return main_ && Field("@Held") == stage;
    });
    if (!held || WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0) return nullptr;
    target_.SetWindow(main_);
    return main_;
}

void Program::Release()
{
    // Posted, not sent: a sent message would overtake those already waiting in the queue.
    if (main_) PostMessageW(main_, RegisterWindowMessageW(L"ParvelTestRelease"), 0, 0);
}

DWORD Program::WaitExit(DWORD timeoutMs)
{
    // A program that never started gives the same value as a timeout; State() tells the two apart.
    if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0) return 0xFFFFFFFF;
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(pi_.hProcess, &code);
    return code;
}

std::string Program::State() const
{
    if (!pi_.hProcess) return "not started (error " + std::to_string(startError_) + ")";
    DWORD code = 0;
    if (!GetExitCodeProcess(pi_.hProcess, &code) || code == STILL_ACTIVE) return "still running";
    char text[40];
    std::snprintf(text, sizeof text, "ended with exit code 0x%lX", static_cast<unsigned long>(code));
    std::string state = text;
    // A start that hands over ends at once: name the copy that it found.
    for (HWND w = FindWindowW(L"Parvel", nullptr); w; w = FindWindowExW(nullptr, w, L"Parvel", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        wchar_t path[MAX_PATH] = L"";
        DWORD n = MAX_PATH;
        // The limited access right is enough to read the path. If the process cannot be opened,
        // the brackets stay empty.
        if (HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)) {
            if (!QueryFullProcessImageNameW(h, 0, path, &n)) path[0] = 0;
            CloseHandle(h);
        }
        state += "; a window of class Parvel is open in process " + std::to_string(pid) + " (" + ui::Narrow(path) + ")";
    }
    return state;
}

// Each line of the answer is one entry with tabs between its fields: name, caption, enabled,
// visible, down, bounds, handle, font colour. A bounds field of 10,20,110,60 gives left 10, top
// 20, right 110 and bottom 60. The map is empty while there is no main window or no answer.
std::map<std::string, ControlState> Program::Describe()
{
    std::map<std::string, ControlState> states;
    if (!main_) return states;
    const std::string reply = Ask(main_, L"ParvelTestDescribe", kDescribeTag);
    std::istringstream lines(reply);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::istringstream parts(line);
        std::string part;
        while (std::getline(parts, part, '\t')) f.push_back(part);
        // A line that ends right after the tab of its name gives one field only, so an empty
        // caption there makes no entry. Field() still gives "" for it, because the lookup adds an
        // empty state.
        if (f.size() < 2) continue;
        ControlState& s = states[f[0]];
        s.Caption = f[1];
        // Shorter lines carry a caption alone; the other members keep their defaults.
        if (f.size() >= 7) {
            s.Enabled = f[2] == "1";
            s.Visible = f[3] == "1";
            s.Down = f[4] == "1";
            std::sscanf(f[5].c_str(), "%ld,%ld,%ld,%ld", &s.Bounds.left, &s.Bounds.top, &s.Bounds.right,
                        &s.Bounds.bottom);
            s.Handle = reinterpret_cast<HWND>(static_cast<intptr_t>(std::stoll(f[6])));
        }
        if (f.size() >= 8) s.FontColor = static_cast<COLORREF>(std::stoul(f[7]));
    }
    return states;
}

// A negative dx or dy means the middle in that direction, each on its own. With bounds
// 10,20,110,60 the defaults give (60, 40), and dx 5, dy 5 give (15, 25), before the change to
// screen coordinates. An unknown name has empty bounds and so gives the client area's corner.
POINT Program::PointOf(const std::string& control, int dx, int dy)
{
    const RECT r = Describe()[control].Bounds;
    POINT at{dx < 0 ? (r.left + r.right) / 2 : r.left + dx, dy < 0 ? (r.top + r.bottom) / 2 : r.top + dy};
    ClientToScreen(main_, &at);
    return at;
}

void Program::Click(const std::string& control) { input_.Click(PointOf(control)); }

void Program::MoveOver(const std::string& control)
{
    POINT at{2, 2};  // the window's corner: over the background only
    if (control.empty())
        ClientToScreen(main_, &at);
    else
        at = PointOf(control);
    input_.MoveTo(at);
}

void Program::TypeAndRelease(const std::string& control, const std::string& text, WORD key)
{
    HWND h = Describe()[control].Handle;
    DWORD_PTR r = 0;
    SendMessageTimeoutW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ui::Widen(text).c_str()), SMTO_NORMAL, 10000, &r);
    // Only the release is sent, with no key press before it. The value is what WM_KEYUP carries:
    // repeat count 1, with the bits for "was down" and "being released" set.
    SendMessageTimeoutW(h, WM_KEYUP, key, 0xC0000001, SMTO_NORMAL, 10000, &r);
}

void Program::ClickAt(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    input_.Click(p);
}

void Program::ClickTreeRow(int row, bool twice)
{
    // One answer serves both the bounds and the row height, so they belong to the same moment.
    auto d = Describe();
    const RECT r = d["SectionLst"].Bounds;
    const int h = std::stoi(d["@TreeItemHeight"].Caption);
    // Aims at the middle of the row: with a height of 16, row 2 lies 2 * 16 + 8 = 40 pixels below
    // the top. Rows count from the top of the list's bounds.
    POINT p{r.left + 30, r.top + row * h + h / 2};
    ClientToScreen(main_, &p);
    if (twice)
        input_.DoubleClick(p);
    else
        input_.Click(p);
}

void Program::Key(WORD vk) { input_.Press(vk); }

void Program::TypeLetters(const std::string& text) { input_.Type(text); }

// The visible window of the process with exactly this caption, or null.
static HWND WindowWithCaption(DWORD pid, const std::string& caption)
{
    FindCaption d{pid, ui::Widen(caption), nullptr};
    EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&d));
    return d.found;
}

// One look is enough after WaitIdle(), since by then the program has handled the input that opens
// the window.
HWND Program::WaitWindow(const std::string& caption)
{
    input_.WaitIdle();
    HWND found = WindowWithCaption(pi_.dwProcessId, caption);
    // A dialog the program shows comes to the front by itself; wait until it says so.
    if (found && !input_.WaitActive(found)) return nullptr;
    return found;
}

bool Program::WaitGone(const std::string& caption)
{
    input_.WaitIdle();
    return !WindowWithCaption(pi_.dwProcessId, caption);
}

std::string Program::QuoteText()
{
    HWND h = Describe()["Quote"].Handle;
    wchar_t buffer[8192] = L"";
    DWORD_PTR r = 0;
    // The system carries the text between the processes. The size counts the closing null, so up
    // to 8191 characters arrive.
    SendMessageTimeoutW(h, WM_GETTEXT, 8192, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 10000, &r);
    return ui::Narrow(buffer);
}

void Program::RealClickMinimizeBox()
{
    // The click goes to the window as the user sees it: in front, with the pointer arriving.
    if (!input_.Front(main_)) return;
    RECT w;
    GetWindowRect(main_, &w);
    // Look along the caption bar for the point that the window calls its minimise box.
    const int y = w.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    for (int x = w.right - 2; x > w.left; --x) {
        DWORD_PTR hit = 0;
        // The window itself says what lies at a point, so no button size is assumed. The point is
        // in screen coordinates.
        SendMessageTimeoutW(main_, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_NORMAL, 10000, &hit);
        if (hit == HTMINBUTTON) {
            // Coming from the right, the first hit is the right edge of the box; 3 pixels further
            // left is inside it.
            input_.Click(POINT{x - 3, y});
            return;
        }
    }
    ADD_FAILURE() << "no minimise box on the caption bar";
}

namespace {

struct FindWindowOfSize {
    DWORD pid;
    int width, height;
    HWND found;
};

// A named callback: on i686 the enumeration wants a stdcall function, which a lambda is not.
BOOL CALLBACK MatchWindowOfSize(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<FindWindowOfSize*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    RECT r;
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    if (owner == f->pid && IsWindowVisible(h) && GetClientRect(h, &r) && r.right == f->width && r.bottom == f->height)
        f->found = h;
    return f->found == nullptr;
}

}  // namespace

HWND VisibleWindowOfSize(DWORD pid, int width, int height)
{
    FindWindowOfSize find{pid, width, height, nullptr};
    EnumWindows(MatchWindowOfSize, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND Program::WaitWindowOfClass(const wchar_t* className)
{
    input_.WaitIdle();
    // Passing main_ leaves the main window out even when its own class is asked for.
    FindClass f{pi_.dwProcessId, main_, className, nullptr};
    EnumWindows(MatchClass, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

void Program::PressKey(WORD key, bool shift)
{
    // Keys go to whichever window is active, so none is pressed unless the main window has become
    // active.
    if (!input_.WaitActive(main_)) return;
    if (shift)
        input_.Press(key, {VK_SHIFT});
    else
        input_.Press(key);
}

}  // namespace parveltest
