#include "tools/parveldb/Command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct DumpResult {
    int rc;
    std::string out, err;
};

DumpResult Dump(const std::string& path)
{
    std::ostringstream out, err;
    CommandIo io{out, err};
    const int rc = RunCommandLine({"sections", "dump", path}, io);
    return {rc, out.str(), err.str()};
}

TEST(SectionsDump, ShowsTheTreeAsLoaded)
{
    std::random_device random;
    const fs::path file = fs::temp_directory_path() / ("parvel-sections-dump-" + std::to_string(random()) + ".dat");
    {
        std::ofstream out(file, std::ios::binary);
        out << "<r>Caf\xe9\r\n\t<#3>Moppen\r   <#..\\x>Raar\n    <r>Onder\n <#12>Over <r>ust\r\nlos\r\n\x1a<r>weg\r\n";
    }
    const DumpResult r = Dump(file.string());
    fs::remove(file);

    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out,
              "index  level  kind        number  name\n"
              "    1      1  section             Vrij zoekresultaat\n"
              "    2      1  section             Caf\xc3\xa9\n"
              "    3      2  subsection       3    Moppen\n"
              "    4      3  subsection       0      Raar   [no list file: \"..\\x\" is not plain digits]\n"
              "    5      4  section                   Onder   [placed below a subsection]\n"
              "    6      2  subsection      12    Over <r>ust   [cannot be opened or chosen: its name holds <r>]\n"
              "    7      1  other               los\n"
              "next list number: 13\n");
}

TEST(SectionsDump, MissingFileAndBadArguments)
{
    const DumpResult missing = Dump((fs::temp_directory_path() / "parvel-no-such-sections.dat").string());
    EXPECT_EQ(missing.rc, kExitBadInput);
    EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
    EXPECT_TRUE(missing.out.empty());

    std::ostringstream out, err;
    CommandIo io{out, err};
    EXPECT_EQ(RunCommandLine({"sections", "dump"}, io), kExitUsage);
    EXPECT_EQ(RunCommandLine({"sections", "dump", "a", "b"}, io), kExitUsage);
}

}  // namespace
