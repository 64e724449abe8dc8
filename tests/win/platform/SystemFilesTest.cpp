// The system's move for the core's replacement of files, as the program uses it.
#include "db/FileIo.h"
#include "platform/SystemFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class SystemFileMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        dir = fs::path(temp) / (L"parvel-moves-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        UseSystemFileMoves();
    }
    void TearDown() override
    {
        SetMoveIntoPlace(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// Each case: what stands at the target before, whether the new file is there to move,
// and what the target holds after.
TEST_F(SystemFileMoves, ReplaceInOneStepOrLeaveBothAsTheyWere)
{
    struct Case {
        const char* what;
        const wchar_t* name;
        bool targetBefore;
        bool sourceThere;
        bool moved;
        const char* targetAfter;
    };
    const Case cases[] = {
        {"a file that stands", L"Sections.dat", true, true, true, "new"},
        {"no file yet", L"Nieuw.dat", false, true, true, "new"},
        {"a name outside the code page", L"Caf\u00E9 \u0141\u00F3d\u017A \u20AC.dat", true, true, true, "new"},
        {"nothing to move", L"Q1.dat", true, false, false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir / c.name;
        const fs::path fresh = dir / (std::wstring(c.name) + L".new");
        if (c.targetBefore) Write(target, "old");
        if (c.sourceThere) Write(fresh, "new");
        EXPECT_EQ(MoveIntoPlace(fresh, target), c.moved);
        EXPECT_EQ(Read(target), c.targetBefore || c.moved ? c.targetAfter : "");
        EXPECT_FALSE(fs::exists(fresh));
    }
}

// The core's writer goes through the same move: the old bytes are gone, nothing is left
// beside the file.
TEST_F(SystemFileMoves, TheCoresWriterReplacesThroughIt)
{
    const fs::path target = dir / "3.dat";
    Write(target, "old list");
    ASSERT_TRUE(WriteFileAtomically(target, "new list"));
    EXPECT_EQ(Read(target), "new list");
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

}  // namespace
