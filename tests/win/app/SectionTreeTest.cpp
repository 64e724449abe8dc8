// The section tree of the running program: the hint panel that names the item under the
// pointer, shown only with a new caption and hidden over the bare background.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Gdi.h"
#include "tests/support/win/ParvelRun.h"

namespace {

using namespace parveltest;

constexpr int kRow = 13;

int ArialWidth(const std::string& text)
{
    ui::MemoryDc dc(nullptr);
    ui::Canvas c(dc.Get());
    c.Font() = ui::Font("Arial", 11);
    return c.TextWidth(text);
}

TEST(SectionTree, TheHintPanelNamesTheItemUnderThePointer)
{
    Install install;
    install.WriteFile("User/Sections.dat", "<r>Liefde\r\n <#1>Trouw\r\n <r>Ouders\r\n  <#2>Moeders\r\nMet de hand\r\n");
    Program p(install, L"", "640x480");
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    HWND tree = p.Describe()["SectionLst"].Handle;
    ASSERT_NE(tree, nullptr);
    auto overRow = [&](int row) {
        DWORD_PTR r = 0;
        SendMessageTimeoutW(tree, WM_MOUSEMOVE, 0, MAKELPARAM(30, row * kRow + 5), SMTO_NORMAL, 10000, &r);
        return p.Describe()["HintPnl"];
    };

    ControlState hint = p.Describe()["HintPnl"];
    EXPECT_FALSE(hint.Visible) << "hidden at start";
    const RECT place = hint.Bounds;

    hint = overRow(0);
    EXPECT_TRUE(hint.Visible);
    EXPECT_EQ(hint.Caption, "Rubriek: Vrij zoekresultaat");
    EXPECT_EQ(hint.Bounds.right - hint.Bounds.left, ArialWidth("Rubriek: Vrij zoekresultaat") + 10);
    EXPECT_EQ(hint.Bounds.left, place.left) << "its place does not change";
    EXPECT_EQ(hint.Bounds.top, place.top);

    hint = overRow(1);
    EXPECT_EQ(hint.Caption, "Rubriek: Liefde");
    EXPECT_EQ(hint.Bounds.right - hint.Bounds.left, ArialWidth("Rubriek: Liefde") + 10);

    // A hand-written item without markers leaves the panel as it was.
    hint = overRow(2);
    EXPECT_EQ(hint.Caption, "Rubriek: Liefde");
    EXPECT_TRUE(hint.Visible);
    hint = overRow(8);
    EXPECT_EQ(hint.Caption, "Rubriek: Liefde") << "below the last row: no item, no change";

    // Over the bare background it goes; back over the same item it stays away until
    // another item has been hovered.
    p.MoveOver("");
    hint = p.Describe()["HintPnl"];
    EXPECT_FALSE(hint.Visible);
    EXPECT_EQ(hint.Caption, "Rubriek: Liefde");
    EXPECT_FALSE(overRow(1).Visible);
    EXPECT_TRUE(overRow(0).Visible);

    // Opened, the section shows its subsection.
    DWORD_PTR r = 0;
    SendMessageTimeoutW(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, kRow + 5), SMTO_NORMAL, 10000, &r);
    SendMessageTimeoutW(tree, WM_LBUTTONUP, 0, MAKELPARAM(30, kRow + 5), SMTO_NORMAL, 10000, &r);
    hint = overRow(2);
    EXPECT_EQ(hint.Caption, "Subrubriek: Trouw");
    EXPECT_EQ(hint.Bounds.right - hint.Bounds.left, ArialWidth("Subrubriek: Trouw") + 10);
}

}  // namespace
