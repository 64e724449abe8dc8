#include <gtest/gtest.h>

#include "tests/support/native/DbTestSupport.h"

using namespace dbtest;

namespace {

// A store of n records with ids 1..n and texts "t<id>".
class SelectionTest : public ::testing::Test {
protected:
    TempDir dir;
    TiDbRecFile store;

    void LoadRecords(int n)
    {
        std::vector<Rec> recs;
        for (int i = 1; i <= n; ++i) recs.push_back({i, "info", "t" + std::to_string(i)});
        ASSERT_TRUE(LoadStore(store, dir, recs));
    }
    // Selects exactly the given chain positions, with the first one current.
    void SelectOnly(std::initializer_list<int> positions)
    {
        store.DeselectAll();
        for (int p : positions) RecordAt(store, p)->Selected = 1;
        store.SelCount = static_cast<int32_t>(positions.size());
        store.CurPos = 1;
        store.CurIndex = *positions.begin();
    }
};

TEST_F(SelectionTest, IndexOfPosWalksFromCacheOrNearerEnd)
{
    LoadRecords(10);
    struct Case {
        int fromPos, target, expectIndex;
    };
    // Positions 2, 4, 6, 8 and 10 selected: the n-th selected record is record 2n.
    const Case cases[] = {{1, 4, 8}, {1, 1, 2}, {1, 5, 10}, {5, 2, 4}, {3, 4, 8}, {4, 3, 6}, {2, 5, 10}};
    for (const Case& c : cases) {
        SelectOnly({2, 4, 6, 8, 10});
        ASSERT_EQ(store.IndexOfPos(c.fromPos), 2 * c.fromPos);
        EXPECT_EQ(store.IndexOfPos(c.target), c.expectIndex) << c.fromPos << " -> " << c.target;
        EXPECT_EQ(store.CurPos, c.target);
        EXPECT_EQ(store.CurIndex, c.expectIndex);
    }
}

TEST_F(SelectionTest, CachedPositionIsAnsweredWithoutLookingAtFlags)
{
    LoadRecords(10);
    SelectOnly({2, 4, 6, 8, 10});
    // The cache is trusted: position 1 gives record 2 even if its flag was cleared behind
    // the store's back.
    RecordAt(store, 2)->Selected = 0;
    EXPECT_EQ(store.IndexOfPos(1), 2);
}

TEST_F(SelectionTest, OutOfRangePositionsGiveZeroAndKeepTheCurrentRecord)
{
    LoadRecords(5);
    SelectOnly({1, 3, 5});
    ASSERT_EQ(store.IndexOfPos(2), 3);
    for (int bad : {0, -1, 4, 6}) {
        EXPECT_EQ(store.IndexOfPos(bad), 0) << bad;
        EXPECT_EQ(store.CurPos, 2);
        EXPECT_EQ(store.CurIndex, 3);
        EXPECT_EQ(store.GetRecordAt(bad).Id, 0);
        EXPECT_FALSE(store.Deselect(bad));
    }
    EXPECT_EQ(store.SelCount, 3);
}

TEST_F(SelectionTest, GetRecordAtCopiesTheRecordSharingItsBuffers)
{
    LoadRecords(4);
    store.SelectAll();
    const TiDbRec r = store.GetRecordAt(3);
    EXPECT_EQ(r.Id, 3);
    EXPECT_EQ(r.Selected, 1);
    EXPECT_STREQ(r.Text, "t3");
    EXPECT_EQ(r.Text, RecordAt(store, 3)->Text);
    EXPECT_EQ(store.CurPos, 3);
}

TEST_F(SelectionTest, EmptyStoreAndEmptySelectionGiveAllZeroRecord)
{
    TiDbRec r = store.GetRecordAt(1);
    EXPECT_EQ(r.Id, 0);
    EXPECT_EQ(r.Info, nullptr);
    EXPECT_EQ(r.Text, nullptr);
    EXPECT_EQ(r.InfoLen + r.TextLen + r.Selected, 0);

    LoadRecords(3);
    store.SelectAll();
    store.DeselectAll();
    r = store.GetRecordAt(1);
    EXPECT_EQ(r.Id, 0);
    EXPECT_EQ(r.Text, nullptr);
    EXPECT_EQ(store.SelCount, 0);
    EXPECT_EQ(store.CurPos, 0);
    EXPECT_EQ(store.CurIndex, 0);
}

TEST_F(SelectionTest, DeselectKeepsPositionSoItNamesTheFollowingRecord)
{
    LoadRecords(6);
    SelectOnly({1, 2, 4, 6});
    ASSERT_EQ(store.GetRecordAt(2).Id, 2);
    ASSERT_TRUE(store.Deselect(2));
    EXPECT_EQ(store.SelCount, 3);
    EXPECT_EQ(store.CurPos, 2);
    EXPECT_EQ(store.CurIndex, 0);
    EXPECT_EQ(RecordAt(store, 2)->Selected, 0);
    EXPECT_EQ(store.GetRecordAt(2).Id, 4);
    EXPECT_EQ(store.GetRecordAt(3).Id, 6);
    ASSERT_TRUE(store.Deselect(3));  // the last one: its position now names nothing
    EXPECT_EQ(store.GetRecordAt(3).Id, 0);
    EXPECT_EQ(store.GetRecordAt(2).Id, 4);
}

TEST_F(SelectionTest, SelectAllKeepsTheCurrentRecordCurrent)
{
    LoadRecords(10);
    SelectOnly({2, 7, 10});
    ASSERT_EQ(store.GetRecordAt(3).Id, 10);
    store.SelectAll();
    EXPECT_EQ(store.SelCount, 10);
    EXPECT_EQ(store.CurPos, 10);
    EXPECT_EQ(store.CurIndex, 10);
    EXPECT_EQ(store.GetRecordAt(10).Id, 10);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(RecordAt(store, i)->Selected, 1);

    store.CurIndex = 0;  // nothing cached: the first record becomes current
    store.SelectAll();
    EXPECT_EQ(store.CurPos, 1);
    EXPECT_EQ(store.CurIndex, 1);
}

TEST_F(SelectionTest, SelectAndDeselectAllOnEmptyStore)
{
    store.CurPos = 3;
    store.CurIndex = 4;
    store.SelCount = 5;
    store.DeselectAll();
    EXPECT_EQ(store.CurPos, 3);
    EXPECT_EQ(store.CurIndex, 4);
    EXPECT_EQ(store.SelCount, 5);
    store.SelectAll();
    EXPECT_EQ(store.CurPos, 0);
    EXPECT_EQ(store.CurIndex, 0);
    EXPECT_EQ(store.SelCount, 0);
}

TEST_F(SelectionTest, SteppingThroughTheSelectionBothWaysVisitsEveryRecordInOrder)
{
    LoadRecords(50);
    store.DeselectAll();
    std::vector<int> ids;
    for (int i = 3; i <= 50; i += 7) {
        RecordAt(store, i)->Selected = 1;
        ids.push_back(i);
    }
    store.SelCount = static_cast<int32_t>(ids.size());
    for (size_t p = 1; p <= ids.size(); ++p) EXPECT_EQ(store.GetRecordAt(static_cast<int32_t>(p)).Id, ids[p - 1]);
    for (size_t p = ids.size(); p >= 1; --p) EXPECT_EQ(store.GetRecordAt(static_cast<int32_t>(p)).Id, ids[p - 1]);
    EXPECT_EQ(store.GetRecordAt(static_cast<int32_t>(ids.size())).Id, ids.back());
    EXPECT_EQ(store.GetRecordAt(1).Id, ids.front());
}

}  // namespace
