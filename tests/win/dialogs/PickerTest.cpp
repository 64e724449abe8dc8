// The subsection picker answered with real key strokes and clicks, and the rows of a
// section tree as the screen shows them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/Bk.h"
#include "controls/MMBtns.h"
#include "dialogs/SctnsDlg.h"
#include "platform/Dpi.h"
#include "platform/Form.h"
#include "sections/display/SectionOutline.h"
#include "tests/support/win/ModalInput.h"

namespace {

using modal::Press;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr int kRow = 13;

TSectionTree Sample()
{
    TSectionTree t;
    t.Append(1, "<r>Vrij zoekresultaat");  // 1
    t.Append(1, "<r>Liefde");  // 2
    t.Append(2, "<#1>Trouw");  // 3
    t.Append(2, "<r>Ouders");  // 4
    t.Append(3, "<#2>Moeders");  // 5
    t.Append(2, "<#3>Verlangen");  // 6
    t.Append(1, "<#4>Los");  // 7
    t.Append(1, "<#5>Over <r>ust");  // 8: fails the strict test
    t.Append(1, "<r>Leeg");  // 9
    t.ExpandAll(2);
    t.Select(5);
    return t;
}

std::string Pick(int excluded, std::function<void(TSectionsDialog&)> step)
{
    HWND shown = nullptr;
    modal::StepInDialog<TSectionsDialog>(SectionsDialog, step, shown);
    std::string chosen = ShowSectionsDialog("Citaat toevoegen aan subrubriek", Sample(), excluded);
    EXPECT_EQ(SectionsDialog, nullptr);
    EXPECT_TRUE(shown && !IsWindow(shown)) << "each call destroys its dialog";
    return chosen;
}

// A click on a row of the picker's tree (0-based among the shown rows).
void ClickRow(TSectionsDialog& d, int row)
{
    modal::Click(d.Handle(), d.SectionLst->Left() + 40, d.SectionLst->Top() + 2 + row * kRow + kRow / 2);
}

TEST(Picker, OnlyAnAllowedSubsectionCanBeChosen)
{
    std::string chosen = Pick(7, [](TSectionsDialog& d) {
        EXPECT_EQ(d.Caption(), "Citaat toevoegen aan subrubriek");
        EXPECT_EQ(d.ClientWidth(), 312);
        EXPECT_EQ(d.ClientHeight(), 183);
        EXPECT_EQ(d.ExcludedItem, 7);
        EXPECT_EQ(d.SectionLst->Tree().Count(), 9) << "the same items";
        EXPECT_EQ(d.SectionLst->RowCount(), 5) << "all collapsed";
        EXPECT_FALSE(d.OkBtn->Enabled());
        EXPECT_EQ(d.OkBtn->Caption(), "Selecteren");

        ClickRow(d, 2);  // the excluded subsection
        EXPECT_EQ(d.SectionLst->SelectedItem(), 7);
        EXPECT_FALSE(d.OkBtn->Enabled());
        Press(VK_RETURN);
        EXPECT_EQ(d.GetModalResult(), ui::mrNone);
        ClickRow(d, 3);  // a name holding "<r>"
        EXPECT_EQ(d.SectionLst->SelectedItem(), 8);
        EXPECT_FALSE(d.OkBtn->Enabled());

        // Enter on a section opens it and leaves the dialog open.
        ClickRow(d, 1);
        EXPECT_EQ(d.SectionLst->SelectedItem(), 2);
        Press(VK_RETURN);
        EXPECT_EQ(d.GetModalResult(), ui::mrNone);
        EXPECT_TRUE(d.SectionLst->Tree().Expanded(2));
        EXPECT_EQ(d.SectionLst->RowCount(), 8);
        EXPECT_FALSE(d.OkBtn->Enabled());
        Press(VK_RETURN);
        EXPECT_FALSE(d.SectionLst->Tree().Expanded(2)) << "and a second Enter closes it";
        Press(VK_RETURN);
        EXPECT_TRUE(d.SectionLst->Tree().Expanded(2));

        Press(VK_DOWN);  // onto "Trouw"
        EXPECT_EQ(d.SectionLst->SelectedItem(), 3);
        EXPECT_TRUE(d.OkBtn->Enabled());
        Press(VK_RETURN, VK_SHIFT);
        EXPECT_EQ(d.GetModalResult(), ui::mrNone) << "Shift+Enter does nothing";
        Press(VK_RETURN);
    });
    EXPECT_EQ(chosen, "<#1>Trouw");

    chosen = Pick(3, [](TSectionsDialog& d) {
        ClickRow(d, 1);
        Press(VK_RETURN);
        ClickRow(d, 4);  // "Verlangen", below "Trouw" and the closed "Ouders"
        EXPECT_EQ(d.SectionLst->SelectedItem(), 6);
        EXPECT_TRUE(d.OkBtn->Enabled());
        POINT p{d.OkBtn->Left() + 50, d.OkBtn->Top() + 6};
        modal::MoveTo(d.Handle(), p.x, p.y);
        EXPECT_EQ(d.OkBtn->Font().GetColor(), ui::colors::White) << "an enabled button lights up";
        modal::Click(d.Handle(), p.x, p.y);
    });
    EXPECT_EQ(chosen, "<#3>Verlangen");
}

// On a monitor at 150 % the picker opens at that scale: its size, its buttons, its rows
// (indented by their height), the tile drawn for it; clicks land where it draws.
TEST(Picker, OpensAtTheScaleOfItsMonitor)
{
    ui::SetDpiOverride(144);
    const std::string chosen = Pick(3, [](TSectionsDialog& d) {
        EXPECT_EQ(d.LayoutDpi(), 144);
        EXPECT_EQ(d.ClientWidth(), 468);
        EXPECT_EQ(d.ClientHeight(), 275);
        const RECT ok = d.OkBtn->BoundsRect();
        EXPECT_EQ(ok.left, 113);
        EXPECT_EQ(ok.top, 240);
        EXPECT_EQ(ok.right - ok.left, 165);
        EXPECT_EQ(ok.bottom - ok.top, 30);
        EXPECT_EQ(d.OkBtn->Font().Height(), 16);
        const int row = d.SectionLst->ItemHeight();
        EXPECT_EQ(row, 20);
        EXPECT_EQ(d.Bk->Background().Image().Width(), 48) << "the tile drawn at the scale";
        const auto clickRow = [&](int r) {
            modal::Click(d.Handle(), d.SectionLst->Left() + 60, d.SectionLst->Top() + 2 + r * row + row / 2);
        };
        clickRow(1);
        EXPECT_EQ(d.SectionLst->SelectedItem(), 2);
        Press(VK_RETURN);  // opens "Liefde"
        clickRow(4);  // "Verlangen"
        EXPECT_EQ(d.SectionLst->SelectedItem(), 6);
        POINT p{d.OkBtn->Left() + 70, d.OkBtn->Top() + 9};
        modal::MoveTo(d.Handle(), p.x, p.y);
        EXPECT_EQ(d.OkBtn->Font().GetColor(), ui::colors::White);
        modal::Click(d.Handle(), p.x, p.y);
    });
    ui::SetDpiOverride(0);
    EXPECT_EQ(chosen, "<#3>Verlangen");
}

TEST(Picker, StoppingGivesNothing)
{
    auto onSubsection = [](std::function<void(TSectionsDialog&)> stop) {
        return [stop](TSectionsDialog& d) {
            ClickRow(d, 2);
            ASSERT_TRUE(d.OkBtn->Enabled());
            stop(d);
        };
    };
    EXPECT_EQ(Pick(3, onSubsection([](TSectionsDialog&) { Press(VK_ESCAPE); })), "");
    EXPECT_EQ(Pick(3, onSubsection([](TSectionsDialog& d) {
                       modal::Click(d.Handle(), d.CancelBtn->Left() + 50, d.CancelBtn->Top() + 6);
                   })),
              "");
    EXPECT_EQ(Pick(3, onSubsection([](TSectionsDialog& d) { modal::ClickScreen(modal::CloseBox(d.Handle())); })), "");
    // The disabled "Selecteren" neither lights up nor answers.
    EXPECT_EQ(Pick(3,
                   [](TSectionsDialog& d) {
                       ClickRow(d, 1);
                       POINT p{d.OkBtn->Left() + 50, d.OkBtn->Top() + 6};
                       modal::MoveTo(d.Handle(), p.x, p.y);
                       EXPECT_EQ(d.OkBtn->Font().GetColor(), ui::colors::Yellow);
                       modal::Click(d.Handle(), p.x, p.y);
                       EXPECT_EQ(d.GetModalResult(), ui::mrNone);
                       Press(VK_ESCAPE);
                   }),
              "");
}

TEST(Picker, DrawsBlackOnWhiteWithTheSelectionInNavy)
{
    Pick(-1, [](TSectionsDialog& d) {
        HWND list = d.SectionLst->Handle();
        RECT rc;
        GetClientRect(list, &rc);
        Surface s(rc.right, rc.bottom);
        modal::Capture(list, s);
        EXPECT_EQ(s.At(rc.right - 5, kRow / 2), kNavy) << "item 1 selected";
        EXPECT_GT(modal::CountIn(s, kWhite, RECT{13, 0, 200, kRow}), 10) << "white text on navy";
        EXPECT_GT(modal::CountIn(s, kBlack, RECT{13, kRow, 200, 2 * kRow}), 10) << "black text on white";
        EXPECT_EQ(s.At(rc.right - 5, rc.bottom - 5), kWhite);
        // "Liefde" has children: its sign lies left of the text, the picker indenting by 13.
        EXPECT_GT(modal::CountIn(s, kBlack, RECT{0, kRow, 13, 2 * kRow}), 3);
        EXPECT_EQ(modal::CountIn(s, kBlack, RECT{0, 2 * kRow, 13, 3 * kRow}), 0) << "a subsection has no sign";
        Press(VK_ESCAPE);
    });
}

// Hand-edited subsections whose number is not plain digits name no list: the picker does
// not let them be chosen, by click or by Enter.
TEST(Picker, SubsectionsWithoutAPlainNumberCannotBeChosen)
{
    TSectionTree t;
    t.Append(1, "<r>Vrij zoekresultaat");
    for (const char* text : {"<#x>Letters", "<#->Streep", "<#>Leeg", "<#-3>Min", "<#07>Goed"}) t.Append(1, text);
    HWND shown = nullptr;
    modal::StepInDialog<TSectionsDialog>(
        SectionsDialog,
        [](TSectionsDialog& d) {
            for (int row = 1; row <= 4; ++row) {
                ClickRow(d, row);
                EXPECT_EQ(d.SectionLst->SelectedItem(), row + 1);
                EXPECT_FALSE(d.OkBtn->Enabled()) << d.SectionLst->Tree().Text(row + 1);
                Press(VK_RETURN);
                EXPECT_EQ(d.GetModalResult(), ui::mrNone);
            }
            ClickRow(d, 5);
            EXPECT_TRUE(d.OkBtn->Enabled()) << "leading zeros are digits";
            ClickRow(d, 1);
            // Only what "Selecteren" allows comes out, whatever closes the dialog.
            d.OkBtnClick();
        },
        shown);
    EXPECT_EQ(ShowSectionsDialog("Citaat toevoegen aan subrubriek", t, -1), "");
}

// A last row that shows only in part is drawn as far as it shows, like every other row.
TEST(Picker, DrawsTheLastRowThatShowsInPart)
{
    TSectionTree t;
    t.Append(1, "<r>Vrij zoekresultaat");
    for (int n = 1; n <= 14; ++n) t.Append(1, "<#" + std::to_string(n) + ">HOOFDSTUK " + std::to_string(n));
    HWND shown = nullptr;
    modal::StepInDialog<TSectionsDialog>(
        SectionsDialog,
        [](TSectionsDialog& d) {
            HWND list = d.SectionLst->Handle();
            RECT rc;
            GetClientRect(list, &rc);
            const int partial = rc.bottom / kRow;
            ASSERT_GT(rc.bottom % kRow, kRow / 3) << "the list ends inside a row";
            ASSERT_LT(2 * (rc.bottom % kRow), kRow) << "above that row's centre";
            Surface s(rc.right, rc.bottom);
            modal::Capture(list, s);
            const RECT fullRow{13, (partial - 1) * kRow, 200, partial * kRow};
            const RECT partRow{13, partial * kRow, 200, rc.bottom};
            ASSERT_GT(modal::CountIn(s, kBlack, fullRow), 10);
            EXPECT_GT(modal::CountIn(s, kBlack, partRow), 5) << "the top of the capitals shows";
            Press(VK_ESCAPE);
        },
        shown);
    ShowSectionsDialog("Citaat toevoegen aan subrubriek", t, -1);
}

// A main-window-like tree: white Arial on black, indentation 10.
struct Rows : ::testing::Test {
    void SetUp() override
    {
        form.SetClientSize(200, 120);
        form.SetColor(ui::colors::Black);
        tree = form.Make<TSectionOutline>();
        tree->SetBounds(0, 0, 200, 120);
        tree->SetBorder(false);
        tree->SetColor(ui::colors::Black);
        tree->SetFont(ui::Font("Arial", 11, ui::colors::White));
        tree->SetItemHeight(kRow);
        tree->SetDrawFocusRect(false);
        tree->OnDrawItem = [](ui::Outline& o, int row, const RECT& r, bool selected) {
            DrawSectionRow(o, row, r, selected, 10);
        };
        TSectionTree& t = tree->Tree();
        t.Append(1, "<r>Vrij zoekresultaat");  // row 0
        t.Append(1, "<r>Liefde");  // row 1
        t.Append(2, "<#1>Trouw");  // row 2 when expanded
        t.Append(1, "<#7>Liefde");  // then
        t.Append(1, "<r>Leeg");
        t.Select(1);
        form.Show();
    }
    void Capture()
    {
        tree->Repaint();
        modal::Capture(tree->Handle(), s);
    }
    // Ink of one row between two x positions.
    // Text is smoothed: a pixel counts as ink when it is mostly white.
    int Ink(int row, int x0, int x1) const
    {
        int n = 0;
        for (int y = row * kRow; y < (row + 1) * kRow; ++y)
            for (int x = x0; x < x1; ++x) {
                COLORREF c = s.At(x, y);
                n += GetRValue(c) + GetGValue(c) + GetBValue(c) > 3 * 160;
            }
        return n;
    }
    int LeftmostInk(int row) const
    {
        for (int x = 0; x < 200; ++x)
            if (Ink(row, x, x + 1)) return x;
        return -1;
    }
    int RightmostInk(int row) const
    {
        for (int x = 199; x >= 0; --x)
            if (Ink(row, x, x + 1)) return x;
        return -1;
    }
    ui::Form form;
    TSectionOutline* tree = nullptr;
    Surface s{200, 120};
};

TEST_F(Rows, SignsIndentationBoldAndTheSelectedRow)
{
    Capture();
    EXPECT_EQ(s.At(195, 6), kNavy) << "the selected row is navy";
    EXPECT_EQ(s.At(195, kRow + 6), kBlack);
    EXPECT_NEAR(LeftmostInk(0), 10, 1) << "no sign without children; the name starts 10 pixels in";
    // A collapsed section with children: "+" centred 5 pixels in.
    const int plus = Ink(1, 0, 10);
    EXPECT_GT(plus, 3);
    EXPECT_GE(LeftmostInk(1), 1);
    EXPECT_GE(LeftmostInk(1), 10 - 5 - 4);
    // The same name as a section and as a subsection: markers never show, the section is bold.
    const int bold = Ink(1, 10, 200), plain = Ink(2, 10, 200);
    EXPECT_GT(bold, plain + 5);
    EXPECT_NEAR(LeftmostInk(2), 10, 1);
    ui::MemoryDc dc(nullptr);
    ui::Canvas c(dc.Get());
    c.Font() = tree->Font();
    EXPECT_LE(RightmostInk(2), 10 + c.TextWidth("Liefde")) << "only the name is drawn";
    EXPECT_EQ(Ink(3, 0, 10), 0) << "an empty section has no sign";

    tree->Tree().Expand(2);
    Capture();
    const int minus = Ink(1, 0, 10);
    EXPECT_GT(minus, 0);
    EXPECT_LT(minus, plus) << "expanded: a minus";
    EXPECT_NEAR(LeftmostInk(2), 20, 1) << "one level down: 10 pixels further";
    EXPECT_LT(Ink(2, 20, 200), bold) << "a subsection is not bold";
}

}  // namespace
