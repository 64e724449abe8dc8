// The program as a whole: started, driven through its main window and closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "tests/support/win/ParvelRun.h"
#include "tests/support/win/RealInput.h"

namespace {

using namespace parveltest;

// The records differ in shape: 11 fills every field, 12 has a name only, and 13 has an empty text
// and gaps between its fields. Ids 11 to 13 can't be mistaken for positions 1 to 3, so a check on
// the last shown id really checks the record and not its place.
const std::vector<Quote> kThree = {
    {11, "Multatuli|1820-1887|Schrijver|Max Havelaar|Querido|1860", "Het ambt van de mens is mens te zijn."},
    {12, "Anoniem||||||", "Wie niet waagt, die niet wint."},
    {13, "A|||Bron||1999", ""},
};

// Puts a line break between the lines but none after the last, as the memo's text is compared
// whole. An empty string stands for a blank line: {"a", "", "b"} gives "a\r\n\r\nb".
std::string Crlf(std::initializer_list<const char*> lines)
{
    std::string out;
    bool first = true;
    for (const char* l : lines) {
        out += (first ? "" : "\r\n") + std::string(l);
        first = false;
    }
    return out;
}

// Every test gets a fresh fixture, and with it an Install of its own whose database is written
// before the test body starts the program. Tests that need other data make a second Install
// instead.
class ParvelApp : public testing::Test {
protected:
    void SetUp() override { install.WriteFile("D/iDbRecs.dat", DatabaseBytes(kThree)); }
    Install install;
};

// One row per simulated screen. The background name is given without the "256" suffix, which
// depends on the real screen and is added when comparing.
struct ScreenCase {
    const char* screen;
    int cls;
    int width, height;
    const char* background;
    int treeItemHeight;
    RECT quitBtn;  // scaled with the window
};

int ScreenBitsPerPixel()
{
    HDC dc = GetDC(nullptr);
    // BITSPIXEL counts the bits of one plane only, so the depth is the product of both values.
    int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    ReleaseDC(nullptr, dc);
    return bits;
}

TEST_F(ParvelApp, AdaptsTheWindowToTheScreen)
{
    const RECT base{10, 400, 70, 420}, by125{13, 500, 88, 525}, by160{16, 640, 112, 672};
    const ScreenCase cases[] = {
        {"640x480", 0, 640, 480, "Bk6x4", 13, base},      {"800x600", 0, 640, 480, "Bk6x4", 13, base},
        {"1024x768", 1, 800, 600, "Bk8x6", 16, by125},    {"1280x720", 0, 640, 480, "Bk6x4", 13, base},
        {"1280x1024", 2, 1024, 768, "Bk10x7", 21, by160},
    };
    // A screen of exactly 8 bits per pixel takes the "256" variants of the pictures.
    const std::string variant = ScreenBitsPerPixel() == 8 ? "256" : "";
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.screen);
        Program p(install, L"", c.screen);
        HWND w = p.WaitMainWindow();
        ASSERT_NE(w, nullptr) << p.State();
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        auto d = p.Describe();
        EXPECT_EQ(d["@ScreenClass"].Caption, std::to_string(c.cls));
        EXPECT_EQ(d["@Background"].Caption, c.background + variant);
        EXPECT_EQ(d["@TreeItemHeight"].Caption, std::to_string(c.treeItemHeight));
        const RECT q = d["QuitBtn"].Bounds;
        EXPECT_TRUE(EqualRect(&q, &c.quitBtn)) << q.left << "," << q.top << "," << q.right << "," << q.bottom;
        // The window cannot be resized or maximised.
        LONG style = GetWindowLongW(w, GWL_STYLE);
        EXPECT_FALSE(style & WS_THICKFRAME);
        EXPECT_FALSE(style & WS_MAXIMIZEBOX);
        EXPECT_TRUE(style & WS_MINIMIZEBOX);
    }
}

// The background picture of the screen class is loaded whole at every colour depth; a
// screen of exactly 8 bits per pixel takes its "256" variant.
TEST_F(ParvelApp, LoadsTheBackgroundPictureAtEveryColourDepth)
{
    struct DepthCase {
        const wchar_t* depth;
        const char* background;
    };
    for (const DepthCase& c : {DepthCase{L"24", "Bk8x6"}, DepthCase{L"8", "Bk8x6256"}}) {
        SCOPED_TRACE(c.background);
        SetEnvironmentVariableW(L"PARVEL_TEST_DEPTH", c.depth);
        Program p(install, L"", "1024x768");
        SetEnvironmentVariableW(L"PARVEL_TEST_DEPTH", nullptr);
        ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
        auto d = p.Describe();
        EXPECT_EQ(d["@Background"].Caption, c.background);
        EXPECT_EQ(d["@BackgroundImage"].Caption, "800x600");
    }
}

TEST_F(ParvelApp, TooSmallScreenEndsWithExitCodeOne)
{
    // The width of 640 is enough for the smallest window, but the height of 400 is below its 480.
    Program p(install, L"", "640x400");
    EXPECT_EQ(p.WaitExit(), 1u);
    // The process has already ended here, so a short wait is enough to show that no window is
    // left.
    EXPECT_EQ(p.WaitMainWindow(100), nullptr);
}

TEST_F(ParvelApp, ShowsTheFirstQuotationAndNavigates)
{
    Program p(install);
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    EXPECT_EQ(p.QuoteText(), Crlf({"Het ambt van de mens is mens te zijn.", "", "- Multatuli (1820-1887)",
                                   "- Schrijver", "- Max Havelaar, Querido, 1860"}));
    auto d = p.Describe();
    EXPECT_EQ(d["CurItemEdit"].Caption, "1");
    EXPECT_EQ(d["TotalItemsLbl"].Caption, "van  3");
    EXPECT_EQ(d["@LastShownId"].Caption, "11");
    EXPECT_FALSE(d["FirstBtn"].Enabled);
    EXPECT_FALSE(d["PreviousBtn"].Enabled);
    EXPECT_TRUE(d["NextBtn"].Enabled);
    EXPECT_TRUE(d["LastBtn"].Enabled);
    EXPECT_TRUE(d["PrintBtn"].Enabled);
    EXPECT_TRUE(d["SearchEdit"].Enabled);
    EXPECT_EQ(d["DelSectionBtn"].Caption, "Rubriek verwijderen");

    p.Click("NextBtn");
    EXPECT_EQ(p.QuoteText(), Crlf({"Wie niet waagt, die niet wint.", "", "- Anoniem"}));
    EXPECT_EQ(p.Field("CurItemEdit"), "2");
    p.Click("LastBtn");
    EXPECT_EQ(p.QuoteText(), Crlf({"", "- A", "- Bron, 1999"}));
    d = p.Describe();
    EXPECT_EQ(d["CurItemEdit"].Caption, "3");
    EXPECT_FALSE(d["NextBtn"].Enabled);
    EXPECT_TRUE(d["FirstBtn"].Enabled);
    p.Click("NextBtn");  // disabled: nothing happens
    EXPECT_EQ(p.Field("CurItemEdit"), "3");
    p.Click("PreviousBtn");
    EXPECT_EQ(p.Field("CurItemEdit"), "2");
    p.Click("FirstBtn");
    EXPECT_EQ(p.Field("CurItemEdit"), "1");
    EXPECT_EQ(p.Field("@LastShownId"), "11");
}

TEST_F(ParvelApp, TypedPositionMovesOnEnterOnly)
{
    Program p(install);
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    p.TypeAndRelease("CurItemEdit", "3", VK_RETURN);
    EXPECT_EQ(p.Field("@LastShownId"), "13");
    EXPECT_EQ(p.Field("CurItemEdit"), "3");
    for (const char* typed : {"0", "-1", "4", "abc"}) {
        SCOPED_TRACE(typed);
        p.TypeAndRelease("CurItemEdit", typed, VK_RETURN);
        EXPECT_EQ(p.Field("@LastShownId"), "13");
        EXPECT_EQ(p.Field("CurItemEdit"), typed);  // kept until the next update
    }
    p.TypeAndRelease("CurItemEdit", "2", 'A');  // another key: no move
    EXPECT_EQ(p.Field("@LastShownId"), "13");
}

TEST_F(ParvelApp, KeyInTheMemoEmptiesTheClipboard)
{
    Program p(install);
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, 6);
    memcpy(GlobalLock(g), "fixed", 6);
    GlobalUnlock(g);
    SetClipboardData(CF_TEXT, g);
    CloseClipboard();

    HWND memo = p.Describe()["Quote"].Handle;
    DWORD_PTR r = 0;
    SendMessageTimeoutW(memo, WM_KEYUP, 'C', 0xC0000001, SMTO_NORMAL, 10000, &r);

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_TEXT);
    std::string text = h ? static_cast<const char*>(GlobalLock(h)) : "(none)";
    if (h) GlobalUnlock(h);
    CloseClipboard();
    EXPECT_EQ(text, "");
}

TEST_F(ParvelApp, CaptionTurnsWhileThePointerIsOverAnEnabledButton)
{
    Program p(install);
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    const COLORREF yellow = RGB(255, 255, 0), white = RGB(255, 255, 255);
    ASSERT_TRUE(p.Describe()["PrintBtn"].Enabled);
    p.MoveOver("PrintBtn");
    EXPECT_EQ(p.Describe()["PrintBtn"].FontColor, white);
    p.MoveOver("ToClipBrdBtn");
    EXPECT_EQ(p.Describe()["PrintBtn"].FontColor, yellow);
    EXPECT_EQ(p.Describe()["ToClipBrdBtn"].FontColor, white);
    p.MoveOver("");
    EXPECT_EQ(p.Describe()["ToClipBrdBtn"].FontColor, yellow);
    // DelSectionBtn is disabled while the free search result is selected.
    ASSERT_FALSE(p.Describe()["DelSectionBtn"].Enabled);
    p.MoveOver("DelSectionBtn");
    EXPECT_EQ(p.Describe()["DelSectionBtn"].FontColor, yellow);
}

// The input count: with the test hooks the program tells how many key strokes and clicks its
// loops have taken and whether it is idle, on its main window and on a dialog alike; started
// as a user starts it, it answers no such question on any of its windows.
TEST_F(ParvelApp, TellsItsTakenInputOnlyWithTheTestHooks)
{
    {
        Program p(install, L"", "640x480");
        HWND w = p.WaitMainWindow();
        ASSERT_NE(w, nullptr) << p.State();
        const testinput::Handled start = testinput::ParseHandled(AskInput(w));
        ASSERT_TRUE(start.Answered);
        EXPECT_TRUE(start.Idle);
        p.Click("AddSectionBtn");
        HWND dialog = p.WaitWindow("Nieuwe rubriek toevoegen");
        ASSERT_NE(dialog, nullptr);
        const testinput::Handled onMain = testinput::ParseHandled(AskInput(w));
        const testinput::Handled onDialog = testinput::ParseHandled(AskInput(dialog));
        ASSERT_TRUE(onDialog.Answered);
        EXPECT_EQ(onDialog.Buttons, start.Buttons + 2) << "the press and the release";
        EXPECT_EQ(onDialog.Buttons, onMain.Buttons);
        EXPECT_EQ(onDialog.Keys, onMain.Keys);
        EXPECT_EQ(onDialog.Active, dialog);
        p.Key(VK_ESCAPE);
        const testinput::Handled after = testinput::ParseHandled(AskInput(w));
        EXPECT_EQ(after.Keys, onMain.Keys + 2);
        EXPECT_TRUE(after.Idle);
        EXPECT_FALSE(IsWindow(dialog));
    }
    Program plain(install, L"", "640x480", false);
    HWND w = plain.WaitMainWindow();
    ASSERT_NE(w, nullptr) << plain.State();
    for (HWND window : {w, plain.Application()}) {
        DWORD_PTR result = 0;
        ASSERT_TRUE(
            SendMessageTimeoutW(window, RegisterWindowMessageW(L"ParvelTestInput"), 0, 0, SMTO_NORMAL, 10000, &result));
        EXPECT_EQ(result, 0u) << "not handled";
        EXPECT_EQ(AskInput(window), "") << "no answer";
    }
}

struct DatabaseCase {
    const char* what;
    // False leaves the file out altogether, which differs from writing one of zero bytes.
    bool write;
    std::string bytes;
};

TEST_F(ParvelApp, MissingOrEmptyDatabaseOpensAtZeroOfZero)
{
    const DatabaseCase cases[] = {
        {"missing", false, ""},
        {"empty file", true, ""},
        {"no records", true, DatabaseBytes({})},
        {"cut inside the first record", true, DatabaseBytes(kThree).substr(0, 10)},
    };
    for (const DatabaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Install empty;
        if (c.write) empty.WriteFile("D/iDbRecs.dat", c.bytes);
        Program p(empty);
        ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
        EXPECT_EQ(p.QuoteText(), "");
        auto d = p.Describe();
        EXPECT_EQ(d["CurItemEdit"].Caption, "0");
        EXPECT_EQ(d["TotalItemsLbl"].Caption, "van  0");
        for (const char* name : {"FirstBtn", "PreviousBtn", "NextBtn", "LastBtn", "ToClipBrdBtn", "PrintBtn",
                                 "AddToSectionBtn", "DelFromSectionBtn"})
            EXPECT_FALSE(d[name].Enabled) << name;
        EXPECT_TRUE(d["QuitBtn"].Enabled);
    }
}

// The database is read while the windows are made, on a thread of its own: wherever the
// file ends, the program shows every quotation that it holds completely.
TEST_F(ParvelApp, ShowsEveryCompleteQuotationOfTheDatabase)
{
    std::vector<Quote> many, half;
    for (int id = 1; id <= 20000; ++id)
        many.push_back(
            {id, "Auteur " + std::to_string(id) + "|||||", "Citaat " + std::to_string(id) + std::string(120, '.')});
    half.assign(many.begin(), many.begin() + 12345);
    const std::string three = DatabaseBytes(kThree);
    struct Case {
        const char* what;
        std::string bytes;
        const char* total;
        const char* lastId;
    };
    const Case cases[] = {
        {"cut inside the last record", three.substr(0, three.size() - 3), "van  2", "12"},
        {"bytes after the last record", three + "rest", "van  3", "13"},
        {"several megabytes", DatabaseBytes(many), "van  20000", "20000"},
        {"several megabytes, cut inside a header", DatabaseBytes(many).substr(0, DatabaseBytes(half).size() + 5),
         "van  12345", "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Install data;
        data.WriteFile("D/iDbRecs.dat", c.bytes);
        Program p(data);
        ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
        EXPECT_EQ(p.Field("TotalItemsLbl"), c.total);
        p.Click("LastBtn");
        EXPECT_EQ(p.Field("@LastShownId"), c.lastId);
    }
}

TEST_F(ParvelApp, ClosingSavesTheSectionTree)
{
    install.WriteFile("D/Sections.dat", "<r>Liefde\r\n <#1>Trouw\r\n<r>Dood\r\n");
    Program p(install);
    HWND w = p.WaitMainWindow();
    ASSERT_NE(w, nullptr) << p.State();
    EXPECT_FALSE(install.Exists("User/Sections.dat"));
    EXPECT_TRUE(install.Exists("User"));
    auto d = p.Describe();
    EXPECT_TRUE(d["AddToSectionBtn"].Enabled);  // a numbered subsection exists
    PostMessageW(w, WM_CLOSE, 0, 0);
    // The farewell: the about window (329 x 329) shows while the main window is hidden.
    EXPECT_TRUE(
        WaitFor([&] { return !IsWindowVisible(w) && VisibleWindowOfSize(p.ProcessId(), 329, 329) != nullptr; }));
    EXPECT_EQ(p.WaitExit(), 0u);
    EXPECT_EQ(install.ReadFile("User/Sections.dat"), "<r>Liefde\r\n <#1>Trouw\r\n<r>Dood\r\n");
    EXPECT_EQ(install.ReadFile("D/Sections.dat"), "<r>Liefde\r\n <#1>Trouw\r\n<r>Dood\r\n");
}

// A filling lets messages through: a tree click in the middle of it leaves the search panel
// disabled, and a close waits until the filling is done, then runs as usual.
TEST_F(ParvelApp, CloseDuringAFillingWaitsForIt)
{
    install.WriteFile("D/Sections.dat", "<r>Liefde\r\n <#1>Trouw\r\n");
    SetEnvironmentVariableW(L"PARVEL_TEST_HOLD", L"fill");
    Program p(install);
    SetEnvironmentVariableW(L"PARVEL_TEST_HOLD", nullptr);
    HWND w = p.WaitMainWindow();
    ASSERT_NE(w, nullptr) << p.State();
    Front(p);
    RealClick(p, "AuthorLst", 30);
    Chord(p, {VK_MENU, 'M'});
    ASSERT_TRUE(WaitFor([&] { return p.Field("@Held") == "fill"; }))
        << "the filling was not held; letter " << p.Field("AuthorSortLbl") << ", focus " << p.Field("@Focus");
    auto expectPanelDisabled = [&](const char* when) {
        auto d = p.Describe();
        for (const char* name : {"SearchEdit", "AuthorLst", "StartSearchBtn", "ResetBtn", "AuthorSortSpinner"})
            EXPECT_FALSE(d[name].Enabled) << name << " enabled during the filling, " << when;
        EXPECT_TRUE(d["NextBtn"].Enabled) << when;
    };
    expectPanelDisabled("as it starts");
    // Away to a section and back to the free result: both clicks bring the commands into line.
    p.ClickTreeRow(1);
    ASSERT_TRUE(WaitFor([&] { return p.Field("@SelectedItem") == "2"; }));
    p.ClickTreeRow(0);
    ASSERT_TRUE(WaitFor([&] { return p.Field("@SelectedItem") == "1"; }));
    expectPanelDisabled("after clicks in the tree");

    // The close box's message, handled inside the filling: the window stays for now.
    DWORD_PTR r = 0;
    ASSERT_TRUE(SendMessageTimeoutW(w, WM_CLOSE, 0, 0, SMTO_NORMAL, 20000, &r));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(p.Field("@Store"), "1");
    EXPECT_EQ(p.Field("@Held"), "fill");

    static const UINT release = RegisterWindowMessageW(L"ParvelTestRelease");
    SendMessageTimeoutW(w, release, 0, 0, SMTO_NORMAL, 20000, &r);
    EXPECT_EQ(p.WaitExit(), 0u);
    EXPECT_EQ(install.ReadFile("User/Sections.dat"), "<r>Liefde\r\n <#1>Trouw\r\n");
}

// A close asked for while the program starts (the installer's wait for a running copy, an
// uninstall, a close from the task bar while the intro shows) waits for the start-up to reach
// its end and then runs as any close does: the tree saved into the program's own User folder
// as it was read, the farewell, exit code 0; nothing lands in the folder it was started from.
TEST(StartUpClose, ACloseDuringTheStartUpRunsAtItsEnd)
{
    std::vector<Quote> quotes;
    for (int i = 1; i <= 200; ++i)
        quotes.push_back({i, "Auteur " + std::to_string(i) + "|||Bron||1999", "Tekst " + std::to_string(i)});
    const std::string userTree = "<r>Eigen\r\n <#3>Lijst\r\n<r>Ander\r\n";
    const std::string userList = std::string("\x01\x00\x00\x00\x07\x00\x00\x00", 8);
    // "" is the first moment after the start-up: the window shows, the lists are filled.
    for (const char* stage : {"intro", "sections", "load-early", "load-late", "first-fill", ""}) {
        SCOPED_TRACE(*stage ? stage : "right after the first showing");
        Install install;
        install.WriteFile("D/iDbRecs.dat", DatabaseBytes(quotes));
        install.WriteFile("D/Sections.dat", "<r>Geleverd\r\n");
        install.WriteFile("User/Sections.dat", userTree);
        install.WriteFile("User/3.dat", userList);
        const std::filesystem::path started = install.Dir() / "elders";
        std::filesystem::create_directories(started);

        SetEnvironmentVariableW(L"PARVEL_TEST_HOLD", *stage ? ui::Widen(stage).c_str() : nullptr);
        Program p(install, WorkingFolder{started});
        SetEnvironmentVariableW(L"PARVEL_TEST_HOLD", nullptr);
        HWND w = *stage ? p.WaitHeld(stage) : p.WaitMainWindow();
        ASSERT_NE(w, nullptr);
        PostMessageW(w, WM_CLOSE, 0, 0);
        p.Release();

        EXPECT_EQ(p.WaitExit(), 0u);
        EXPECT_EQ(install.ReadFile("User/Sections.dat"), userTree);
        EXPECT_EQ(install.ReadFile("User/3.dat"), userList);
        std::vector<std::string> user;
        for (const auto& e : std::filesystem::directory_iterator(install.Dir() / "User"))
            user.push_back(e.path().filename().string());
        std::sort(user.begin(), user.end());
        EXPECT_EQ(user, (std::vector<std::string>{"3.dat", "Sections.dat"}));
        EXPECT_TRUE(std::filesystem::is_empty(started));
    }
}

TEST_F(ParvelApp, SecondStartBringsTheFirstToTheFront)
{
    Program first(install);
    HWND w = first.WaitMainWindow();
    ASSERT_NE(w, nullptr) << first.State();
    // The application's window carries the task-bar button and is what gets minimised.
    HWND app = GetWindow(w, GW_OWNER);
    ASSERT_NE(app, nullptr);
    for (const wchar_t* args : {L"", L"anders"}) {
        SCOPED_TRACE(args);
        // The minimise box takes the whole program off the screen, main window included.
        // The second time the command the box sends is posted: under Wine a real click on
        // the box of a window just brought back is at times lost before it reaches it.
        if (*args == L'\0')
            first.RealClickMinimizeBox();
        else
            PostMessageW(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitFor([&] { return IsIconic(app); }));
        EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(w); }));
        Program second(install, args);
        EXPECT_EQ(second.WaitExit(), 0u);
        EXPECT_EQ(second.WaitMainWindow(100), nullptr);
        EXPECT_TRUE(WaitFor([&] { return !IsIconic(app) && IsWindowVisible(w); }));
        EXPECT_FALSE(IsIconic(w));
    }
    EXPECT_EQ(first.WaitExit(200), 0xFFFFFFFFu);  // still running
}

// The uninstall string of the product, set for one test and removed afterwards.
class RegisteredUninstaller {
public:
    explicit RegisteredUninstaller(const std::wstring& command)
    {
        HKEY k = nullptr;
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr);
        // The size is in bytes and includes the closing zero: a command of 4 characters takes 5 *
        // 2 = 10 bytes.
        RegSetValueExW(k, L"UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    }
    ~RegisteredUninstaller() { RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey); }

private:
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Parvel";
};

// The registered program is a process of its own and may write its file after the starting program
// has exited, so the file is polled for. On a timeout the result is "(not run)", which matches no
// expected content.
std::string WaitForFile(const Install& install, const char* name)
{
    return WaitFor([&] { return install.Exists(name); }) ? install.ReadFile(name) : "(not run)";
}

TEST_F(ParvelApp, UninstallRunsTheRegisteredProgramWithoutAWindow)
{
    const std::wstring probe = TestBinDir() + L"parvel_probe.exe";
    const std::wstring marker = (install.Dir() / "ran.txt").wstring();
    // The probe's path is quoted so that spaces in it don't split the command. The marker tells
    // the probe where to write, and what follows it comes back as the first line of that file.
    RegisteredUninstaller registered(L"\"" + probe + L"\" " + marker + L" /S");
    Program p(install, L"UnInstall");
    EXPECT_EQ(p.WaitExit(), 0u);
    EXPECT_EQ(p.WaitMainWindow(100), nullptr);
    std::string ran = WaitForFile(install, "ran.txt");
    EXPECT_EQ(ran.substr(0, ran.find('\n')), "/S");
}

TEST_F(ParvelApp, UninstallClosesTheRunningCopy)
{
    Program first(install);
    ASSERT_NE(first.WaitMainWindow(), nullptr) << first.State();
    const std::wstring probe = TestBinDir() + L"parvel_probe.exe";
    const std::wstring marker = (install.Dir() / "ran.txt").wstring();
    RegisteredUninstaller registered(L"\"" + probe + L"\" " + marker);
    Program second(install, L"UNINSTALL");
    EXPECT_EQ(second.WaitExit(), 0u);
    EXPECT_EQ(first.WaitExit(), 0u);
    EXPECT_NE(WaitForFile(install, "ran.txt"), "(not run)");
    EXPECT_TRUE(install.Exists("User/Sections.dat"));
}

TEST_F(ParvelApp, UninstallWithoutRegisteredStringDoesNothing)
{
    // A key left on the machine would make the program find a command, so it is removed first; if
    // there is none, the call merely fails.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Parvel");
    Program p(install, L"uninstall");
    EXPECT_EQ(p.WaitExit(), 0u);
    EXPECT_EQ(p.WaitMainWindow(100), nullptr);
    // A normal start creates this directory, so its absence shows that the program ended before
    // getting that far.
    EXPECT_FALSE(install.Exists("User"));
}

}  // namespace
