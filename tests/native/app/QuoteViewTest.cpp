#include "app/QuoteView.h"

#include <gtest/gtest.h>

namespace {

struct LinesCase {
    TInfoFields f;
    std::vector<std::string> lines;
};

TEST(QuoteLines, EachLineOnlyWhenItsFieldsAreThere)
{
    const LinesCase cases[] = {
        {{"A", "", "", "S", "", "Y"}, {"- A", "- S, Y"}},
        {{"A", "1900-1980", "Dichter", "S", "P", "1950"}, {"- A (1900-1980)", "- Dichter", "- S, P, 1950"}},
        {{"A", "", "", "S", "P", ""}, {"- A", "- S, P"}},
        {{"A", "", "", "S", "", ""}, {"- A", "- S"}},
        {{"", "1900", "K", "", "P", "1950"}, {"- K"}},  // no author: no years; no source: no publisher, year
        {{"", "", "", "", "", ""}, {}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.f.Author + "|" + c.f.Source);
        EXPECT_EQ(InfoLines(c.f), c.lines);
    }
}

TEST(QuoteLines, MemoHoldsTextEmptyLineAndInformation)
{
    TInfoFields f{"A", "", "", "S", "", "Y"};
    EXPECT_EQ(QuoteMemoText("Tekst", f), "Tekst\r\n\r\n- A\r\n- S, Y");
    EXPECT_EQ(QuoteMemoText("Regel 1\r\nRegel 2\r\n", f), "Regel 1\r\nRegel 2\r\n\r\n- A\r\n- S, Y");
    EXPECT_EQ(QuoteMemoText("", f), "\r\n- A\r\n- S, Y");  // empty first line
}

struct NavCase {
    TNavState s;
    int first, previous, next, last;
};

TEST(QuoteNavigation, ButtonsMoveOnlyWhereTheyMay)
{
    const NavCase cases[] = {
        {{true, 1, 25}, 0, 0, 2, 25}, {{true, 7, 25}, 1, 6, 8, 25}, {{true, 25, 25}, 1, 24, 0, 0},
        {{true, 1, 1}, 0, 0, 0, 0},   {{true, 0, 0}, 0, 0, 0, 0},   {{false, 3, 25}, 0, 0, 0, 0},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s.CurPos << " of " << c.s.SelCount);
        EXPECT_EQ(FirstTarget(c.s), c.first);
        EXPECT_EQ(PreviousTarget(c.s), c.previous);
        EXPECT_EQ(NextTarget(c.s), c.next);
        EXPECT_EQ(LastTarget(c.s), c.last);
    }
}

TEST(QuoteNavigation, TypedPosition)
{
    const TNavState s{true, 3, 25};
    const std::pair<const char*, int> cases[] = {
        {"7", 7},  {" 25", 25}, {"+2", 2},  {"1", 1}, {"0", 0},  {"-4", 0},
        {"26", 0}, {"3", 0},    {"abc", 0}, {"", 0},  {"7x", 0}, {"99999999999999999999", 0},
    };
    for (const auto& [typed, target] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(TypedTarget(s, typed), target);
    }
    EXPECT_EQ(TypedTarget({false, 3, 25}, "7"), 0);
    EXPECT_EQ(TypedTarget({true, 0, 0}, "1"), 0);
}

}  // namespace
