#include "sections/SectionLook.h"

#include <gtest/gtest.h>

namespace {

struct LookCase {
    const char* text;
    bool hasChildren, expanded;
    const char* shown;
    const char* sign;
    bool bold;
};

TEST(SectionLook, RowsShowNamesWithoutMarkersSectionsBoldAndSignsForChildren)
{
    const LookCase cases[] = {
        {"<r>Vrij zoekresultaat", false, false, "Vrij zoekresultaat", "", true},
        {"<r>Liefde", true, false, "Liefde", "+", true},
        {"<r>Liefde", true, true, "Liefde", "-", true},
        {"<r>Leeg", false, true, "Leeg", "", true},  // an empty section shows no sign
        {"<#12>Trouw", false, false, "Trouw", "", false},
        {"<#12>a > b", false, false, "a > b", "", false},
        // A subsection whose name holds "<r>" shows its name, not bold.
        {"<#7>Over <r>ust", false, false, "Over <r>ust", "", false},
        // A section named like a subsection loses both markers.
        {"<r><#5>raar", false, false, "raar", "", true},
        // Other items show their whole text, not bold.
        {"<#7 zonder einde", false, false, "<#7 zonder einde", "", false},
        {"Hand <r>", true, false, "Hand <r>", "+", false},
        {"", false, false, "", "", false},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TRowLook look = RowLook(c.text, c.hasChildren, c.expanded);
        EXPECT_EQ(look.Text, c.shown);
        EXPECT_EQ(look.Sign, c.sign);
        EXPECT_EQ(look.Bold, c.bold);
    }
}

TEST(SectionLook, TextAndSignPlaces)
{
    // The main tree indents by 10, the picker by its row height 13: a top-level name starts
    // 10 or 13 pixels right of the row's edge, its sign centred 5 or 7 pixels right of it.
    EXPECT_EQ(RowTextLeft(0, 10, 1), 10);
    EXPECT_EQ(RowTextLeft(0, 13, 1), 13);
    EXPECT_EQ(RowTextLeft(4, 10, 3), 34);
    EXPECT_EQ(RowSignLeft(0, 10, 1, 6), 2);  // 10 - 5 - 3: centred on 5
    EXPECT_EQ(RowSignLeft(0, 13, 1, 6), 4);  // 13 - 6 - 3: centred on 7
    EXPECT_EQ(RowSignLeft(0, 10, 2, 7), 12);  // whole-number halves: 20 - 5 - 3
    EXPECT_EQ(RowSignLeft(0, 13, 1, 7), 4);
    EXPECT_EQ(RowSignLeft(100, 10, 1, 4), 103);
}

TEST(SectionLook, HintCaptions)
{
    EXPECT_EQ(HintCaption("<r>Vrij zoekresultaat"), "Rubriek: Vrij zoekresultaat");
    EXPECT_EQ(HintCaption("<r>"), "Rubriek: ");
    EXPECT_EQ(HintCaption("<r><#5>raar"), "Rubriek: <#5>raar");
    EXPECT_EQ(HintCaption("<#3>Trouw"), "Subrubriek: Trouw");
    // The prefix test: a name that holds "<r>" is still a subsection here.
    EXPECT_EQ(HintCaption("<#3>Over <r>ust"), "Subrubriek: Over <r>ust");
    EXPECT_EQ(HintCaption("<#3>a > b"), "Subrubriek: a > b");
    EXPECT_EQ(HintCaption("Met de hand"), std::nullopt);
    EXPECT_EQ(HintCaption(""), std::nullopt);
}

}  // namespace
