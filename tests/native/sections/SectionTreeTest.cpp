#include "sections/SectionTree.h"

#include "tests/native/sections/TreeLines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Change = TSectionTree::TChange;

// 1 Vrij        level 1
// 2 Humor       level 1
// 3   Moppen    level 2
// 4   Sport     level 2
// 5     Voetbal level 3
// 6     Tennis  level 3
// 7   Woord     level 2
// 8 Liefde      level 1
// 9   Gedicht   level 2
TSectionTree Sample()
{
    TSectionTree tree;
    const std::pair<int, const char*> lines[] = {
        {1, "<r>Vrij zoekresultaat"}, {1, "<r>Humor"},   {2, "<#3>Moppen"}, {2, "<r>Sport"},
        {3, "<#4>Voetbal"},           {3, "<#5>Tennis"}, {2, "<#6>Woord"},  {1, "<r>Liefde"},
        {2, "<#7>Gedicht"},
    };
    for (const auto& [level, text] : lines) EXPECT_NE(tree.Append(level, text), 0);
    return tree;
}

struct RelationCase {
    int index;
    int parent, firstChild, nextSibling, lastDescendant;
    bool hasChildren;
};

TEST(SectionTree, RelationsFollowFromLevels)
{
    const TSectionTree tree = Sample();
    ASSERT_EQ(tree.Count(), 9);
    const RelationCase cases[] = {
        {1, 0, 0, 2, 1, false},  {2, 0, 3, 8, 7, true},  {3, 2, 0, 4, 3, false}, {4, 2, 5, 7, 6, true},
        {5, 4, 0, 6, 5, false},  {6, 4, 0, 0, 6, false}, {7, 2, 0, 0, 7, false}, {8, 0, 9, 0, 9, true},
        {9, 8, 0, 0, 9, false},  {0, 0, 1, 0, 0, false},  // 0 is no item; its first child is the first top-level item
        {10, 0, 0, 0, 0, false},
    };
    for (const RelationCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(tree.Parent(c.index), c.parent);
        EXPECT_EQ(tree.FirstChild(c.index), c.firstChild);
        EXPECT_EQ(tree.NextSibling(c.index), c.nextSibling);
        EXPECT_EQ(tree.LastDescendant(c.index), c.lastDescendant);
        EXPECT_EQ(tree.HasChildren(c.index), c.hasChildren);
    }
    EXPECT_TRUE(tree.IsAncestor(2, 6));
    EXPECT_FALSE(tree.IsAncestor(4, 7));
    EXPECT_FALSE(tree.IsAncestor(5, 5));
    EXPECT_EQ(tree.Text(0), "");
    EXPECT_EQ(tree.Level(10), 0);
}

TEST(SectionTree, VisibleRowsFollowExpandedAncestors)
{
    TSectionTree tree = Sample();
    EXPECT_EQ(tree.VisibleItems(), (std::vector<int>{1, 2, 8}));

    tree.Expand(2);
    EXPECT_EQ(tree.VisibleItems(), (std::vector<int>{1, 2, 3, 4, 7, 8}));
    EXPECT_FALSE(tree.IsVisible(5));

    // An expanded item under a collapsed one stays hidden with its children.
    tree.Expand(4);
    tree.Collapse(2);
    EXPECT_EQ(tree.VisibleItems(), (std::vector<int>{1, 2, 8}));
    EXPECT_FALSE(tree.IsVisible(5));
    EXPECT_TRUE(tree.Expanded(4));

    tree.Expand(2);
    EXPECT_EQ(tree.VisibleItems(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(tree.IsVisible(6));
    EXPECT_EQ(tree.VisibleCount(), 8);
    EXPECT_EQ(tree.ItemAtRow(5), 5);
    EXPECT_EQ(tree.ItemAtRow(9), 0);
    EXPECT_EQ(tree.ItemAtRow(0), 0);
    EXPECT_EQ(tree.RowOfItem(8), 8);
    EXPECT_EQ(tree.RowOfItem(9), 0);

    tree.Toggle(4);
    EXPECT_EQ(tree.VisibleItems(), (std::vector<int>{1, 2, 3, 4, 7, 8}));

    tree.CollapseAll();
    tree.ExpandAll(2);
    EXPECT_EQ(tree.VisibleItems(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(tree.Expanded(8));
}

TEST(SectionTree, AddingPlacesItemsAndRenumbersWhatFollows)
{
    TSectionTree tree = Sample();
    tree.Select(8);

    // Last child of Humor: behind its whole subtree, so Liefde moves from 8 to 9.
    EXPECT_EQ(tree.AddChild(2, "<#8>Nieuw"), 8);
    EXPECT_EQ(tree.Level(8), 2);
    EXPECT_EQ(tree.Text(9), "<r>Liefde");
    EXPECT_EQ(tree.Selected(), 9);

    EXPECT_EQ(tree.AddSibling(5, "<#9>Hockey"), 7);
    EXPECT_EQ(tree.Parent(7), 4);
    EXPECT_EQ(tree.Insert(3, "<r>Eerst"), 3);
    EXPECT_EQ(tree.Level(3), 2);
    EXPECT_EQ(tree.AddChild(0, "<r>Laatste"), 13);
    EXPECT_EQ(tree.Level(13), 1);
    EXPECT_EQ(tree.Selected(), 11);
    EXPECT_FALSE(tree.Expanded(13));

    EXPECT_EQ(Lines(tree),
              (std::vector<std::string>{"1:<r>Vrij zoekresultaat", "1:<r>Humor", "2:<r>Eerst", "2:<#3>Moppen",
                                        "2:<r>Sport", "3:<#4>Voetbal", "3:<#5>Tennis", "3:<#9>Hockey", "2:<#6>Woord",
                                        "2:<#8>Nieuw", "1:<r>Liefde", "2:<#7>Gedicht", "1:<r>Laatste"}));

    // No place in the tree: nothing changes.
    EXPECT_EQ(tree.AddChild(14, "x"), 0);
    EXPECT_EQ(tree.AddSibling(0, "x"), 0);
    EXPECT_EQ(tree.Insert(14, "x"), 0);
    EXPECT_EQ(tree.Append(3, "x"), 0);  // the last item has level 1
    EXPECT_EQ(tree.Append(0, "x"), 0);
    EXPECT_EQ(tree.Count(), 13);
    EXPECT_EQ(tree.Append(2, "x"), 14);
    EXPECT_EQ(tree.Parent(14), 13);
}

TEST(SectionTree, DeleteRemovesSubtreeAndRenumbers)
{
    TSectionTree tree = Sample();
    tree.Select(9);
    EXPECT_TRUE(tree.Delete(4));
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{"1:<r>Vrij zoekresultaat", "1:<r>Humor", "2:<#3>Moppen",
                                                     "2:<#6>Woord", "1:<r>Liefde", "2:<#7>Gedicht"}));
    EXPECT_EQ(tree.Selected(), 6);
    EXPECT_FALSE(tree.Delete(7));
    EXPECT_FALSE(tree.Delete(0));
    EXPECT_EQ(tree.Count(), 6);
}

struct DeleteCase {
    const char* what;
    std::vector<int> expanded;
    int selected;
    int removed;
    int selectedAfter;
};

TEST(SectionTree, DeleteMovesSelectionToTheItemInTheSameRow)
{
    const DeleteCase cases[] = {
        // Rows 1 Vrij, 2 Humor, 3 Liefde: Liefde's row becomes empty, the last row takes it.
        {"last top-level item", {}, 8, 8, 2},
        // Rows 1 Vrij 2 Humor 3 Moppen 4 Sport 5 Voetbal 6 Tennis 7 Woord 8 Liefde.
        {"middle child", {2, 4}, 4, 4, 4},  // Woord moves up into Sport's row 4
        {"last child", {2}, 7, 7, 7},  // Woord's row 5 now shows Liefde
        {"selection below removed", {2, 4}, 6, 4, 4},
        {"selection before removed", {2}, 3, 4, 3},
        {"selection after removed", {}, 9, 4, 6},
        // A hidden selected item hands the selection to its shown ancestor.
        {"hidden item", {}, 6, 6, 2},
        {"nothing selected", {}, 0, 2, 0},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSectionTree tree = Sample();
        for (int index : c.expanded) tree.Expand(index);
        tree.Select(c.selected);
        ASSERT_TRUE(tree.Delete(c.removed));
        EXPECT_EQ(tree.Selected(), c.selectedAfter);
    }

    TSectionTree single;
    single.Append(1, "<r>Vrij zoekresultaat");
    single.Select(1);
    single.Delete(1);
    EXPECT_EQ(single.Count(), 0);
    EXPECT_EQ(single.Selected(), 0);
}

TEST(SectionTree, CollapsingAnAncestorTakesTheSelection)
{
    TSectionTree tree = Sample();
    tree.ExpandAll(2);
    tree.Select(5);
    tree.Collapse(2);
    EXPECT_EQ(tree.Selected(), 2);

    tree.ExpandAll(2);
    tree.Select(7);
    tree.Collapse(4);  // not above the selected item
    EXPECT_EQ(tree.Selected(), 7);

    tree.ExpandAll(2);
    tree.Select(6);
    tree.CollapseAll();
    EXPECT_EQ(tree.Selected(), 2);
    EXPECT_EQ(tree.VisibleItems(), (std::vector<int>{1, 2, 8}));

    EXPECT_FALSE(tree.Select(10));
    EXPECT_EQ(tree.Selected(), 2);
    EXPECT_TRUE(tree.Select(0));
    EXPECT_EQ(tree.Selected(), 0);
}

TEST(SectionTree, NotifiesEveryChangeAndBatchesUpdates)
{
    TSectionTree tree = Sample();
    std::vector<std::pair<Change, int>> seen;
    tree.SetOnChange([&](Change change, int index) { seen.emplace_back(change, index); });

    tree.SetText(3, "<#3>Grappen");
    tree.SetText(3, "<#3>Grappen");  // no change, no notice
    tree.Expand(2);
    tree.Expand(2);
    tree.Select(4);
    tree.AddChild(2, "<#8>x");
    tree.Delete(8);
    EXPECT_EQ(
        seen,
        (std::vector<std::pair<Change, int>>{
            {Change::Text, 3}, {Change::Expanded, 2}, {Change::Selection, 4}, {Change::Items, 0}, {Change::Items, 0}}));

    seen.clear();
    tree.BeginUpdate();
    tree.BeginUpdate();
    tree.Delete(4);
    tree.SetText(2, "<r>Grappig");
    tree.EndUpdate();
    EXPECT_TRUE(seen.empty());
    tree.EndUpdate();
    EXPECT_EQ(seen, (std::vector<std::pair<Change, int>>{{Change::Items, 0}}));

    seen.clear();
    tree.BeginUpdate();
    tree.EndUpdate();
    EXPECT_TRUE(seen.empty());

    // A copy, as the subsection picker takes one, shares the items but not the handler.
    TSectionTree copy = tree;
    copy.SetText(2, "<r>Kopie");
    copy.Expand(2);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(tree.Text(2), "<r>Grappig");
    EXPECT_EQ(Lines(copy).size(), Lines(tree).size());
    EXPECT_EQ(copy.Selected(), tree.Selected());
}

}  // namespace
