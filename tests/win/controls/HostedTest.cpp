// The kit in a window: the pointer entering and leaving a button, a right-button press
// released elsewhere, and the background under the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/Bk.h"
#include "controls/MMBtns.h"
#include "platform/Form.h"

namespace {

void Send(ui::Form& f, UINT msg, int x, int y, WPARAM keys = 0)
{
    SendMessageW(f.Handle(), msg, keys, MAKELPARAM(x, y));
}

struct Hosted : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NE(form.Handle(), nullptr) << "no display";
        form.SetClientSize(200, 100);
        bk = form.Make<TBkControl>();
        bk->SetAlign(ui::Align::Client);
        button = form.Make<TBaseBtn>();
        button->SetBounds(20, 20, 60, 20);
        button->OnMouseIn = [this](ui::Control& c) { log.push_back(&c == button ? "in" : "in?"); };
        button->OnMouseOut = [this](ui::Control& c) { log.push_back(&c == button ? "out" : "out?"); };
        button->OnClick = [this](ui::Control&) { log.push_back("click"); };
    }
    ui::Form form;
    TBkControl* bk = nullptr;
    TBaseBtn* button = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Hosted, PointerEnteringAndLeavingCallsTheEvents)
{
    Send(form, WM_MOUSEMOVE, 5, 5);
    EXPECT_TRUE(log.empty());
    Send(form, WM_MOUSEMOVE, 30, 25);
    Send(form, WM_MOUSEMOVE, 35, 26);
    Send(form, WM_MOUSEMOVE, 150, 80);
    EXPECT_EQ(log, (std::vector<std::string>{"in", "out"}));
}

TEST_F(Hosted, ARightButtonReleasedElsewhereLeavesTheButtonPressed)
{
    Send(form, WM_RBUTTONDOWN, 30, 25, MK_RBUTTON);
    EXPECT_TRUE(button->Pressed());
    Send(form, WM_RBUTTONUP, 150, 80);
    EXPECT_TRUE(button->Pressed());
    Send(form, WM_RBUTTONDOWN, 30, 25, MK_RBUTTON);
    Send(form, WM_RBUTTONUP, 30, 25);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 0);
}

TEST_F(Hosted, TheLeftButtonHeldOutsideKeepsThePressedLookUntilItGoesUp)
{
    Send(form, WM_LBUTTONDOWN, 30, 25, MK_LBUTTON);
    Send(form, WM_MOUSEMOVE, 150, 80, MK_LBUTTON);
    EXPECT_TRUE(button->Pressed());
    Send(form, WM_LBUTTONUP, 150, 80);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 0);

    Send(form, WM_LBUTTONDOWN, 30, 25, MK_LBUTTON);
    Send(form, WM_LBUTTONUP, 31, 25);
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 1);
}

TEST_F(Hosted, TheBackgroundFillsTheClientAreaUnderTheButtons)
{
    EXPECT_EQ(bk->Width(), 200);
    EXPECT_EQ(bk->Height(), 100);
    EXPECT_EQ(form.ControlAt(POINT{30, 25}), button);
    EXPECT_EQ(form.ControlAt(POINT{150, 80}), bk);
}

namespace {

// The colour the window shows at a point of its client area, as drawn by its last paint.
COLORREF Shown(const ui::Form& f, int x, int y)
{
    UpdateWindow(f.Handle());
    HDC dc = GetDC(f.Handle());
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(f.Handle(), dc);
    return c;
}

}  // namespace

TEST_F(Hosted, AChangedButtonIsDrawnAgainWhetherItsWindowShowsOrShowsLater)
{
    button->SetFaceVisible(true);
    button->SetFaceWidth(1);
    button->SetFaceHeight(1);
    button->Pen().SetStyle(ui::PenStyle::Clear);
    button->SetShadowColor(ui::colors::Red);
    button->SetShadowXOffset(0);
    button->SetShadowYOffset(0);
    button->Brush().SetColor(ui::colors::Red);
    form.SetPosition(0, 0);
    form.Show();
    ASSERT_EQ(Shown(form, 50, 30), RGB(255, 0, 0));

    // A change while the window shows is drawn with its next paint.
    button->Brush().SetColor(ui::colors::Yellow);
    EXPECT_EQ(Shown(form, 50, 30), RGB(255, 255, 0));

    // A change while the window is hidden shows as soon as the window does.
    form.Hide();
    button->Brush().SetColor(ui::colors::Navy);
    form.Show();
    EXPECT_EQ(Shown(form, 50, 30), RGB(0, 0, 128));
    form.Hide();
}
