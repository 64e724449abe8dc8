// What a user sees of the main window at every screen class, read from the screen: each
// caption inside its face, a position of seven digits in full, the search panel's card
// whole; and what Tab moves among.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "controls/MMBtns.h"
#include "platform/Gdi.h"
#include "tests/support/win/ParvelRun.h"
#include "tests/support/win/SendInput.h"

namespace {

using namespace parveltest;

// The text buttons of the layout and the fractions of their faces.
const char* const kTextButtons[] = {
    "AddSectionBtn",   "DelSectionBtn",     "RenameSectionBtn", "AboutBtn",       "QuitBtn",  "HelpBtn",
    "AddToSectionBtn", "DelFromSectionBtn", "ToClipBrdBtn",     "PrintBtn",       "AndBtn",   "OfBtn",
    "NotBtn",          "ExactBtn",          "AnywhereBtn",      "StartSearchBtn", "ResetBtn",
};

btn::Fractions TextButtonFace()
{
    btn::Fractions f;
    f.faceW = 0.95;
    f.faceH = 0.7;
    f.shadowX = 0.01;
    f.shadowY = 0.05;
    return f;
}

// The client area of a window as the screen shows it.
class ClientPixels {
public:
    explicit ClientPixels(HWND window)
    {
        RECT r;
        GetClientRect(window, &r);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        width_ = r.right;
        height_ = r.bottom;
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        uint32_t* bits = nullptr;
        HBITMAP dib = ui::CreatePixelBitmap(width_, height_, bits);
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        const uint32_t* p = bits;
        pixels_.assign(p, p + static_cast<size_t>(width_) * height_);
        SelectObject(mem, old);
        DeleteObject(dib);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
    }
    COLORREF At(int x, int y) const
    {
        const uint32_t v = pixels_[static_cast<size_t>(y) * width_ + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Pixels of r where the two pictures differ.
    std::vector<POINT> Differences(const ClientPixels& other, const RECT& r) const
    {
        std::vector<POINT> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) != other.At(x, y)) out.push_back({x, y});
        return out;
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
};

// Waits until the screen shows a change inside r against `before` (or, with changed false,
// none), and gives the screen's picture then.
ClientPixels WaitForScreen(Program& p, const ClientPixels& before, const RECT& r, bool changed)
{
    for (int i = 0;; ++i) {
        p.WaitIdle();
        ClientPixels now(p.Main());
        if (now.Differences(before, r).empty() != changed || i == 100) return now;
        Sleep(20);
    }
}

struct HintSearch {
    DWORD pid;
    HWND main;
    std::vector<RECT> rects;
};

BOOL CALLBACK CollectHint(HWND w, LPARAM lp)
{
    auto* s = reinterpret_cast<HintSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    if (pid == s->pid && IsWindowVisible(w) && std::wstring(cls) == L"tooltips_class32") {
        RECT r;
        GetWindowRect(w, &r);
        MapWindowPoints(nullptr, s->main, reinterpret_cast<POINT*>(&r), 2);
        s->rects.push_back(r);
    }
    return TRUE;
}

// The shown hint windows of the program, in the main window's client coordinates.
std::vector<RECT> HintRects(Program& p)
{
    HintSearch search{p.ProcessId(), p.Main(), {}};
    EnumWindows(CollectHint, reinterpret_cast<LPARAM>(&search));
    return search.rects;
}

// The pixels of a button's caption: where its colour changes while the pointer is over it
// (enabled buttons), or those in the grey of disabled text.
std::vector<POINT> CaptionInk(Program& p, const std::string& name, const ClientPixels& idle)
{
    const ControlState s = p.Describe()[name];
    if (!s.Enabled) {
        std::vector<POINT> ink;
        const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
        for (int y = s.Bounds.top; y < s.Bounds.bottom; ++y)
            for (int x = s.Bounds.left; x < s.Bounds.right; ++x)
                if (idle.At(x, y) == grey) ink.push_back({x, y});
        return ink;
    }
    p.MoveOver(name);
    ClientPixels hot = WaitForScreen(p, idle, s.Bounds, true);
    // The button's hint may show by then; on a large scale it lies over the button's lower part.
    const std::vector<RECT> hints = HintRects(p);
    p.MoveOver("");
    WaitForScreen(p, idle, s.Bounds, false);
    std::vector<POINT> ink = hot.Differences(idle, s.Bounds);
    std::erase_if(ink, [&](const POINT& at) {
        return std::any_of(hints.begin(), hints.end(), [&](const RECT& r) { return PtInRect(&r, at) != 0; });
    });
    return ink;
}

void ExpectCaptionsInsideTheirFaces(Program& p)
{
    p.MoveOver("");
    const ClientPixels idle(p.Main());
    for (const char* name : kTextButtons) {
        SCOPED_TRACE(name);
        const ControlState s = p.Describe()[name];
        const int w = s.Bounds.right - s.Bounds.left, h = s.Bounds.bottom - s.Bounds.top;
        // The face as drawn, pushed in while held down; inside its one-pixel outline a pixel
        // of face stays free, as in the unscaled layout.
        RECT face = btn::Face(TextButtonFace(), w, h, s.Down && s.Enabled);
        OffsetRect(&face, s.Bounds.left, s.Bounds.top);
        const RECT inside{face.left + 2, face.top + 2, face.right - 2, face.bottom - 2};
        const std::vector<POINT> ink = CaptionInk(p, name, idle);
        EXPECT_GT(ink.size(), 10u) << "no caption found";
        int outside = 0;
        POINT first{};
        for (const POINT& at : ink)
            if (!PtInRect(&inside, at) && outside++ == 0) first = at;
        EXPECT_EQ(outside, 0) << "caption \"" << s.Caption << "\" leaves its face " << inside.left << "," << inside.top
                              << "-" << inside.right << "," << inside.bottom << ", first at " << first.x << ","
                              << first.y;
    }
}

// A position of seven digits shows in full in the position edit.
void ExpectAllDigitsShown(Program& p)
{
    const ControlState s = p.Describe()["CurItemEdit"];
    const std::string text = s.Caption;
    ASSERT_GE(text.size(), 2u);
    DWORD_PTR first = 0, last = 0, before = 0, margins = 0;
    SendMessageTimeoutW(s.Handle, EM_POSFROMCHAR, 0, 0, SMTO_NORMAL, 10000, &first);
    SendMessageTimeoutW(s.Handle, EM_POSFROMCHAR, text.size() - 1, 0, SMTO_NORMAL, 10000, &last);
    SendMessageTimeoutW(s.Handle, EM_POSFROMCHAR, text.size() - 2, 0, SMTO_NORMAL, 10000, &before);
    SendMessageTimeoutW(s.Handle, EM_GETMARGINS, 0, 0, SMTO_NORMAL, 10000, &margins);
    RECT client;
    GetClientRect(s.Handle, &client);
    const int firstX = static_cast<short>(LOWORD(first)), lastX = static_cast<short>(LOWORD(last));
    const int digit = lastX - static_cast<short>(LOWORD(before));
    EXPECT_GE(firstX, 0);
    EXPECT_LE(lastX + digit, client.right - static_cast<int>(HIWORD(margins)))
        << "\"" << text << "\": the last digit ends at " << lastX + digit << " of " << client.right;
}

// The search panel's card ends inside the window: where a row of the card meets the
// window's right edge, the card has given way to its border and the backdrop.
void ExpectTheWholeCard(Program& p)
{
    const ClientPixels shown(p.Main());
    RECT client;
    GetClientRect(p.Main(), &client);
    const int y = p.Describe()["SearchLbl"].Bounds.top + 2;  // a row of the card beside its label
    const COLORREF card = shown.At(client.right - 20, y);
    EXPECT_NE(shown.At(client.right - 2, y), card) << "the card runs on to the window's edge in row " << y;
}

// One run of the program per screen class, on a million quotations: the last position
// has seven digits.
class ParvelAtScreenClass : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        install = new Install;
        std::vector<Quote> quotes;
        for (int id = 1; id <= 1000000; ++id) quotes.push_back({id, "A|||||", "x"});
        install->WriteFile("D/iDbRecs.dat", DatabaseBytes(quotes));
        install->WriteFile("D/Sections.dat", "<r>Liefde\r\n <#1>Trouw\r\n");
    }
    static void TearDownTestSuite()
    {
        delete install;
        install = nullptr;
    }
    static Install* install;
};

Install* ParvelAtScreenClass::install = nullptr;

TEST_P(ParvelAtScreenClass, DigitsCardAndCaptionsFit)
{
    Program p(*install, L"", GetParam());
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    p.Click("LastBtn");
    auto d = p.Describe();
    EXPECT_EQ(d["CurItemEdit"].Caption, "1000000");
    EXPECT_EQ(d["TotalItemsLbl"].Caption, "van  1000000");
    ExpectAllDigitsShown(p);
    // The count stays under the quotation.
    EXPECT_LE(d["TotalItemsLbl"].Bounds.right, d["Quote"].Bounds.right);
    ExpectTheWholeCard(p);
    ExpectCaptionsInsideTheirFaces(p);
}

// The three classes: 640 x 480, 800 x 600 and 1024 x 768 windows.
INSTANTIATE_TEST_SUITE_P(Screens, ParvelAtScreenClass, testing::Values("640x480", "1024x768", "1280x1024"));

// The window on a scaled screen: the program is told the screen's DPI (as a monitor at
// 125 %, 150 % or 200 % reports it) and must pick the class of the screen as the user sees
// it and draw the window at the scale.
struct ScaledScreen {
    const char* Screen;  // device pixels; "" keeps the display's own
    int Dpi;  // 0 leaves the DPI to the system
    int Class;
    int Width, Height;  // the window's outer size in device pixels
    int TreeRow;
};

void PrintTo(const ScaledScreen& s, std::ostream* os) { *os << s.Screen << " at " << s.Dpi; }

// Every painted button that takes a press: a real press in its middle shows the pressed
// look there (the button under the pointer is the one the program presses); the pointer
// then leaves it before the release, so nothing is clicked.
void ExpectPressesLandOnTheirButtons(Program& p)
{
    std::vector<std::string> names(std::begin(kTextButtons), std::end(kTextButtons));
    for (const char* nav : {"FirstBtn", "PreviousBtn", "NextBtn", "LastBtn", "TesmarBtn"}) names.push_back(nav);
    SetForegroundWindow(p.Main());
    POINT corner{2, 2};  // over the background only
    ClientToScreen(p.Main(), &corner);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ControlState s = p.Describe()[name];
        if (!s.Enabled || s.Down) continue;  // no press to see
        POINT at{(s.Bounds.left + s.Bounds.right) / 2, (s.Bounds.top + s.Bounds.bottom) / 2};
        ClientToScreen(p.Main(), &at);
        testinput::MouseInput(0, corner);
        const ClientPixels away = WaitForScreen(p, ClientPixels(p.Main()), s.Bounds, false);
        testinput::MouseInput(0, at);
        // Hovered (the caption of a text button turns white), not yet pressed.
        const bool text = std::find(std::begin(kTextButtons), std::end(kTextButtons), name) != std::end(kTextButtons);
        const ClientPixels hot = WaitForScreen(p, away, s.Bounds, text);
        testinput::MouseInput(MOUSEEVENTF_LEFTDOWN, at);
        const ClientPixels pressed = WaitForScreen(p, hot, s.Bounds, true);
        EXPECT_FALSE(pressed.Differences(hot, s.Bounds).empty()) << "no pressed look under the pointer";
        testinput::MouseInput(0, corner);
        testinput::MouseInput(MOUSEEVENTF_LEFTUP, corner);
        WaitForScreen(p, away, s.Bounds, false);
    }
}

class ParvelAtScreenScale : public testing::TestWithParam<ScaledScreen> {
protected:
    void SetUp() override
    {
        if (GetParam().Dpi > 0) SetEnvironmentVariableW(L"PARVEL_TEST_DPI", std::to_wstring(GetParam().Dpi).c_str());
        install_.WriteFile("D/iDbRecs.dat", DatabaseBytes({{1, "Multatuli|1820-1887|Schrijver|||", "Een."},
                                                           {2, "Vondel|1587-1679|Dichter|||", "Twee."},
                                                           {3, "Hooft|1581-1647|Dichter|||", "Drie."}}));
        install_.WriteFile("D/Sections.dat", "<r>Liefde\r\n <#1>Trouw\r\n<r>Moed\r\n");
    }
    void TearDown() override { SetEnvironmentVariableW(L"PARVEL_TEST_DPI", nullptr); }
    Install install_;
};

TEST_P(ParvelAtScreenScale, ClassSizeRowsCaptionsAndPresses)
{
    const ScaledScreen& c = GetParam();
    Program p(install_, L"", c.Screen);
    ASSERT_NE(p.WaitMainWindow(60000), nullptr);
    auto d = p.Describe();
    EXPECT_EQ(d["@ScreenClass"].Caption, std::to_string(c.Class));
    RECT w;
    GetWindowRect(p.Main(), &w);
    EXPECT_EQ(w.right - w.left, c.Width);
    EXPECT_EQ(w.bottom - w.top, c.Height);
    EXPECT_EQ(d["@TreeItemHeight"].Caption, std::to_string(c.TreeRow));

    // The tree's rows where the program draws them: a click in the second and third row
    // selects the items shown there (the subsection under the collapsed section is hidden).
    for (auto [row, item] : {std::pair{1, "2"}, {2, "4"}}) {
        p.ClickTreeRow(row);
        EXPECT_EQ(p.Field("@SelectedItem"), item) << "row " << row;
    }
    p.ClickTreeRow(0);
    p.WaitIdle();
    // The hint panel names the item in the row under the pointer.
    DWORD_PTR r = 0;
    SendMessageTimeoutW(p.Describe()["SectionLst"].Handle, WM_MOUSEMOVE, 0, MAKELPARAM(40, c.TreeRow * 3 / 2),
                        SMTO_NORMAL, 10000, &r);
    d = p.Describe();
    EXPECT_TRUE(d["HintPnl"].Visible);
    EXPECT_EQ(d["HintPnl"].Caption, "Rubriek: Liefde");
    p.MoveOver("");

    ExpectCaptionsInsideTheirFaces(p);
    ExpectPressesLandOnTheirButtons(p);
}

// On the test display of 1024 x 768: 100 % (class 1), 125 % and 150 % (both seen as
// smaller than 800 x 600, so class 0, drawn at 800 x 600 and 960 x 720).
INSTANTIATE_TEST_SUITE_P(Scales, ParvelAtScreenScale,
                         testing::Values(ScaledScreen{"1024x768", 96, 1, 800, 600, 16},
                                         ScaledScreen{"1024x768", 120, 0, 800, 600, 16},
                                         ScaledScreen{"1024x768", 144, 0, 960, 720, 20}));

// 200 % needs a display of its own larger than the test display (a window of 1280 x 960
// and more): run with a display of 2560 x 1600 and a Wine prefix whose LogPixels is 192,
// by the test parvel_layout_at_200. Without a stand-in the DPI is the system's own.
INSTANTIATE_TEST_SUITE_P(DISABLED_LargeDisplay, ParvelAtScreenScale,
                         testing::Values(ScaledScreen{"", 0, 1, 1600, 1200, 32},
                                         ScaledScreen{"2560x1440", 192, 0, 1280, 960, 26},
                                         ScaledScreen{"", 96, 2, 1024, 768, 21}));

TEST(ParvelLayout, TabMovesAmongTheTreeTheMemoTheEditsAndTheListsOnly)
{
    Install install;
    install.WriteFile("D/iDbRecs.dat", DatabaseBytes({{11, "Multatuli|1820-1887|Schrijver|||", "Tekst."}}));
    Program p(install);
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    const std::vector<std::string> order = {
        "SectionLst",         "Quote",         "CurItemEdit", "SearchEdit",   "AuthorLst",
        "AuthorLifetimeEdit", "AuthorKindLst", "SourceLst",   "PublisherLst", "YearEdit"};
    // From wherever the focus starts, Tab reaches the tree, and goes round from there.
    for (int i = 0; i < 20 && p.Field("@Focus") != "SectionLst"; ++i) p.PressKey(VK_TAB);
    ASSERT_EQ(p.Field("@Focus"), "SectionLst");
    std::vector<std::string> forward, backward;
    for (size_t i = 0; i < order.size(); ++i) {
        p.PressKey(VK_TAB);
        forward.push_back(p.Field("@Focus"));
    }
    for (size_t i = 0; i < order.size(); ++i) {
        p.PressKey(VK_TAB, true);
        backward.push_back(p.Field("@Focus"));
    }
    std::vector<std::string> expectForward(order.begin() + 1, order.end());
    expectForward.push_back("SectionLst");
    std::vector<std::string> expectBackward(order.rbegin(), order.rend());
    EXPECT_EQ(forward, expectForward);
    EXPECT_EQ(backward, expectBackward);
}

}  // namespace
