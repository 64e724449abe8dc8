#include "sections/SectionText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct KindCase {
    const char* text;
    TSectionKind kind;
    bool prefix;
    bool strict;
};

TEST(SectionText, KindsAndSubsectionTests)
{
    const KindCase cases[] = {
        {"<r>Humor", TSectionKind::Section, false, false},
        {"<r>", TSectionKind::Section, false, false},
        {"<r><#5>odd", TSectionKind::Section, false, false},
        {"<#3>Liefde", TSectionKind::Subsection, true, true},
        {"<#3>", TSectionKind::Subsection, true, true},
        {"<#>naamloos", TSectionKind::Subsection, true, true},
        {"<#12>a > b", TSectionKind::Subsection, true, true},
        // A name holding "<r>" passes only the prefix test.
        {"<#7>Over <r>ust", TSectionKind::Subsection, true, false},
        {"<#7 without close", TSectionKind::Other, false, false},
        {" <r>Humor", TSectionKind::Other, false, false},
        {"<R>Humor", TSectionKind::Other, false, false},
        {"plain", TSectionKind::Other, false, false},
        {"", TSectionKind::Other, false, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SectionKindOf(c.text), c.kind);
        EXPECT_EQ(IsSectionText(c.text), c.kind == TSectionKind::Section);
        EXPECT_EQ(IsSubsectionPrefix(c.text), c.prefix);
        EXPECT_EQ(IsSubsectionStrict(c.text), c.strict);
    }
}

struct NumberCase {
    const char* text;
    const char* digits;
    int number;
};

TEST(SectionText, DigitTextAndListNumber)
{
    const NumberCase cases[] = {
        {"<#3>Liefde", "3", 3},
        {"<#12>a>b", "12", 12},
        {"<#007>Oud", "007", 7},
        {"<#-4>Min", "-4", -4},
        {"<#+4>Plus", "+4", 4},
        {"<#abc>Geen getal", "abc", 0},
        {"<#1a>Half", "1a", 0},
        {"<# 5>Spatie", " 5", 0},
        {"<#>Leeg", "", 0},
        {"<#->Teken", "-", 0},
        {"<#2147483647>Max", "2147483647", INT_MAX},
        {"<#-2147483648>Min", "-2147483648", INT_MIN},
        {"<#2147483648>Te groot", "2147483648", 0},
        {"<#99999999999999999999>Veel", "99999999999999999999", 0},
        {"<r>Rubriek", "", 0},
        {"anders", "", 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ListDigits(c.text), c.digits);
        EXPECT_EQ(ListNumber(c.text), c.number);
    }
}

struct NameCase {
    const char* text;
    const char* shown;
    const char* row;
};

TEST(SectionText, ShownNameAndRowText)
{
    const NameCase cases[] = {
        {"<r>Vrij zoekresultaat", "Vrij zoekresultaat", "Vrij zoekresultaat"},
        {"<#3>Liefde", "Liefde", "Liefde"},
        {"<#3>a > b", "a > b", "a > b"},
        {"<#3>Over <r>ust", "Over <r>ust", "Over <r>ust"},
        {"<#3>C:\\pad", "C:\\pad", "C:\\pad"},
        // A section whose name looks like a subsection marker: the row hides that too.
        {"<r><#5>x", "<#5>x", "x"},
        {"los", "los", "los"},
        {"<#zonder", "<#zonder", "<#zonder"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShownName(c.text), c.shown);
        EXPECT_EQ(RowText(c.text), c.row);
    }
}

TEST(SectionText, NewAndRenamedTexts)
{
    EXPECT_EQ(MakeSectionText("Humor"), "<r>Humor");
    EXPECT_EQ(MakeSubsectionText(13, "Liefde"), "<#13>Liefde");
    EXPECT_EQ(MakeSubsectionText(1, "a>b<r>"), "<#1>a>b<r>");

    EXPECT_EQ(RenamedText("<r>Oud", "Nieuw"), "<r>Nieuw");
    // The subsection keeps its marker exactly as written, so it keeps its list files.
    EXPECT_EQ(RenamedText("<#007>Oud>er", "Nieuw"), "<#007>Nieuw");
    EXPECT_EQ(RenamedText("<#7>Over <r>ust", "Rust"), "<#7>Rust");
    EXPECT_EQ(RenamedText("los", "Nieuw"), std::nullopt);
}

struct FileCase {
    const char* text;
    const char* file;  // nullptr: no list file
};

TEST(SectionText, ListFileOnlyForPlainDigits)
{
    const FileCase cases[] = {
        {"<#3>Liefde", "3.dat"},
        {"<#007>Oud", "007.dat"},
        {"<#2147483648>Groot", "2147483648.dat"},
        {"<#..\\..\\Windows\\win>x", nullptr},
        {"<#../../etc/passwd>x", nullptr},
        {"<#C:\\boot>x", nullptr},
        {"<#3\\..\\4>x", nullptr},
        {"<#-4>Min", nullptr},
        {"<#+4>Plus", nullptr},
        {"<# 4>Spatie", nullptr},
        {"<#>Leeg", nullptr},
        {"<#abc>Tekst", nullptr},
        {"<#5>Over <r>ust", nullptr},  // fails the strict test: never opened or deleted
        {"<r>Rubriek", nullptr},
        {"anders", nullptr},
    };
    const std::filesystem::path base = "base";
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string> name = ListFileName(c.text);
        const auto user = UserListPath(base, c.text);
        const auto shipped = ShippedListPath(base, c.text);
        // Only an item with a list file can be picked or opened as a list.
        EXPECT_EQ(IsListSubsection(c.text), c.file != nullptr);
        EXPECT_EQ(IsSubsectionWithoutList(c.text), IsSubsectionStrict(c.text) && c.file == nullptr);
        if (c.file == nullptr) {
            EXPECT_EQ(name, std::nullopt);
            EXPECT_EQ(user, std::nullopt);
            EXPECT_EQ(shipped, std::nullopt);
        } else {
            EXPECT_EQ(name, c.file);
            EXPECT_EQ(user, base / "User" / c.file);
            EXPECT_EQ(shipped, base / "D" / "Q" / c.file);
        }
    }
}

}  // namespace
