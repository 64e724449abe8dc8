// What a user sees of the main window at every screen class, read from the screen: each
// caption inside its face, a position of seven digits in full, the search panel's card
// whole; and what Tab moves among.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/MMBtns.h"
#include "tests/win/app/ParvelRun.h"

namespace {

using namespace parveltest;

// The text buttons of the layout and the fractions of their faces.
const char* const kTextButtons[] = {
    "AddSectionBtn",   "DelSectionBtn",     "RenameSectionBtn", "AboutBtn", "QuitBtn", "HelpBtn",
    "AddToSectionBtn", "DelFromSectionBtn", "ToClipBrdBtn",     "PrintBtn", "AndBtn",  "OfBtn",
    "NotBtn",          "ExactBtn",          "AnywhereBtn",      "StartSearchBtn",     "ResetBtn",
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
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = width_;
        bi.bmiHeader.biHeight = -height_;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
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
                if (At(x, y) != other.At(x, y))
                    out.push_back({x, y});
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
        if (now.Differences(before, r).empty() != changed || i == 100)
            return now;
        Sleep(20);
    }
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
                if (idle.At(x, y) == grey)
                    ink.push_back({x, y});
        return ink;
    }
    p.MoveOver(name);
    ClientPixels hot = WaitForScreen(p, idle, s.Bounds, true);
    p.MoveOver("");
    WaitForScreen(p, idle, s.Bounds, false);
    return hot.Differences(idle, s.Bounds);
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
            if (!PtInRect(&inside, at) && outside++ == 0)
                first = at;
        EXPECT_EQ(outside, 0) << "caption \"" << s.Caption << "\" leaves its face " << inside.left << ","
                              << inside.top << "-" << inside.right << "," << inside.bottom << ", first at "
                              << first.x << "," << first.y;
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
        for (int id = 1; id <= 1000000; ++id)
            quotes.push_back({id, "A|||||", "x"});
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
    ASSERT_NE(p.WaitMainWindow(), nullptr);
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

TEST(ParvelLayout, TabMovesAmongTheTreeTheMemoTheEditsAndTheListsOnly)
{
    Install install;
    install.WriteFile("D/iDbRecs.dat", DatabaseBytes({{11, "Multatuli|1820-1887|Schrijver|||", "Tekst."}}));
    Program p(install);
    ASSERT_NE(p.WaitMainWindow(), nullptr);
    const std::vector<std::string> order = {"SectionLst", "Quote", "CurItemEdit", "SearchEdit", "AuthorLst",
                                            "AuthorLifetimeEdit", "AuthorKindLst", "SourceLst", "PublisherLst",
                                            "YearEdit"};
    // From wherever the focus starts, Tab reaches the tree, and goes round from there.
    for (int i = 0; i < 20 && p.Field("@Focus") != "SectionLst"; ++i)
        p.PressKey(VK_TAB);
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
