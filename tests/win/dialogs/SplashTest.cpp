// The intro and about windows in process: one window of each kind, their flags, and how
// the about window goes away.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/MMBtns.h"
#include "dialogs/About.h"
#include "dialogs/Intro.h"
#include "platform/Application.h"
#include "platform/Widgets.h"

namespace {

// Travels through the LPARAM of the enumeration: size is the wanted client width and height in
// pixels, n the running count.
struct SizeCount {
    int size, n;
};

// A named callback: on i686 the enumeration wants a stdcall function, which a lambda is not.
BOOL CALLBACK CountWindowOfSize(HWND h, LPARAM lp)
{
    auto* c = reinterpret_cast<SizeCount*>(lp);
    RECT r;
    // GetClientRect puts left and top at 0, so right and bottom are the width and height; only a
    // visible window with a square client area of that size counts.
    if (IsWindowVisible(h) && GetClientRect(h, &r) && r.right == c->size && r.bottom == c->size) ++c->n;
    return TRUE;
}

int VisibleTopLevelWindowsOfSize(int size)
{
    SizeCount count{size, 0};
    // Looks only at windows of the calling thread and returns after the last callback, so count
    // can live on the stack.
    EnumThreadWindows(GetCurrentThreadId(), CountWindowOfSize, reinterpret_cast<LPARAM>(&count));
    return count.n;
}

// The lParam is that of a real release: repeat count 1, with bits 30 and 31 set. SendMessageW
// returns once the window has handled it, so visibility can be checked right after.
void ReleaseKey(HWND target, WORD key) { SendMessageW(target, WM_KEYUP, key, 0xC0000001); }

void HoldControl(bool held)
{
    // The whole table is read first so that only Ctrl changes; the high bit, 0x80, marks a key as
    // down. This state belongs to the thread and lasts until it is set back.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST(IntroWindow, ExistsFromShowUntilDestroyed)
{
    EXPECT_FALSE(IntroFormExists);
    ShowIntroForm();
    ASSERT_TRUE(IntroFormExists);
    TIntroForm* first = IntroForm;
    ShowIntroForm();
    EXPECT_EQ(IntroForm, first);
    EXPECT_EQ(VisibleTopLevelWindowsOfSize(282), 1);
    EXPECT_EQ(IntroForm->Gauge->Progress(), 50);  // half until the first update
    EXPECT_TRUE(IntroForm->AlwaysOnTop());
    EXPECT_EQ(IntroForm->Text->Text(), "Een ogenblik geduld, bezig met laden...");
    DestroyIntroForm();
    EXPECT_FALSE(IntroFormExists);
    EXPECT_EQ(IntroForm, nullptr);
    EXPECT_EQ(VisibleTopLevelWindowsOfSize(282), 0);
}

TEST(AboutWindow, OneWindowThatHidesOnEnterOrEscapeWithoutModifiers)
{
    ShowAboutBox();
    ASSERT_TRUE(AboutBoxExists);
    TAboutBox* first = AboutBox;
    ShowAboutBox();
    EXPECT_EQ(AboutBox, first);
    EXPECT_EQ(VisibleTopLevelWindowsOfSize(329), 1);
    EXPECT_EQ(AboutBox->CloseBtn->Caption(), "Sluiten");

    HoldControl(true);
    ReleaseKey(AboutBox->Handle(), VK_RETURN);
    HoldControl(false);
    EXPECT_TRUE(AboutBox->Visible()) << "Ctrl+Enter does nothing";

    for (WORD key : {VK_RETURN, VK_ESCAPE}) {
        // Shows the window again, since the round before left it hidden.
        ShowAboutBox();
        ASSERT_TRUE(AboutBox->Visible());
        ReleaseKey(AboutBox->Handle(), key);
        EXPECT_FALSE(AboutBox->Visible()) << key;
        EXPECT_TRUE(AboutBoxExists);  // hidden, not destroyed
    }
    ShowAboutBox();
    AboutBox->CloseBtnClick();
    EXPECT_FALSE(AboutBox->Visible());
}

TEST(AboutWindow, HidesWhenAnotherWindowIsActivated)
{
    ui::Form other;
    other.SetClientSize(100, 100);
    other.Show();
    ShowAboutBox();
    SetActiveWindow(AboutBox->Handle());
    ASSERT_TRUE(AboutBox->Visible());
    SetActiveWindow(other.Handle());
    ui::App().ProcessMessages();
    EXPECT_FALSE(AboutBox->Visible());
    // Hiding keeps the window alive, so it has to be destroyed explicitly.
    DestroyAboutBox();
    EXPECT_FALSE(AboutBoxExists);
}

}  // namespace
