#include "app/Status.h"

#include <gtest/gtest.h>

namespace {

TStatusInput FreeResult(int curPos, int selCount)
{
    TStatusInput in;
    in.SelectedItem = 1;
    in.SelectedText = "<r>Vrij zoekresultaat";
    in.ItemCount = 4;
    in.NextListNumber = 3;
    in.StoreExists = true;
    in.CurPos = curPos;
    in.SelCount = selCount;
    in.TotalItemsCaption = "van ";
    return in;
}

TEST(UpdateStatusRules, NoStoreDisablesQuotationNavigationAndSearch)
{
    TStatusInput in = FreeResult(3, 25);
    in.StoreExists = false;
    TStatusOutput out = EvaluateStatus(in);
    EXPECT_FALSE(out.FirstPreviousEnabled);
    EXPECT_FALSE(out.NextLastEnabled);
    EXPECT_FALSE(out.SearchEnabled);
    EXPECT_FALSE(out.QuoteCommandsEnabled);
    EXPECT_FALSE(out.AddToSectionEnabled);
    EXPECT_EQ(out.CurItemText, "0");
    EXPECT_EQ(out.TotalItemsCaption, "van  0");
}

TEST(UpdateStatusRules, FreeResultAfterStartUp)
{
    TStatusOutput out = EvaluateStatus(FreeResult(1, 25));
    EXPECT_TRUE(out.AddSectionEnabled);
    EXPECT_FALSE(out.DelSectionEnabled);
    EXPECT_FALSE(out.RenameSectionEnabled);
    EXPECT_EQ(out.DelSectionCaption, "Rubriek verwijderen");
    EXPECT_EQ(out.RenameSectionCaption, "Rubriek hernoemen");
    EXPECT_FALSE(out.DelFromSectionEnabled);
    EXPECT_TRUE(out.AddToSectionEnabled);
    EXPECT_EQ(out.CurItemText, "1");
    EXPECT_EQ(out.TotalItemsCaption, "van  25");
    EXPECT_FALSE(out.FirstPreviousEnabled);
    EXPECT_TRUE(out.NextLastEnabled);
    EXPECT_TRUE(out.SearchEnabled);
    EXPECT_TRUE(out.QuoteCommandsEnabled);
}

TEST(UpdateStatusRules, FillingKeepsTheSearchPanelDisabledOnly)
{
    TStatusInput in = FreeResult(2, 25);
    in.FillingList = true;
    const TStatusOutput filling = EvaluateStatus(in);
    EXPECT_FALSE(filling.SearchEnabled);
    in.FillingList = false;
    const TStatusOutput after = EvaluateStatus(in);
    EXPECT_TRUE(after.SearchEnabled);
    // The rest of the window stays usable while a list fills.
    EXPECT_EQ(filling.NextLastEnabled, after.NextLastEnabled);
    EXPECT_EQ(filling.FirstPreviousEnabled, after.FirstPreviousEnabled);
    EXPECT_EQ(filling.AddSectionEnabled, after.AddSectionEnabled);
    EXPECT_EQ(filling.QuoteCommandsEnabled, after.QuoteCommandsEnabled);
    EXPECT_EQ(filling.AnywhereDown, after.AnywhereDown);
}

TEST(UpdateStatusRules, AddToSectionNeedsANumberedSubsection)
{
    TStatusInput in = FreeResult(1, 25);
    in.NextListNumber = 1;
    EXPECT_FALSE(EvaluateStatus(in).AddToSectionEnabled);
    in.NextListNumber = 2;
    in.ItemCount = 1;
    EXPECT_FALSE(EvaluateStatus(in).AddToSectionEnabled);
}

struct ItemCase {
    const char* text;
    int selected;
    bool add, delRename, delFrom, addTo, search;
    const char* delCaption;
};

TEST(UpdateStatusRules, SelectedItemKinds)
{
    const ItemCase cases[] = {
        {"<r>Vrij zoekresultaat", 1, true, false, false, true, true, "Rubriek verwijderen"},
        {"<r>Liefde", 2, true, true, false, false, false, "Rubriek verwijderen"},
        {"<#3>Trouw", 3, false, true, true, true, true, "Subrubriek verwijderen"},
        // A name holding the section mark counts as a section for the search panel.
        {"<#4>Een <r> naam", 4, false, true, false, false, false, "Subrubriek verwijderen"},
        {"los item", 5, false, true, true, true, true, "Subrubriek verwijderen"},
    };
    for (const ItemCase& c : cases) {
        TStatusInput in = FreeResult(2, 25);
        in.SelectedItem = c.selected;
        in.SelectedText = c.text;
        in.ItemCount = 6;
        TStatusOutput out = EvaluateStatus(in);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(out.AddSectionEnabled, c.add);
        EXPECT_EQ(out.DelSectionEnabled, c.delRename);
        EXPECT_EQ(out.RenameSectionEnabled, c.delRename);
        EXPECT_EQ(out.DelFromSectionEnabled, c.delFrom);
        EXPECT_EQ(out.AddToSectionEnabled, c.addTo);
        EXPECT_EQ(out.SearchEnabled, c.search);
        EXPECT_EQ(out.DelSectionCaption, c.delCaption);
    }
}

TEST(UpdateStatusRules, EmptySubsectionKeepsSearchButNotQuotationCommands)
{
    TStatusInput in = FreeResult(0, 0);
    in.SelectedItem = 2;
    in.SelectedText = "<#1>Leeg";
    TStatusOutput out = EvaluateStatus(in);
    EXPECT_EQ(out.CurItemText, "0");
    EXPECT_EQ(out.TotalItemsCaption, "van  0");
    EXPECT_FALSE(out.FirstPreviousEnabled);
    EXPECT_FALSE(out.NextLastEnabled);
    EXPECT_FALSE(out.DelFromSectionEnabled);
    EXPECT_FALSE(out.AddToSectionEnabled);
    EXPECT_FALSE(out.QuoteCommandsEnabled);
    EXPECT_TRUE(out.SearchEnabled);
}

struct NavCase {
    int cur, count;
    bool firstPrev, nextLast;
};

TEST(UpdateStatusRules, NavigationButtonsByPosition)
{
    const NavCase cases[] = {
        {1, 25, false, true}, {2, 25, true, true}, {25, 25, true, false}, {1, 1, false, false}, {0, 0, false, false},
    };
    for (const NavCase& c : cases) {
        TStatusOutput out = EvaluateStatus(FreeResult(c.cur, c.count));
        SCOPED_TRACE(testing::Message() << c.cur << " of " << c.count);
        EXPECT_EQ(out.FirstPreviousEnabled, c.firstPrev);
        EXPECT_EQ(out.NextLastEnabled, c.nextLast);
    }
}

TEST(UpdateStatusRules, SearchModeDecidesThePressedButton)
{
    TStatusInput in = FreeResult(1, 2);
    in.AnywhereMode = true;
    EXPECT_TRUE(EvaluateStatus(in).AnywhereDown);
    EXPECT_FALSE(EvaluateStatus(in).ExactDown);
    in.AnywhereMode = false;
    EXPECT_FALSE(EvaluateStatus(in).AnywhereDown);
    EXPECT_TRUE(EvaluateStatus(in).ExactDown);
}

TEST(UpdateStatusRules, TotalCaptionIsStableWhenAppliedAgain)
{
    TStatusInput in = FreeResult(1, 25);
    TStatusOutput first = EvaluateStatus(in);
    in.TotalItemsCaption = first.TotalItemsCaption;
    EXPECT_EQ(EvaluateStatus(in).TotalItemsCaption, "van  25");
    EXPECT_EQ(TotalCaption("", 7), " 7");
    EXPECT_EQ(TotalCaption("van  0", 7), "van  7");
}

}  // namespace
