// parveldb with file and folder names that hold accents: every command takes its UTF-8
// arguments as the names they spell, also on Windows, where a narrow path would be read in
// the ANSI code page.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/native/ToolTestSupport.h"
#include "tools/parveldb/Cp1252.h"

namespace {

namespace fs = std::filesystem;

const std::string kQuotes =
    Utf8(u8"id\tauthor\tlifetime\tkind\tsource\tpublisher\tyear\ttext\n"
         u8"10\tGoethe\t1749/1832\tDichter\tFaust\tInsel\t1808\tDe liefde overwint\n"
         u8"20\tÉmile Zola\t1840/1902\tSchrijver\tJ'accuse\tL'Aurore\t1898\tDe waarheid is op weg\n");

TEST(ToolFileNames, EveryCommandOpensAndWritesNamesWithAccents)
{
    TempDir temp;
    const fs::path dir = temp.path() / fs::path(u8"Citaten van Zoë");
    ASSERT_TRUE(fs::create_directory(dir));
    // Names as the command line gives them: UTF-8.
    auto arg = [&](const char8_t* name) { return PathUtf8(dir / fs::path(name)); };
    WriteFile(dir / fs::path(u8"bronnen-café.tsv"), kQuotes);
    WriteFile(dir / fs::path(u8"lijsten-één.tsv"), "list\tids\tkeywords\tcriteria\n3\t20\t\t\n");
    WriteFile(dir / fs::path(u8"Rubrieken-ü.dat"), "<r>Liefde\r\n <#3>Trouw\r\n");
    const std::string db = arg(u8"iDbRecs-ë.dat");

    const struct {
        std::vector<std::string> args;
        const char* output;  // a part of what it prints, or empty
    } runs[] = {
        {{"build", arg(u8"bronnen-café.tsv"), "-o", db}, ""},
        {{"info", db}, "records:"},
        {{"dump", db}, "Faust"},
        {{"search", db, "--keywords", "waarheid"}, "20\n"},
        {{"values", db, "author", "G"}, "Goethe"},
        {{"list", "write", arg(u8"lijst-à.dat"), "--ids", "10", "--db", db}, ""},
        {{"list", "insert", arg(u8"lijst-à.dat"), "20"}, ""},
        {{"list", "dump", arg(u8"lijst-à.dat")}, "ids\t10,20\n"},
        {{"list", "build", arg(u8"lijsten-één.tsv"), "-o", arg(u8"Lijsten ç"), "--db", db}, ""},
        {{"list", "dump", arg(u8"Lijsten ç") + "/3.dat"}, "ids\t20\n"},
        {{"sections", "dump", arg(u8"Rubrieken-ü.dat")}, "Trouw"},
    };
    for (const auto& run : runs) {
        const ToolRun r = RunTool(run.args);
        EXPECT_EQ(r.rc, 0) << run.args[0] << " " << run.args[1] << "\n" << r.err;
        EXPECT_NE(r.out.find(run.output), std::string::npos) << run.args[0] << " " << run.args[1] << "\n" << r.out;
    }
    // The files are on disk under the names given, and nowhere else.
    EXPECT_TRUE(fs::is_regular_file(dir / fs::path(u8"iDbRecs-ë.dat")));
    EXPECT_TRUE(fs::is_regular_file(dir / fs::path(u8"lijst-à.dat")));
    EXPECT_TRUE(fs::is_regular_file(dir / fs::path(u8"Lijsten ç") / "3.dat"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 6);

    // Messages name the file as it was given.
    const ToolRun missing = RunTool({"info", arg(u8"geen-ß.dat")});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_NE(missing.err.find(Utf8(u8"geen-ß.dat")), std::string::npos) << missing.err;
}

}  // namespace
