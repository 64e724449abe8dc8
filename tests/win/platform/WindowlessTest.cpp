// Windowless controls in their parent: painting order, hit testing, capture, enter and leave.
#include "platform/Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ui;

// Fills itself with one colour and writes down what happens to it.
class Block : public GraphicControl {
public:
    Block(WinControl* parent, Color c, std::vector<std::string>* log, std::string name)
        : GraphicControl(parent), color_(c), log_(log), name_(std::move(name))
    {
        OnClick = [this](Control&) { Note("click"); };
    }
    void Paint() override
    {
        Canvas().Brush().SetColor(color_);
        Canvas().FillRect(ClientRect());
    }
    void MouseEnter() override { Note("enter"); }
    void MouseLeave() override { Note("leave"); }
    void MouseDown(MouseButton b, ShiftState, int x, int y) override
    {
        Note(std::string(b == MouseButton::Left ? "ldown " : "rdown ") + std::to_string(x) + "," + std::to_string(y));
    }
    void MouseUp(MouseButton b, ShiftState, int, int) override { Note(b == MouseButton::Left ? "lup" : "rup"); }
    void MouseMove(ShiftState, int x, int y) override { lastMove = std::to_string(x) + "," + std::to_string(y); }
    std::string lastMove;

private:
    void Note(const std::string& what)
    {
        if (log_) log_->push_back(name_ + " " + what);
    }
    Color color_;
    std::vector<std::string>* log_;
    std::string name_;
};

COLORREF PixelOf(Form& f, int x, int y)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, f.ClientWidth(), f.ClientHeight());
    HGDIOBJ old = SelectObject(mem, bm);
    RECT all = f.ClientRect();
    f.PaintClient(mem, all);
    COLORREF c = GetPixel(mem, x, y);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return c;
}

void Send(Form& f, UINT msg, int x, int y, WPARAM keys = 0) { SendMessageW(f.Handle(), msg, keys, MAKELPARAM(x, y)); }

struct Host : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NE(form.Handle(), nullptr) << "no display";
        form.SetClientSize(200, 100);
        form.SetColor(colors::Black);
        bottom = form.Make<Block>(colors::Red, &log, "bottom");
        bottom->SetBounds(0, 0, 200, 100);
        a = form.Make<Block>(colors::Navy, &log, "a");
        a->SetBounds(10, 10, 50, 30);
        b = form.Make<Block>(colors::Lime, &log, "b");
        b->SetBounds(40, 20, 50, 30);  // overlaps a; made later, so above it
    }
    Form form;
    std::vector<std::string> log;
    Block *bottom = nullptr, *a = nullptr, *b = nullptr;
};

TEST_F(Host, PaintsChildrenInZOrderAndSkipsHiddenOnes)
{
    EXPECT_EQ(PixelOf(form, 15, 15), RGB(0, 0, 128));
    EXPECT_EQ(PixelOf(form, 45, 25), RGB(0, 255, 0)) << "the later child covers the earlier";
    EXPECT_EQ(PixelOf(form, 150, 80), RGB(255, 0, 0));
    form.BringToFront(*a);
    EXPECT_EQ(PixelOf(form, 45, 25), RGB(0, 0, 128));
    a->Hide();
    EXPECT_EQ(PixelOf(form, 45, 25), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(form, 15, 15), RGB(255, 0, 0));
}

TEST_F(Host, HitTestTakesTheTopmostVisibleEnabledChild)
{
    struct Case {
        POINT p;
        Control* expected;
    };
    for (const Case& c : {Case{{15, 15}, a}, Case{{45, 25}, b}, Case{{100, 90}, bottom}, Case{{300, 300}, nullptr}})
        EXPECT_EQ(form.ControlAt(c.p), c.expected) << c.p.x << "," << c.p.y;
    b->SetEnabled(false);
    EXPECT_EQ(form.ControlAt(POINT{45, 25}), a);
    EXPECT_EQ(form.ControlAt(POINT{45, 25}, true), b);
    b->Hide();
    EXPECT_EQ(form.ControlAt(POINT{45, 25}, true), a);
}

TEST_F(Host, MouseEnterAndLeaveFollowThePointer)
{
    Send(form, WM_MOUSEMOVE, 15, 15);
    Send(form, WM_MOUSEMOVE, 16, 15);
    Send(form, WM_MOUSEMOVE, 45, 25);
    Send(form, WM_MOUSEMOVE, 150, 80);
    std::vector<std::string> expected{"a enter", "a leave", "b enter", "b leave", "bottom enter"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(bottom->lastMove, "150,80") << "coordinates are the control's own";
    log.clear();
    SendMessageW(form.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(log, std::vector<std::string>{"bottom leave"});
}

TEST_F(Host, LeftButtonCapturesUntilReleased)
{
    Send(form, WM_MOUSEMOVE, 15, 15, 0);
    Send(form, WM_LBUTTONDOWN, 15, 15, MK_LBUTTON);
    EXPECT_EQ(GetCapture(), form.Handle());
    Send(form, WM_MOUSEMOVE, 150, 80, MK_LBUTTON);
    EXPECT_EQ(a->lastMove, "140,70") << "moves outside still go to the pressed control";
    Send(form, WM_LBUTTONUP, 150, 80);
    EXPECT_EQ(GetCapture(), nullptr);
    std::vector<std::string> pressedOutside{"a enter", "a ldown 5,5", "a leave", "bottom enter", "a lup"};
    EXPECT_EQ(log, pressedOutside) << "released outside: no click";
    log.clear();
    Send(form, WM_MOUSEMOVE, 20, 12);
    Send(form, WM_LBUTTONDOWN, 20, 12, MK_LBUTTON);
    Send(form, WM_LBUTTONUP, 21, 12);
    std::vector<std::string> clicked{"bottom leave", "a enter", "a ldown 10,2", "a click", "a lup"};
    EXPECT_EQ(log, clicked);
}

TEST_F(Host, QuickSecondPressIsADoubleClickOnlyWhereWanted)
{
    int dbl = 0;
    a->OnDblClick = [&](Control&) { ++dbl; };
    auto twoQuickClicks = [&] {
        log.clear();
        Send(form, WM_LBUTTONDOWN, 15, 15, MK_LBUTTON);
        Send(form, WM_LBUTTONUP, 15, 15);
        Send(form, WM_LBUTTONDBLCLK, 15, 15, MK_LBUTTON);
        Send(form, WM_LBUTTONUP, 15, 15);
        return std::count(log.begin(), log.end(), "a click");
    };
    EXPECT_EQ(twoQuickClicks(), 1);
    EXPECT_EQ(dbl, 1);
    a->SetDoubleClicks(false);
    EXPECT_EQ(twoQuickClicks(), 2);
    EXPECT_EQ(dbl, 1);
}

TEST_F(Host, RightButtonIsNotCaptured)
{
    Send(form, WM_RBUTTONDOWN, 15, 15, MK_RBUTTON);
    EXPECT_EQ(GetCapture(), nullptr);
    Send(form, WM_RBUTTONUP, 150, 80);
    std::vector<std::string> expected{"a rdown 5,5", "bottom rup"};
    EXPECT_EQ(log, expected);
}

TEST_F(Host, DestroyedChildIsForgottenByItsHost)
{
    Send(form, WM_MOUSEMOVE, 15, 15);
    Send(form, WM_LBUTTONDOWN, 15, 15, MK_LBUTTON);
    {
        Block temp(&form, colors::White, nullptr, "temp");
        temp.SetBounds(0, 0, 5, 5);
        EXPECT_EQ(form.Children().size(), 4u);
    }
    EXPECT_EQ(form.Children().size(), 3u);
    delete a;  // owned by the form, destroyed from outside: the form must not delete it again
    a = nullptr;
    Send(form, WM_MOUSEMOVE, 16, 16, MK_LBUTTON);
    Send(form, WM_LBUTTONUP, 16, 16);
    EXPECT_EQ(form.Children().size(), 2u);
}

TEST_F(Host, PaintToDrawsOneControlAnywhere)
{
    HDC screen = GetDC(nullptr);
    MemoryDc mem(screen);
    GdiPtr<HBITMAP> bm(CreateCompatibleBitmap(screen, 100, 100));
    ReleaseDC(nullptr, screen);
    SelectGuard keep(mem.Get(), bm.get());
    RECT r{0, 0, 100, 100};
    FillRect(mem.Get(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    a->PaintTo(mem.Get(), 0, 0);
    EXPECT_EQ(GetPixel(mem.Get(), 0, 0), RGB(0, 0, 128));
    EXPECT_EQ(GetPixel(mem.Get(), 49, 29), RGB(0, 0, 128));
    EXPECT_EQ(GetPixel(mem.Get(), 50, 30), RGB(255, 255, 255)) << "clipped to the control";
}

}  // namespace
