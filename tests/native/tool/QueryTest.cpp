// parveldb search, values and list, run in-process on a small database.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "tests/support/native/ToolTestSupport.h"

namespace {

const std::string kQuotes = Utf8(
    u8"id\tauthor\tlifetime\tkind\tsource\tpublisher\tyear\ttext\n"
    u8"10\tGoethe\t1749/1832\tDuits dichter, toneelschrijver\tFaust\tInsel\t1808\tDe liefde overwint; zo zei de man\n"
    u8"20\tgoethe\t1749/1832\tDuits dichter\tBriefe\tInsel\tca. 1820\tWie LIEFDE zaait, oogst\n"
    u8"30\tÉmile Zola\t1840/1902\tFrans schrijver, journalist\tJ'accuse\tL'Aurore\t1898\tDeze waarheid is op weg\n"
    u8"40\tAristoteles\t-384/-322\tGrieks filosoof\tEthica\t\t\tDe mens is een dier; haat en liefde\n"
    u8"50\tZeno\t\tFilosoof\t\t\t\tOde aan de tijd\n");

class ToolQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(dir / "q.tsv", kQuotes);
        ASSERT_EQ(RunTool({"build", (dir / "q.tsv").string(), "-o", Db()}).rc, 0);
    }
    std::string Db() const { return (dir / "iDbRecs.dat").string(); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    TempDir dir;
};

TEST_F(ToolQueries, SearchSelectsAsThePanelDoes)
{
    struct Case {
        std::vector<std::string> options;
        const char* ids;  // printed ids, one a line
    } cases[] = {
        {{"--keywords", "liefde"}, "10\n20\n40\n"},  // "+" put before, any case of A-Z
        {{"--keywords", "   Liefde"}, "10\n20\n40\n"},  // leading blanks dropped
        {{"--keywords", "%waarheid%tijd"}, "30\n50\n"},
        {{"--keywords", "+liefde-\"de man\""}, "20\n40\n"},
        {{"--keywords", "+\"de\""}, "10\n40\n50\n"},  // not in "Deze" nor "Ode"
        {{"--keywords", "-liefde"}, "30\n50\n"},
        {{"--author", "Goethe"}, "10\n"},  // case matters for criteria
        {{"--author", Utf8(u8"Émile Zola")}, "30\n"},
        {{"--kind", "dichter"}, "10\n20\n"},
        {{"--lifetime", "-350"}, "40\n"},
        {{"--lifetime", "1800"}, "10\n20\n"},
        {{"--year", "1820"}, "20\n"},  // "ca. 1820" reduces to 1820
        {{"--publisher", "Insel", "--keywords", "zaait"}, "20\n"},
        {{}, ""},  // nothing asked, nothing found
        {{"--keywords", "+"}, "10\n20\n30\n40\n50\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"search", Db()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string line;
        for (auto& a : c.options) line += a + " ";
        ToolRun run = RunTool(args);
        EXPECT_EQ(run.rc, 0) << line << run.err;
        EXPECT_EQ(run.out, c.ids) << line;

        args.push_back("--count");
        EXPECT_EQ(RunTool(args).out, std::to_string(std::count(c.ids, c.ids + std::strlen(c.ids), '\n')) + "\n")
            << line;
    }
}

TEST_F(ToolQueries, ValuesListsWhatALookupListOffers)
{
    struct Case {
        const char* field;
        const char* letter;
        std::string lines;
    } cases[] = {
        {"author", "g", "Goethe\n"},  // spelled as met first; the lower-case one adds nothing
        {"author", "E", Utf8(u8"")},  // É is no E
        {"kind", "d", "Duits dichter\n"},
        {"kind", "*", "Duits dichter\nFilosoof\nFrans schrijver\nGrieks filosoof\n"},
        {"publisher", "*", "Insel\nL'Aurore\n"},
        {"source", "J", "J'accuse\n"},
    };
    for (const Case& c : cases) {
        ToolRun run = RunTool({"values", Db(), c.field, c.letter});
        EXPECT_EQ(run.rc, 0) << run.err;
        EXPECT_EQ(run.out, c.lines) << c.field << " " << c.letter;
    }
}

TEST_F(ToolQueries, BadQueryArgumentsAreUsageErrors)
{
    const std::vector<std::vector<std::string>> cases = {
        {"search", Db(), "--author", Utf8(u8"Stanisław Lem")},  // no Windows-1252 form
        {"search", Db(), "--author", "a|b"},
        {"search", Db(), "--ids", "--count"},
        {"search"},
        {"values", Db(), "year", "A"},
        {"values", Db(), "author", "AB"},
        {"values", Db(), "author", "1"},
        {"list", "write", Path("l.dat")},  // no --ids
        {"list", "write", Path("l.dat"), "--ids", "1,x"},
        {"list", "write", Path("l.dat"), "--ids", "1", "--criteria", "a|b"},
        {"list", "insert", Path("l.dat"), "seven"},
        {"list"},
    };
    for (const auto& args : cases) {
        ToolRun run = RunTool(args);
        EXPECT_EQ(run.rc, 2) << args.back() << "\n" << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("l.dat")));
}

TEST_F(ToolQueries, ListWriteGivesTheFileTheProgramSavesAndDumpReadsItBack)
{
    ToolRun write = RunTool({"list", "write", Path("7.dat"), "--ids", "40, 10,30", "--keywords", Utf8(u8"+\"één\""),
                             "--criteria", "|||||", "--db", Db()});
    ASSERT_EQ(write.rc, 0) << write.err;
    // Criteria length and text, keywords length and text (Windows-1252), ids ascending.
    const std::string expected =
        std::string("\x05\x00|||||\x06\x00+\"\xE9\xE9n\"", 15) + std::string("\x0A\0\0\0\x1E\0\0\0\x28\0\0\0", 12);
    EXPECT_EQ(ReadFile(Path("7.dat")), expected);
    ToolRun dump = RunTool({"list", "dump", Path("7.dat")});
    EXPECT_EQ(dump.rc, 0);
    EXPECT_EQ(dump.out, Utf8(u8"criteria\t|||||\nkeywords\t+\"één\"\nids\t10,30,40\n"));

    // Without a database the ids are taken as given; an empty list is 4 zero bytes.
    ASSERT_EQ(RunTool({"list", "write", Path("e.dat"), "--ids", ""}).rc, 0);
    EXPECT_EQ(ReadFile(Path("e.dat")), std::string(4, '\0'));
    ASSERT_EQ(RunTool({"list", "write", Path("n.dat"), "--ids", "-3,99"}).rc, 0);
    EXPECT_EQ(RunTool({"list", "dump", Path("n.dat")}).out, "criteria\t\nkeywords\t\nids\t-3,99\n");
}

TEST_F(ToolQueries, ListWriteRefusesIdsOutsideTheDatabaseAndKeepsTheOldFile)
{
    WriteFile(Path("7.dat"), "old");
    struct Case {
        const char* ids;
        const char* message;
    } cases[] = {{"10,11", "id 11 is not in the database"}, {"10,30,10", "id 10 given twice"}};
    for (const Case& c : cases) {
        ToolRun run = RunTool({"list", "write", Path("7.dat"), "--ids", c.ids, "--db", Db()});
        EXPECT_EQ(run.rc, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(Path("7.dat")), "old");
    }
}

TEST_F(ToolQueries, ListInsertKeepsIdsAscendingAndDumpRefusesABrokenFile)
{
    ASSERT_EQ(RunTool({"list", "insert", Path("5.dat"), "9"}).rc, 0);  // a missing file is created
    for (const char* id : {"2", "4", "9", "-3"}) ASSERT_EQ(RunTool({"list", "insert", Path("5.dat"), id}).rc, 0);
    EXPECT_EQ(RunTool({"list", "dump", Path("5.dat")}).out, "criteria\t\nkeywords\t\nids\t-3,2,4,9\n");

    const std::string whole = ReadFile(Path("5.dat"));
    for (size_t cut : {size_t{1}, size_t{3}, whole.size() - 2}) {
        WriteFile(Path("5.dat"), whole.substr(0, cut));
        ToolRun run = RunTool({"list", "dump", Path("5.dat")});
        EXPECT_EQ(run.rc, 1) << cut;
        EXPECT_NE(run.err.find("ends inside"), std::string::npos) << run.err;
    }
}

}  // namespace

namespace {

TEST_F(ToolQueries, ListBuildWritesEveryListOfATableOrNoneAtAll)
{
    const std::string header = "list\tids\tkeywords\tcriteria\n";
    WriteFile(Path("lists.tsv"), header + Utf8(u8"3\t30,10\t+\"café\"\t||dichter|||\n12\t\t\t\n"));
    ToolRun run = RunTool({"list", "build", Path("lists.tsv"), "-o", Path("Q"), "--db", Db()});
    ASSERT_EQ(run.rc, 0) << run.err;
    EXPECT_EQ(RunTool({"list", "dump", Path("Q/3.dat")}).out,
              Utf8(u8"criteria\t||dichter|||\nkeywords\t+\"café\"\nids\t10,30\n"));
    EXPECT_EQ(ReadFile(Path("Q/12.dat")), std::string(4, '\0'));

    struct Case {
        std::string table;
        const char* message;
    } cases[] = {
        {header + "4\t10\t\t\n5\t10,x\t\t\n", "line 3, column 2 (ids)"},
        {header + "4\t10\t\t\n4\t20\t\t\n", "line 3, column 1 (list): list 4 given twice"},
        {header + "4\t10\t\ta|b\n", "line 2, column 4 (criteria)"},
        {header + "../4\t10\t\t\n", "line 2, column 1 (list)"},  // names files inside DIR only
        {header + "4\t10\n", "line 2, column 3 (keywords): column missing"},
        {"list\tids\n", "line 1, column 3 (keywords)"},
        {header + "4\t10\t\t\n5\t10,11\t\t\n", "list 5: id 11 is not in the database"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Path("R"));
        WriteFile(Path("bad.tsv"), c.table);
        ToolRun bad = RunTool({"list", "build", Path("bad.tsv"), "-o", Path("R"), "--db", Db()});
        EXPECT_EQ(bad.rc, 1) << c.message;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
        EXPECT_FALSE(std::filesystem::exists(Path("R/4.dat"))) << c.message;
    }
}

}  // namespace
