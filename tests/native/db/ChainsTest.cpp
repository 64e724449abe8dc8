#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/Chains.h"

namespace {

// A chain of n links carrying the addresses of values[0..n-1].
struct ChainOf {
    std::vector<int> values;
    TPointerChain chain{"test"};
    explicit ChainOf(int n) : values(n)
    {
        for (int i = 0; i < n; ++i) {
            values[i] = i + 1;
            EXPECT_TRUE(chain.Add(&values[i]));
        }
    }
    TChainLink* LinkAt(int pos)
    {
        TChainLink* l = chain.Head;
        for (int i = 1; i < pos; ++i) l = l->Next;
        return l;
    }
    int ValueAt(int pos)
    {
        void* p = chain.GetItem(pos);
        return p ? *static_cast<int*>(p) : 0;
    }
};

TEST(PointerChain, EmptyChainAndInvalidPositionsGiveNothingAndKeepTheCursor)
{
    TPointerChain empty("empty");
    EXPECT_EQ(empty.GetItem(1), nullptr);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.CursorIndex, 0);
    EXPECT_EQ(empty.NextLink(), nullptr);
    EXPECT_FALSE(empty.Delete(1));
    EXPECT_FALSE(empty.Delete(0));

    ChainOf c(5);
    ASSERT_EQ(c.ValueAt(3), 3);
    for (int bad : {0, -1, 6}) {
        EXPECT_EQ(c.chain.GetItem(bad), nullptr) << bad;
        EXPECT_EQ(c.chain.CursorIndex, 3) << bad;
    }
    EXPECT_EQ(c.chain.NextLink(), c.LinkAt(4));
    EXPECT_EQ(c.chain.PrevLink(), c.LinkAt(2));
}

TEST(PointerChain, AddOnEmptyChainMakesHeadTailAndCursorOneLink)
{
    TPointerChain chain("one");
    int v = 7;
    ASSERT_TRUE(chain.Add(&v));
    EXPECT_EQ(chain.Count(), 1);
    EXPECT_EQ(chain.Head, chain.Tail);
    EXPECT_EQ(chain.Cursor, chain.Head);
    EXPECT_EQ(chain.CursorIndex, 1);
    EXPECT_EQ(chain.Head->Data, &v);
    EXPECT_EQ(chain.Head->Prev, nullptr);
    EXPECT_EQ(chain.Head->Next, nullptr);
    int w = 8;
    ASSERT_TRUE(chain.Add(&w));
    EXPECT_EQ(chain.CursorIndex, 2);
    EXPECT_EQ(chain.Cursor, chain.Tail);
    EXPECT_EQ(chain.Tail->Prev, chain.Head);
}

// Which end a jump starts from is made visible by cutting the route it must not take.
TEST(PointerChain, GetItemStartsFromCursorOrNearerEndAndTiesGoToTheEnds)
{
    struct Case {
        int cursorAt, target;
        int cutNextOf;  // the link whose Next is cut, 0 = none
        int cutPrevOf;  // the link whose Prev is cut, 0 = none
    };
    const Case cases[] = {
        {2, 6, 2, 0},  // distance 4 either way: from the tail
        {9, 5, 0, 9},  // distance 4 either way: from the head
        {2, 5, 0, 10},  // nearer the cursor: forwards from it
        {9, 6, 1, 0},  // nearer the cursor: backwards from it
        {1, 9, 1, 0},  // nearer the tail
        {10, 2, 0, 10},  // nearer the head
    };
    for (const Case& k : cases) {
        ChainOf c(10);
        ASSERT_EQ(c.ValueAt(k.cursorAt), k.cursorAt);
        TChainLink* cutN = k.cutNextOf ? c.LinkAt(k.cutNextOf) : nullptr;
        TChainLink* cutP = k.cutPrevOf ? c.LinkAt(k.cutPrevOf) : nullptr;
        TChainLink* savedN = cutN ? cutN->Next : nullptr;
        TChainLink* savedP = cutP ? cutP->Prev : nullptr;
        if (cutN) cutN->Next = nullptr;
        if (cutP) cutP->Prev = nullptr;
        EXPECT_EQ(c.ValueAt(k.target), k.target) << k.cursorAt << " -> " << k.target;
        EXPECT_EQ(c.chain.CursorIndex, k.target);
        if (cutN) cutN->Next = savedN;
        if (cutP) cutP->Prev = savedP;
    }
}

TEST(PointerChain, WalkingEveryPositionBothWaysGivesEveryItem)
{
    ChainOf c(7);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(c.ValueAt(i), i);
    for (int i = 7; i >= 1; --i) EXPECT_EQ(c.ValueAt(i), i);
}

TEST(PointerChain, DeleteLeavesCursorOnHeadAndKeepsLinksConsistent)
{
    ChainOf c(10);
    ASSERT_TRUE(c.chain.Delete(7));
    EXPECT_EQ(c.chain.Count(), 9);
    EXPECT_EQ(c.chain.CursorIndex, 1);
    EXPECT_EQ(c.chain.Cursor, c.chain.Head);
    EXPECT_EQ(c.ValueAt(7), 8);
    EXPECT_EQ(c.ValueAt(6), 6);

    ASSERT_TRUE(c.chain.Delete(1));
    EXPECT_EQ(c.ValueAt(1), 2);
    EXPECT_EQ(c.chain.Head->Prev, nullptr);
    ASSERT_TRUE(c.chain.Delete(c.chain.Count()));
    EXPECT_EQ(*static_cast<int*>(c.chain.Tail->Data), 9);
    EXPECT_EQ(c.chain.Tail->Next, nullptr);
    // Forward and backward links agree after the deletions.
    std::vector<int> fwd, back;
    for (TChainLink* l = c.chain.Head; l; l = l->Next) fwd.push_back(*static_cast<int*>(l->Data));
    for (TChainLink* l = c.chain.Tail; l; l = l->Prev) back.insert(back.begin(), *static_cast<int*>(l->Data));
    EXPECT_EQ(fwd, (std::vector<int>{2, 3, 4, 5, 6, 8, 9}));
    EXPECT_EQ(fwd, back);
}

TEST(PointerChain, DeleteOfOnlyLinkEmptiesTheChain)
{
    ChainOf c(1);
    ASSERT_TRUE(c.chain.Delete(1));
    EXPECT_EQ(c.chain.Count(), 0);
    EXPECT_EQ(c.chain.CursorIndex, 0);
    EXPECT_EQ(c.chain.Cursor, nullptr);
    EXPECT_EQ(c.chain.Head, nullptr);
    EXPECT_EQ(c.chain.Tail, nullptr);
    int v = 3;
    ASSERT_TRUE(c.chain.Add(&v));
    EXPECT_EQ(c.ValueAt(1), 3);
}

TEST(PointerChain, InvalidDeleteAndSetItemMoveCursorToHeadOnlyWhenBelowRange)
{
    ChainOf c(5);
    ASSERT_EQ(c.ValueAt(4), 4);
    EXPECT_FALSE(c.chain.Delete(6));
    EXPECT_EQ(c.chain.CursorIndex, 4);
    EXPECT_FALSE(c.chain.Delete(0));
    EXPECT_EQ(c.chain.CursorIndex, 1);
    EXPECT_EQ(c.chain.Count(), 5);

    int other = 99;
    ASSERT_EQ(c.ValueAt(4), 4);
    c.chain.SetItem(6, &other);
    EXPECT_EQ(c.chain.CursorIndex, 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(c.ValueAt(i), i);
    c.chain.SetItem(3, &other);
    EXPECT_EQ(c.ValueAt(3), 99);
}

TEST(PointerChain, NewLinkSplicesBesideNeighbourAndFreeLinkJoinsNeighbours)
{
    TChainLink* a = NewLink(nullptr, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Data, nullptr);
    TChainLink* c = NewLink(a, true);
    TChainLink* b = NewLink(c, false);  // between a and c
    ASSERT_TRUE(b && c);
    EXPECT_EQ(a->Next, b);
    EXPECT_EQ(b->Next, c);
    EXPECT_EQ(c->Prev, b);
    EXPECT_EQ(b->Prev, a);
    EXPECT_TRUE(FreeLink(b));
    EXPECT_EQ(a->Next, c);
    EXPECT_EQ(c->Prev, a);
    EXPECT_FALSE(FreeLink(nullptr));
    EXPECT_TRUE(FreeLink(c));
    EXPECT_EQ(a->Next, nullptr);
    EXPECT_TRUE(FreeLink(a));
}

TEST(PointerChain, DestroyFreesLinksButNotTheirData)
{
    int* data = new int(5);
    {
        TPointerChain chain("owner");
        ASSERT_TRUE(chain.Add(data));
        ASSERT_TRUE(chain.Add(data));
    }
    EXPECT_EQ(*data, 5);  // still alive: the chain never owned it
    delete data;
}

}  // namespace

namespace {

// Links are cut from shared blocks and reused: chains that grow side by side, shrink and
// go away must keep their own links intact, also across many blocks.
TEST(PointerChain, ChainsSharingTheLinkStoreStayIntact)
{
    constexpr int kLinks = 200000;
    std::vector<int> values(kLinks);
    for (int i = 0; i < kLinks; ++i) values[i] = i;
    for (int round = 0; round < 2; ++round) {  // the second round starts from an empty store
        auto odd = std::make_unique<TPointerChain>("odd");
        TPointerChain even("even");
        for (int i = 0; i < kLinks; ++i) ASSERT_TRUE((i % 2 ? odd->Add(&values[i]) : even.Add(&values[i])));
        for (int left = kLinks / 4; even.Count() > left;) ASSERT_TRUE(even.Delete(even.Count()));
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(odd->Add(&values[i]));  // reuses freed links
        odd.reset();
        int expected = 0, position = 0;
        for (TChainLink* l = even.Head; l; l = l->Next, expected += 2) {
            ++position;
            ASSERT_EQ(*static_cast<int*>(l->Data), expected) << position;
            ASSERT_EQ(l->Next ? l->Next->Prev : even.Tail, l);
        }
        EXPECT_EQ(position, kLinks / 4);
        EXPECT_EQ(*static_cast<int*>(even.GetItem(even.Count())), kLinks / 2 - 2);
    }
}

}  // namespace

namespace {

// Emptying a chain gives its links back all at once when it holds every link there is;
// links of other chains, and links made afterwards, must stay sound either way.
TEST(PointerChain, ClearLeavesOtherChainsAndLaterChainsSound)
{
    for (const bool otherFirst : {true, false}) {
        auto first = std::make_unique<ChainOf>(3000);
        auto other = otherFirst ? std::make_unique<ChainOf>(2000) : nullptr;
        {
            // Room for 5000 links cut at once and never used: the pool keeps it.
            TPointerChain none("none");
            TLinkRun room(none, 5000);
        }
        first->chain.Clear();
        EXPECT_EQ(first->chain.Count(), 0);
        EXPECT_EQ(first->chain.Head, nullptr);
        EXPECT_EQ(first->chain.GetItem(1), nullptr);
        ChainOf later(4000);  // may reuse the memory of the cleared links
        if (other) {
            ASSERT_EQ(other->chain.Count(), 2000);
            int pos = 0;
            for (TChainLink* l = other->chain.Head; l; l = l->Next) EXPECT_EQ(*static_cast<int*>(l->Data), ++pos);
            EXPECT_EQ(pos, 2000);
            EXPECT_EQ(other->ValueAt(1500), 1500);
        }
        EXPECT_EQ(later.ValueAt(4000), 4000);
        EXPECT_EQ(later.ValueAt(1), 1);
        // The cleared chain takes links again.
        int x = 7;
        ASSERT_TRUE(first->chain.Add(&x));
        EXPECT_EQ(first->ValueAt(1), 7);
    }
}

}  // namespace

namespace {

// The links of a run join the chain in stretches, behind whatever it held and beside
// links added between two stretches; afterwards they are ordinary links of the chain.
TEST(LinkRun, JoinedStretchesBecomeOrdinaryLinksOfTheChain)
{
    struct Case {
        const char* what;
        int before;  // links the chain holds before the run
        size_t capacity;
        std::vector<size_t> joins;  // Join(n) in turn
        int addedAfterJoin;  // an Add after the first join, 0 = none
    };
    const Case cases[] = {
        {"one stretch", 0, 5, {5}, 0},
        {"one link", 0, 1, {1}, 0},
        {"stretches of 2, 1 and 2", 0, 5, {2, 3, 5}, 0},
        {"joins repeated and of nothing", 0, 4, {0, 2, 2, 4}, 0},
        {"behind links there before", 3, 4, {4}, 0},
        {"part of the run", 2, 6, {4}, 0},
        {"nothing of the run", 2, 3, {}, 0},
        {"a link added between two stretches", 1, 4, {2, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> values(100);
        for (int i = 0; i < 100; ++i) values[i] = i + 1;
        TPointerChain chain("run");
        std::vector<int> expected;  // the values in chain order
        for (int i = 0; i < c.before; ++i) {
            ASSERT_TRUE(chain.Add(&values[50 + i]));
            expected.push_back(51 + i);
        }
        {
            TLinkRun run(chain, c.capacity);
            ASSERT_EQ(run.Capacity(), c.capacity);
            size_t filled = 0;
            for (size_t j = 0; j < c.joins.size(); ++j) {
                for (; filled < c.joins[j]; ++filled) run.Fill(filled, &values[filled]);
                ASSERT_TRUE(run.Join(c.joins[j]));
                for (size_t k = j ? c.joins[j - 1] : 0; k < c.joins[j]; ++k)
                    expected.push_back(static_cast<int>(k) + 1);
                EXPECT_EQ(chain.Count(), static_cast<int32_t>(expected.size()));
                EXPECT_EQ(chain.Cursor, chain.Tail) << "Join leaves the cursor on the tail, as Add does";
                EXPECT_EQ(chain.CursorIndex, chain.Count());
                if (j == 0 && c.addedAfterJoin) {
                    ASSERT_TRUE(chain.Add(&values[90]));
                    expected.push_back(91);
                }
            }
            // Fill a link that never joins: it goes back with the run.
            if (filled < c.capacity) run.Fill(filled, &values[filled]);
        }
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            ASSERT_EQ(chain.Count(), static_cast<int32_t>(expected.size()));
            std::vector<int> forward, backward;
            for (TChainLink* l = chain.Head; l && forward.size() <= expected.size(); l = l->Next)
                forward.push_back(*static_cast<int*>(l->Data));
            for (TChainLink* l = chain.Tail; l && backward.size() <= expected.size(); l = l->Prev)
                backward.insert(backward.begin(), *static_cast<int*>(l->Data));
            EXPECT_EQ(forward, expected);
            EXPECT_EQ(backward, expected);
            for (int pos = 1; pos <= chain.Count(); ++pos)
                EXPECT_EQ(*static_cast<int*>(chain.GetItem(pos)), expected[pos - 1]) << pos;
        };
        check("joined");
        // The links of the run are the chain's own: they are deleted and added beside.
        if (expected.size() >= 3) {
            const int32_t middle = chain.Count() / 2 + 1;
            ASSERT_TRUE(chain.Delete(middle));
            expected.erase(expected.begin() + (middle - 1));
            ASSERT_TRUE(chain.Delete(chain.Count()));
            expected.pop_back();
            ASSERT_TRUE(chain.Delete(1));
            expected.erase(expected.begin());
            check("deleted");
        }
        ASSERT_TRUE(chain.Add(&values[99]));
        expected.push_back(100);
        check("added");
        chain.Clear();
        EXPECT_EQ(chain.Count(), 0);
        EXPECT_EQ(chain.Head, nullptr);
        ASSERT_TRUE(chain.Add(&values[98]));
        EXPECT_EQ(*static_cast<int*>(chain.GetItem(1)), 99);
    }
}

// Links of a run never joined go back, whether or not links were cut behind them.
TEST(LinkRun, LinksNeverJoinedGoBackAndServeLaterChains)
{
    std::vector<int> values(3000);
    for (int i = 0; i < 3000; ++i) values[i] = i + 1;
    for (const bool cutBehind : {false, true}) {
        SCOPED_TRACE(cutBehind ? "links cut behind the run" : "nothing cut behind it");
        TPointerChain keep("keep");
        ASSERT_TRUE(keep.Add(&values[0]));
        auto other = std::make_unique<TPointerChain>("other");
        TPointerChain chain("run");
        {
            TLinkRun run(chain, 2000);
            ASSERT_EQ(run.Capacity(), 2000u);
            for (size_t k = 0; k < 500; ++k) run.Fill(k, &values[k]);
            ASSERT_TRUE(run.Join(500));
            if (cutBehind) {
                for (int i = 0; i < 300; ++i) ASSERT_TRUE(other->Add(&values[i]));
            }
        }
        other.reset();
        // Later chains are cut from what came back; none of them may share a link.
        TPointerChain a("a"), b("b");
        for (int i = 0; i < 3000; ++i) ASSERT_TRUE((i % 2 ? a.Add(&values[i]) : b.Add(&values[i])));
        int pos = 0;
        for (TChainLink* l = a.Head; l; l = l->Next) ASSERT_EQ(*static_cast<int*>(l->Data), 2 * ++pos);
        EXPECT_EQ(pos, 1500);
        pos = 0;
        for (TChainLink* l = b.Head; l; l = l->Next) ASSERT_EQ(*static_cast<int*>(l->Data), 2 * pos++ + 1);
        EXPECT_EQ(pos, 1500);
        EXPECT_EQ(*static_cast<int*>(keep.GetItem(1)), 1);
        EXPECT_EQ(keep.Count(), 1);
        pos = 0;
        for (TChainLink* l = chain.Head; l; l = l->Next) ASSERT_EQ(*static_cast<int*>(l->Data), ++pos);
        EXPECT_EQ(pos, 500);
    }
}

}  // namespace
