/*
 * Checks how a section tree is read from bytes, saved to disk and used to hand out list numbers.
 * The parsing tests pass bytes straight to AddSectionLines, while the fixture tests go through
 * LoadSections and SaveSections in a temporary program folder that has a user file and a shipped
 * file. Both routes compare trees as "level:text" strings. Item 1 is not stored in a file: loading
 * supplies it and saving leaves it out, so a tree with item 1 alone matches an empty file. The
 * number tests look at the highest subsection number in the tree and, for a tree read in part, at
 * the lists on disk as well.
 */
#include "sections/SectionFile.h"
#include "sections/SectionText.h"

#include "tests/native/sections/TreeLines.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The form that Lines gives, level 1 and then the text. Every loaded tree starts with it, even
// when there is no file at all.
const std::string kItem1 = "1:<r>Vrij zoekresultaat";

// The items that a section file's bytes give after item 1.
std::vector<std::string> Parsed(std::string_view bytes)
{
    // Item 1 has to be in the tree before the lines are added, because the first line's level is
    // measured against it: " <#1>a" can become level 2 only when a level 1 item precedes it.
    TSectionTree tree;
    tree.Append(1, "<r>Vrij zoekresultaat");
    AddSectionLines(tree, bytes);
    std::vector<std::string> lines = Lines(tree);
    lines.erase(lines.begin());
    return lines;
}

// A program folder of its own, with "User\" and "D\" as the program has them.
class SectionFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A random number together with the test name keeps test processes that run at the same
        // time out of each other's folders.
        std::random_device random;
        base_ = fs::temp_directory_path() / ("parvel-sections-" + std::to_string(random()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(base_ / "User");
        fs::create_directories(base_ / "D");
    }
    void TearDown() override
    {
        // With an error code a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(base_, ec);
    }

    // ASSERT_TRUE needs a function that returns void, and it leaves only this function: a test
    // goes on after a failed write, marked as failed.
    static void Write(const fs::path& path, std::string_view bytes)
    {
        // Binary mode, so that CR, LF and byte 26 reach the disk exactly as the test spells them.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << path;
    }
    static std::string Read(const fs::path& path)
    {
        // A file that cannot be opened gives an empty string too, so a test that expects an empty
        // file also needs the load result to show that the file exists.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path User() const { return base_ / "User" / "Sections.dat"; }
    fs::path Shipped() const { return base_ / "D" / "Sections.dat"; }

    // Saves a tree and loads it back into a fresh one.
    TSectionTree RoundTrip(const TSectionTree& tree)
    {
        // EXPECT rather than ASSERT, because a function that returns a value cannot hold a fatal
        // assertion.
        EXPECT_TRUE(SaveSections(tree, base_));
        TSectionTree loaded;
        // The save has just made the user file, so that one must be read, even in a test that also
        // wrote a shipped file.
        EXPECT_EQ(LoadSections(loaded, base_), TSectionsLoad::User);
        return loaded;
    }

    fs::path base_;
};

// A line's level is its count of leading blanks plus one, but at most one more than the level of
// the item before it. In "far deeper" the line after level 2 has blanks enough for a much higher
// level and gets 3; the next line, with one blank, is back at 2.
TEST(SectionLines, PlacementByLeadingBlanks)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"section with one subsection", "<r>Humor\r\n <#3>Moppen\r\n", {"1:<r>Humor", "2:<#3>Moppen"}},
        {"back to an ancestor",
         "<r>A\r\n <r>B\r\n  <#1>c\r\n <#2>d\r\n<r>E\r\n",
         {"1:<r>A", "2:<r>B", "3:<#1>c", "2:<#2>d", "1:<r>E"}},
        {"same count as the previous level: its child",
         "<r>A\r\n <r>B\r\n<r>C\r\n\x20<#1>d\r\n",
         {"1:<r>A", "2:<r>B", "1:<r>C", "2:<#1>d"}},
        // One level deeper than its blanks say when they exceed the previous level by one,
        // and still just one level deeper when they exceed it by two or more.
        {"two blanks deeper than the line before", "<r>A\r\n  <#1>b\r\n", {"1:<r>A", "2:<#1>b"}},
        {"far deeper", "<r>A\r\n <r>B\r\n          <#1>c\r\n <#2>d\r\n", {"1:<r>A", "2:<r>B", "3:<#1>c", "2:<#2>d"}},
        // The first line follows item 1, level 1.
        {"first line with one blank", " <#1>a\r\n<r>B\r\n", {"2:<#1>a", "1:<r>B"}},
        {"first line with two blanks", "  <#1>a\r\n", {"2:<#1>a"}},
        {"tabs count like spaces",
         "<r>A\r\n\t<r>B\r\n \t<#1>c\r\n\t <#2>d\r\n",
         {"1:<r>A", "2:<r>B", "3:<#1>c", "3:<#2>d"}},
        {"text keeps inner and trailing blanks", "<r>A b\t \r\n", {"1:<r>A b\t "}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Parsed(c.bytes), c.items);
    }
}

TEST(SectionLines, LineEndsAndEndOfText)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> items;
    };
    // The cases that share this result differ only in line ends, empty lines or what follows byte
    // 26, none of which may change the items.
    const std::vector<std::string> ab = {"1:<r>A", "2:<#1>b"};
    // CR LF counts as one line end. LF CR counts as two, but the empty line between them is
    // skipped, so the result is the same. Byte 26 ends the text at once, yet the part of the line
    // before it still counts: "b" stays and "c" is dropped. The NUL case gives its length of 8,
    // since a plain literal would stop at the NUL.
    const Case cases[] = {
        {"CR LF", "<r>A\r\n <#1>b\r\n", ab},
        {"CR alone", "<r>A\r <#1>b\r", ab},
        {"LF alone", "<r>A\n <#1>b\n", ab},
        {"no line end at the end", "<r>A\r\n <#1>b", ab},
        {"LF CR is two line ends", "<r>A\n\r <#1>b", ab},
        {"empty lines are skipped", "\r\n\r\n<r>A\r\n\r\n\r <#1>b\r\n\r\n", ab},
        {"lines of blanks alone are skipped", "  \r\n<r>A\r\n\t\r\n <#1>b\r\n   ", ab},
        {"byte 26 ends the text", "<r>A\r\n <#1>b\r\n\x1a<r>C\r\n", ab},
        {"byte 26 inside a line",
         "<r>A\r\n <#1>b\x1a"
         "c\r\n<r>D\r\n",
         ab},
        {"byte 26 first", "\x1a<r>A\r\n", {}},
        {"NUL and high bytes are text", std::string("<r>A\0\xe9\r\n", 8), {std::string("1:<r>A\0\xe9", 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Parsed(c.bytes), c.items);
    }
}

TEST(SectionLines, LongLinesAndDeepTreesAreReadWhole)
{
    std::string longName(100000, 'x');
    std::string bytes = "<r>" + longName + "\r\n";
    // Line i has i blanks and so level i + 1. Each line is just one deeper than the last, which
    // means no level is cut back, and the last one reaches 301.
    for (int i = 1; i <= 300; ++i) bytes += std::string(static_cast<size_t>(i), ' ') + "<r>d\r\n";
    const std::vector<std::string> items = Parsed(bytes);
    // Fatal, because the checks below index up to item 300: the long first line plus 300 deeper
    // ones.
    ASSERT_EQ(items.size(), 301u);
    EXPECT_EQ(items[0], "1:<r>" + longName);
    EXPECT_EQ(items[300], "301:<r>d");
}

TEST_F(SectionFiles, UserFileWinsEvenWhenEmpty)
{
    Write(Shipped(), "<r>Humor\r\n <#3>Moppen\r\n");
    // An empty user file is what saving a tree with item 1 alone leaves behind. Falling back to
    // the shipped file here would bring back sections that the user had removed.
    Write(User(), "");
    TSectionTree tree;
    EXPECT_EQ(LoadSections(tree, base_), TSectionsLoad::User);
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{kItem1}));
    EXPECT_EQ(tree.Selected(), 1);
}

TEST_F(SectionFiles, ShippedFileWithoutUserFile)
{
    Write(Shipped(), "<r>Humor\r\n <#3>Moppen\r\n");
    // The tree starts out filled, expanded and with a selection, to show that loading replaces all
    // of it instead of adding to it. The handler is set last, so that these preparations are not
    // counted.
    TSectionTree tree;
    tree.Append(1, "<r>oud");
    tree.Append(2, "<r>oud");
    tree.Expand(1);
    tree.Select(2);
    int notices = 0;
    tree.SetOnChange([&](TSectionTree::TChange, int) { ++notices; });

    EXPECT_EQ(LoadSections(tree, base_), TSectionsLoad::Shipped);
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{kItem1, "1:<r>Humor", "2:<#3>Moppen"}));
    // Clearing, adding and selecting together give a single notice, so a handler does not see a
    // half-loaded tree.
    EXPECT_EQ(notices, 1);
    // Loaded collapsed, item 1 selected.
    EXPECT_EQ(tree.VisibleItems(), (std::vector<int>{1, 2}));
    EXPECT_EQ(tree.Selected(), 1);
}

TEST_F(SectionFiles, NoFileGivesItemOneAlone)
{
    TSectionTree tree;
    EXPECT_EQ(LoadSections(tree, base_), TSectionsLoad::NoFile);
    EXPECT_EQ(Lines(tree), (std::vector<std::string>{kItem1}));
    EXPECT_EQ(tree.Selected(), 1);

    // A folder in the file's place is no file.
    fs::create_directory(User());
    // The same tree is loaded for the second time. A count of 2, item 1 and Humor, shows that the
    // earlier item 1 was replaced and not kept beside the new one.
    Write(Shipped(), "<r>Humor\r\n");
    EXPECT_EQ(LoadSections(tree, base_), TSectionsLoad::Shipped);
    EXPECT_EQ(tree.Count(), 2);
}

// A read that fails half-way tells which file it was: only a partly read user file may
// keep the close from saving; after a partly read shipped file the user's changes are
// saved.
TEST_F(SectionFiles, UnreadableUserAndShippedFilesAreToldApart)
{
    const std::string bytes = "<r>Humor\r\n <#3>Moppen\r\n<r>Sport\r\n";
    // The read fails at offset 23, just past the CR LF of the second line (10 bytes for the first
    // line, 13 for the second), so two lines are whole and Sport is missing.
    const TReadFaults failing{static_cast<long long>(bytes.find("<r>Sport"))};
    struct Case {
        const char* what;
        bool userFile;
        TSectionsLoad load;
    };
    const Case cases[] = {
        {"user file", true, TSectionsLoad::UserUnreadable},
        {"shipped file", false, TSectionsLoad::ShippedUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Both files go before each round. A user file left by the first round would win over the
        // shipped file that the second round is about.
        fs::remove(User(), ec);
        fs::remove(Shipped(), ec);
        Write(c.userFile ? User() : Shipped(), bytes);
        TSectionTree tree;
        EXPECT_EQ(LoadSections(tree, base_, &failing), c.load);
        // The lines read whole before the failure stay.
        EXPECT_EQ(Lines(tree), (std::vector<std::string>{kItem1, "1:<r>Humor", "2:<#3>Moppen"}));
        EXPECT_EQ(tree.Selected(), 1);
        // Without the fault the same file loads normally, so the result above came from the failed
        // read and not from the file's contents.
        EXPECT_EQ(LoadSections(tree, base_), c.userFile ? TSectionsLoad::User : TSectionsLoad::Shipped);
    }

    // What the close does for each load result. After NotRead nothing is saved, whether or not
    // there are changes, and the same holds for a partly read user file, where a save would drop
    // the lines that were not read. After a partly read shipped file only a changed tree is saved:
    // an unchanged one would become a user file that hides the full shipped file from then on.
    struct SaveCase {
        TSectionsLoad load;
        bool changed;
        bool save;
    };
    const SaveCase saves[] = {
        {TSectionsLoad::NotRead, true, false},          {TSectionsLoad::NotRead, false, false},
        {TSectionsLoad::NoFile, false, true},           {TSectionsLoad::User, false, true},
        {TSectionsLoad::Shipped, false, true},          {TSectionsLoad::Shipped, true, true},
        {TSectionsLoad::UserUnreadable, false, false},  {TSectionsLoad::UserUnreadable, true, false},
        {TSectionsLoad::ShippedUnreadable, true, true}, {TSectionsLoad::ShippedUnreadable, false, false},
    };
    for (const SaveCase& c : saves)
        EXPECT_EQ(SaveSectionsAtClose(c.load, c.changed), c.save) << static_cast<int>(c.load) << " " << c.changed;
}

TEST_F(SectionFiles, SavesLevelsAsSpacesWithCrLf)
{
    // LF, CR and CR LF line ends and tab indents are mixed on purpose. The save writes one form
    // for all of them: level minus one spaces, the text, then CR LF. Voetbal, at level 3 behind
    // two tabs, comes back with two spaces.
    Write(User(), "<r>Humor\n\t<r>Sport\r\t\t<#4>Voetbal\r\n\t<#3>Moppen\r\n<r>Leeg\r\n");
    TSectionTree tree;
    LoadSections(tree, base_);
    // Expanded items are written just like collapsed ones, since the file holds only levels and
    // texts.
    tree.ExpandAll(2);
    ASSERT_TRUE(SaveSections(tree, base_));
    EXPECT_EQ(Read(User()), "<r>Humor\r\n <r>Sport\r\n  <#4>Voetbal\r\n <#3>Moppen\r\n<r>Leeg\r\n");
    // The save writes under this name first and then puts the file in place, so a finished save
    // leaves no such file.
    EXPECT_FALSE(fs::exists(base_ / "User" / "Sections.dat.new"));

    // A line indented two deeper is written back one deeper.
    Write(User(), "<r>A\r\n   <#1>b\r\n");
    LoadSections(tree, base_);
    ASSERT_TRUE(SaveSections(tree, base_));
    EXPECT_EQ(Read(User()), "<r>A\r\n <#1>b\r\n");
}

TEST_F(SectionFiles, RoundTripKeepsTextsAndStructure)
{
    TSectionTree tree;
    tree.Append(1, "<r>Vrij zoekresultaat");
    // Parent 0 makes a top-level item. The texts hold what a careless reader could trip over: ">"
    // and "<r>" inside names, backslashes, a number with leading zeros, high bytes, an item
    // without a marker and trailing blanks.
    const int quotes = tree.AddChild(0, "<r>Citaten > spreuken");
    const int odd = tree.AddChild(quotes, "<#3>Over <r>ust en <r>egen");
    tree.AddChild(quotes, "<#12>a>b>c");
    const int paths = tree.AddChild(quotes, "<r>C:\\map\\");
    tree.AddChild(paths, "<#007>\\\\server\\deel");
    // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
    // the "ef" would belong to the escape.
    tree.AddChild(0, "<#5>Caf\xe9 na\xef"
                     "ef \x80 \xff");
    tree.AddChild(0, "los item");
    tree.AddChild(0, "<r>Eind  ");
    tree.Expand(quotes);
    tree.Select(odd);

    const TSectionTree loaded = RoundTrip(tree);
    EXPECT_EQ(Lines(loaded), Lines(tree));
    // The selection and the expanded state are not in the file, so the loaded tree starts at item
    // 1 and collapsed. The index in quotes still fits, because the loaded items stand in the same
    // order.
    EXPECT_EQ(loaded.Selected(), 1);
    EXPECT_FALSE(loaded.Expanded(quotes));

    // Only item 1: an empty file, and the next start shows item 1 alone although the
    // shipped file is there.
    Write(Shipped(), "<r>Humor\r\n");
    TSectionTree empty;
    empty.Append(1, "<r>Vrij zoekresultaat");
    ASSERT_TRUE(SaveSections(empty, base_));
    EXPECT_EQ(Read(User()), "");
    EXPECT_EQ(Lines(RoundTrip(empty)), (std::vector<std::string>{kItem1}));
}

TEST_F(SectionFiles, LineBreaksInTextsCannotSplitItems)
{
    TSectionTree tree;
    tree.Append(1, "<r>Vrij zoekresultaat");
    // Each of the three control characters must become one space. Written as they are, CR and LF
    // would start new lines, and byte 26 would end the text and take the item "Na" with it.
    tree.AddChild(0, std::string("<r>a\rb\nc\x1a"
                                 "d",
                                 10));
    tree.AddChild(0, "<r>Na");
    EXPECT_EQ(FormatSectionFile(tree), "<r>a b c d\r\n<r>Na\r\n");
    EXPECT_EQ(Lines(RoundTrip(tree)), (std::vector<std::string>{kItem1, "1:<r>a b c d", "1:<r>Na"}));
}

TEST_F(SectionFiles, FailedSaveLeavesTheOldFileWhole)
{
    const std::string old = "<r>Humor\r\n <#3>Moppen\r\n <#4>Raadsels\r\n";
    TSectionTree tree;
    tree.Append(1, "<r>Vrij zoekresultaat");
    tree.Append(1, "<r>Nieuw");
    tree.Append(2, "<#5>Lijst");
    // The bytes that a complete save would write, 22 of them here; the fault positions below are
    // measured against this size.
    const std::string fresh = FormatSectionFile(tree);

    struct Case {
        const char* what;
        TSaveFaults faults;
    };
    // The number is how many bytes get written before the failure, with -1 for no write failure;
    // the flag makes the last step, putting the new file in place, fail. So 7 stops inside the 8
    // characters of "<r>Nieuw", and size minus one loses only the final LF.
    const Case cases[] = {
        {"nothing written", {0, false}},
        {"cut off mid-line", {7, false}},
        {"all but the last byte", {static_cast<long long>(fresh.size()) - 1, false}},
        {"written, not put in place", {-1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, so that one round's outcome cannot hide the next one's.
        Write(User(), old);
        EXPECT_FALSE(SaveSections(tree, base_, &c.faults));
        EXPECT_EQ(Read(User()), old);
        EXPECT_FALSE(fs::exists(base_ / "User" / "Sections.dat.new"));
    }

    // A fault past the end of the file never strikes.
    const TSaveFaults late{static_cast<long long>(fresh.size()), false};
    EXPECT_TRUE(SaveSections(tree, base_, &late));
    EXPECT_EQ(Read(User()), fresh);
}

TEST_F(SectionFiles, SaveReplacesAnOldFileAndRecreatesTheUserFolder)
{
    // A leftover of an interrupted save is no obstacle.
    Write(base_ / "User" / "Sections.dat.new", "halve regel");
    // Longer than the new contents, so bytes of the old file that stayed behind would show in the
    // comparison.
    Write(User(), "<r>Oud\r\n <#1>oud\r\n <#2>oud\r\n");
    TSectionTree tree;
    tree.Append(1, "<r>Vrij zoekresultaat");
    tree.Append(1, "<r>Nieuw");
    ASSERT_TRUE(SaveSections(tree, base_));
    EXPECT_EQ(Read(User()), "<r>Nieuw\r\n");

    fs::remove_all(base_ / "User");
    ASSERT_TRUE(SaveSections(tree, base_));
    EXPECT_EQ(Read(User()), "<r>Nieuw\r\n");
}

// For a tree read in part, a new number also keeps clear of every list on disk, user or
// shipped; gaps below the tree's highest number stay unused, as NextListNumber has them.
TEST_F(SectionFiles, NextFreeListNumberSkipsListsOnDisk)
{
    fs::create_directories(base_ / "D" / "Q");
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::vector<std::string> files;
        int next;
    };
    // The search starts one above the tree's highest number and takes the first number without a
    // list in either folder. In the second case the tree gives 3, which User has; 4 is in D\Q; 5
    // is free, and the later 6 does not matter. Without a subsection the search starts at 1.
    const Case cases[] = {
        {"nothing on disk", {"<#2>a"}, {}, 3},
        {"user and shipped lists above the tree's numbers", {"<#2>a"}, {"User/3.dat", "D/Q/4.dat", "User/6.dat"}, 5},
        {"a list below the highest number", {"<#5>a"}, {"User/1.dat"}, 6},
        {"no subsection in the tree", {"<r>A"}, {"User/1.dat", "User/2.dat"}, 3},
        {"a folder is no list", {"<#2>a"}, {"User/3.dat/"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both list folders are emptied first, since lists from an earlier case would push the
        // next number up.
        fs::remove_all(base_ / "User");
        fs::remove_all(base_ / "D" / "Q");
        fs::create_directories(base_ / "User");
        fs::create_directories(base_ / "D" / "Q");
        for (const std::string& file : c.files) {
            // A trailing slash in the table stands for a folder with a list's name, which must not
            // make the number count as taken.
            if (file.back() == '/')
                fs::create_directories(base_ / file);
            else
                Write(base_ / file, "");
        }
        TSectionTree tree;
        tree.Append(1, "<r>Vrij zoekresultaat");
        for (const std::string& text : c.texts) tree.Append(1, text);
        EXPECT_EQ(NextFreeListNumber(tree, base_), c.next);
    }
}

TEST(SectionNumbers, NextListNumberFromTheTreeAlone)
{
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        int next;
    };
    // The result is the highest number plus one, counted from 0, so negative numbers and texts
    // that are not wholly numeric leave it at 1 or at what the other items give: "abc", 4 and "4x"
    // give 5. Only texts that begin as a subsection count, whatever the rest of the name holds.
    // With the largest integer taken, adding one would overflow; there 2 and 3 are in use and 4 is
    // the first gap.
    const Case cases[] = {
        {"3 and 12", {"<r>A", "<#3>a", "<r>B", "<#12>b"}, 13},
        {"no subsection", {"<r>A", "<r>B", "los"}, 1},
        {"non-numeric marker counts as 0", {"<#abc>a"}, 1},
        {"non-numeric beside numbers", {"<#abc>a", "<#4>b", "<#4x>c"}, 5},
        {"leading zeros", {"<#0009>a"}, 10},
        {"negative numbers compare signed", {"<#-7>a", "<#-2>b"}, 1},
        {"prefix test: a name with <r> counts", {"<#20>Over <r>ust", "<#3>b"}, 21},
        {"a section named like a marker does not", {"<r><#50>x", "<#3>b"}, 4},
        {"out of range counts as 0", {"<#99999999999>a", "<#2>b"}, 3},
        // No number lies above the largest integer: the smallest free one from 2 up.
        {"largest integer taken", {"<#2147483647>a", "<#2>b", "<#3>c", "<#5>d"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSectionTree tree;
        tree.Append(1, "<r>Vrij zoekresultaat");
        for (const std::string& text : c.texts) tree.Append(1, text);
        EXPECT_EQ(NextListNumber(tree), c.next);
    }
}

TEST(SectionNumbers, RemovedHighestNumberIsHandedOutAgain)
{
    TSectionTree tree;
    tree.Append(1, "<r>Vrij zoekresultaat");
    const int section = tree.AddChild(0, "<r>A");
    // The number is worked out before the item is added, so the empty tree gives 1 here and the
    // next call gives 2.
    tree.AddChild(section, MakeSubsectionText(NextListNumber(tree), "een"));
    const int second = tree.AddChild(section, MakeSubsectionText(NextListNumber(tree), "twee"));
    EXPECT_EQ(tree.Text(second), "<#2>twee");
    EXPECT_EQ(NextListNumber(tree), 3);
    // No counter is kept apart from the tree: with 2 gone the highest number is 1, so 2 comes free
    // again.
    tree.Delete(second);
    EXPECT_EQ(NextListNumber(tree), 2);
}

}  // namespace
