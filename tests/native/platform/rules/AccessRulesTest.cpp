#include "platform/rules/AccessRules.h"

#include <gtest/gtest.h>

namespace {

TEST(AccessibleName, FirstOfGivenNameCaptionAndHint)
{
    const struct {
        const char* given;
        const char* caption;
        bool showsAccel;
        const char* hint;
        const char* name;
    } cases[] = {
        {"Volgende citaat", "", false, "", "Volgende citaat"},
        {"Eerste citaat", "Eerste", false, "Naar het begin", "Eerste citaat"},
        {"", "Afdrukken", false, "Quote afdrukken", "Afdrukken"},
        {"", "", false, "Ga naar de Tesmar Software website", "Ga naar de Tesmar Software website"},
        {"", "Zoek & vind", false, "", "Zoek & vind"},  // drawn as it stands
        {"", "&Ja", true, "", "Ja"},
        {"", "&", true, "hint", "hint"},  // a lone mark shows nothing
        {"", "", false, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleNameOf(c.given, c.caption, c.showsAccel, c.hint), c.name) << c.caption;
}

TEST(AccessibleName, AccelMarksGoAndADoubleMarkIsOne)
{
    EXPECT_EQ(WithoutAccelMarks("&Opslaan"), "Opslaan");
    EXPECT_EQ(WithoutAccelMarks("Zout && peper"), "Zout & peper");
    EXPECT_EQ(WithoutAccelMarks("a&&&b"), "a&b");
    EXPECT_EQ(WithoutAccelMarks("eind&"), "eind");
}

TEST(ReadingOrder, ColumnsTopToBottomRowsLeftToRight)
{
    // Two columns starting at x = 200: the right one is read after the whole left one,
    // although its first control lies higher.
    const std::vector<TReadBox> boxes = {
        {10, 300},  // 0 left, low
        {250, 20},  // 1 right, high
        {9, 57},  // 2 left, high
        {110, 16},  // 3 left (starts left of the column), highest
        {300, 20},  // 4 right, same row as 1, further right
        {200, 400},  // 5 right: starts exactly at the column
    };
    EXPECT_EQ(ReadingOrder(boxes, {200}), (std::vector<int>{3, 2, 0, 1, 4, 5}));
    // One column: rows from the top.
    EXPECT_EQ(ReadingOrder(boxes, {}), (std::vector<int>{3, 1, 4, 2, 0, 5}));
    // Equal places keep the given order; column starts need not be sorted.
    EXPECT_EQ(ReadingOrder({{5, 5}, {5, 5}, {1, 1}}, {}), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(ReadingOrder(boxes, {300, 200}), (std::vector<int>{3, 2, 0, 1, 5, 4}));
}

TEST(ChordText, AsTheUserReadsIt)
{
    const struct {
        TKeyChord chord;
        const char* text;
    } cases[] = {
        {{'P', true, false, false}, "Ctrl+P"},
        {{keys::F1, false, false, false}, "F1"},
        {{keys::F1, true, true, false}, "Ctrl+Shift+F1"},
        {{keys::PageDown, true, true, false}, "Ctrl+Shift+Page Down"},
        {{keys::PageUp, true, false, false}, "Ctrl+Page Up"},
        {{keys::Enter, true, false, false}, "Ctrl+Enter"},
        {{keys::Delete, true, true, false}, "Ctrl+Shift+Delete"},
        {{'7', false, false, true}, "Alt+7"},
        {{0x70 + 11, false, false, false}, "F12"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChordText(c.chord), c.text);
}

}  // namespace
