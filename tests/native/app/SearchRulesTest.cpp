#include "app/SearchRules.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchPanelRules, TermButtonsAppendPlaceholdersOfTheMode)
{
    struct Case {
        TTermButton button;
        bool anywhere;
        const char* text;
    };
    const Case cases[] = {
        {TTermButton::And, true, "+woord"},         {TTermButton::Of, true, "%woord"},
        {TTermButton::Not, true, "-woord"},         {TTermButton::And, false, "+\"zin/woord\""},
        {TTermButton::Of, false, "%\"zin/woord\""}, {TTermButton::Not, false, "-\"zin/woord\""},
    };
    for (const Case& c : cases) EXPECT_EQ(TermPlaceholder(c.button, c.anywhere), c.text);
    EXPECT_EQ(TermPlaceholder(TTermButton::And, true) + TermPlaceholder(TTermButton::Of, true), "+woord%woord");
}

TEST(SearchPanelRules, EverySearchInAnOpenSubsectionAsksFirst)
{
    EXPECT_FALSE(AsksOverwrite(0));
    EXPECT_FALSE(AsksOverwrite(1));  // the free search result
    EXPECT_TRUE(AsksOverwrite(2));
    EXPECT_TRUE(AsksOverwrite(40));
}

TEST(SearchPanelRules, EnterWithoutModifiersSearches)
{
    EXPECT_TRUE(IsSearchKey(13, false, false, false));
    EXPECT_FALSE(IsSearchKey(13, true, false, false));
    EXPECT_FALSE(IsSearchKey(13, false, true, false));
    EXPECT_FALSE(IsSearchKey(13, false, false, true));
    EXPECT_FALSE(IsSearchKey(10, false, false, false));
}

TEST(LookupListRules, FillKeysAndTheirLabels)
{
    struct Case {
        unsigned key;
        bool alt;
        bool fills;
        char label;
    };
    const Case cases[] = {
        {'G', true, true, 'G'},
        {'A', true, true, 'A'},
        {'Z', true, true, 'Z'},
        {'G', false, false, 'G'},
        {45, true, true, '-'},
        {42, true, true, '*'},
        {45, false, false, '-'},
        {112, true, true, 'P'},  // F1 is the character p
        {122, true, true, 'Z'},
        {123, true, false, '{'},  // F11 is z, F12 no letter
        // The keypad types characters by number with Alt: none of its keys is a letter,
        // but its "*" asks for every value.
        {96, true, false, '`'},
        {97, true, false, 'A'},
        {105, true, false, 'I'},
        {107, true, false, 'K'},
        {111, true, false, 'O'},
        {106, true, true, '*'},
        {106, false, false, '*'},
        {'0', true, false, '0'},
        {46, true, false, '.'},
        {44, true, false, ','},
        {13, true, false, '\r'},
        {18, true, false, '\x12'},
        {0x147, true, false, 'G'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFillKey(c.key, c.alt), c.fills) << c.key;
        if (c.fills) {
            EXPECT_EQ(FillLabel(c.key), c.label) << c.key;
        }
    }
}

TEST(LookupListRules, SpinArrowsStepLettersAndWrap)
{
    struct Case {
        const char* label;
        bool up;
        unsigned key;
    };
    const Case cases[] = {
        {"A", true, 'B'}, {"Y", true, 'Z'}, {"Z", true, 'A'}, {"B", false, 'A'}, {"A", false, 'Z'},
        {"-", true, 46},  {"-", false, 44}, {"*", true, 43},  {"*", false, 41},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinKey(c.label, c.up), c.key) << c.label << (c.up ? " up" : " down");
        // From "-" and "*" nothing is refilled until a letter is chosen with Alt.
        const bool letter = c.label[0] != '-' && c.label[0] != '*';
        EXPECT_EQ(IsFillKey(SpinKey(c.label, c.up), true), letter) << c.label;
    }
}

TEST(LookupListRules, OnlyAPickFromTheOpenedListSearchesAtOnce)
{
    EXPECT_TRUE(ListChangeSearches(TListChange::Picked, true));
    EXPECT_FALSE(ListChangeSearches(TListChange::Picked, false));
    EXPECT_FALSE(ListChangeSearches(TListChange::Typed, true));
    EXPECT_FALSE(ListChangeSearches(TListChange::Stepped, true));
}

}  // namespace
