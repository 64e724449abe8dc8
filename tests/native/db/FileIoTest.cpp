#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/native/DbTestSupport.h"
#include "db/FileIo.h"

using namespace dbtest;
namespace fs = std::filesystem;

namespace {

// The process dies at a chosen stage: the seam throws, and nothing of the function it
// interrupts runs after that point; only the files are left for the next start.
struct TCrash {};
int g_crashAt = 0;  // 1-based count of stages asked, 0 = no crash
int g_stagesAsked = 0;
std::vector<TWriteStage> g_stages;  // every stage asked, in order

bool CrashAtStage(TWriteStage stage)
{
    g_stages.push_back(stage);
    if (++g_stagesAsked == g_crashAt) throw TCrash{};
    return false;
}

// Runs f with a crash at stage crashAt; true when it crashed.
template <class F>
bool RunUntilCrash(int crashAt, F f)
{
    g_crashAt = crashAt;
    g_stagesAsked = 0;
    g_stages.clear();
    SetWriteFault(CrashAtStage);
    bool crashed = false;
    try {
        f();
    } catch (const TCrash&) {
        crashed = true;
    }
    SetWriteFault(nullptr);
    return crashed;
}

// A folder of three lists that go together, beside a list and an old ".del" file that
// have nothing to do with them.
class RemovalTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path folder = dir.path();
    std::vector<fs::path> together = {folder / "1.dat", folder / "2.dat", folder / "3.dat"};

    void SetUp() override
    {
        for (const fs::path& file : together) WriteBytes(file, "list " + file.filename().string());
        WriteBytes(folder / "9.dat", "other list");
        WriteBytes(folder / "8.dat.del", "left from before");
    }
    void TearDown() override
    {
        SetWriteFault(nullptr);
        SetPresenceFault(nullptr);
    }

    std::map<std::string, std::string> Folder() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = ReadBytes(e.path());
        return files;
    }
    static std::map<std::string, std::string> Bystanders()
    {
        return {{"9.dat", "other list"}, {"8.dat.del", "left from before"}};
    }
    std::map<std::string, std::string> AllInPlace() const
    {
        std::map<std::string, std::string> files = Bystanders();
        for (const fs::path& file : together) files[file.filename().string()] = "list " + file.filename().string();
        return files;
    }
};

const char* StageName(TWriteStage stage)
{
    switch (stage) {
    case TWriteStage::Create:
        return "create";
    case TWriteStage::Write:
        return "write";
    case TWriteStage::Flush:
        return "flush";
    case TWriteStage::Replace:
        return "replace";
    case TWriteStage::MoveAside:
        return "move aside";
    case TWriteStage::MoveBack:
        return "move back";
    case TWriteStage::RemoveAside:
        return "remove";
    }
    return "?";
}

// A crash at any point of the removal, and again at any point of the settling after it,
// leaves the three lists all in place or all gone once a settling has run to its end: in
// place when it came before the last move aside, gone after.
TEST_F(RemovalTest, ACrashAtAnyStageLeavesTheFilesAllInPlaceOrAllGone)
{
    ASSERT_FALSE(RunUntilCrash(0, [&] { EXPECT_TRUE(RemoveFilesTogether(together)); }));
    const std::vector<TWriteStage> stages = g_stages;
    int lastMove = 0;
    for (size_t i = 0; i < stages.size(); ++i)
        if (stages[i] == TWriteStage::MoveAside) lastMove = static_cast<int>(i) + 1;
    ASSERT_EQ(lastMove, static_cast<int>(stages.size()) - 3) << "the three moves come before the three removals";
    EXPECT_EQ(Folder(), Bystanders());

    for (int crashAt = 1; crashAt <= static_cast<int>(stages.size()); ++crashAt) {
        int moved = 0;
        for (int i = 0; i < crashAt - 1; ++i) moved += stages[static_cast<size_t>(i)] == TWriteStage::MoveAside;
        const std::map<std::string, std::string> expected = crashAt <= lastMove ? AllInPlace() : Bystanders();
        // Then the settling: whole, or itself cut off at each of its stages and run again.
        for (int settleCrashAt = 0;; ++settleCrashAt) {
            SCOPED_TRACE("crash before " + std::string(StageName(stages[static_cast<size_t>(crashAt - 1)])) +
                         " (stage " + std::to_string(crashAt) + ", after " + std::to_string(moved) +
                         " of 3 moves), the settling cut off at stage " + std::to_string(settleCrashAt));
            fs::remove_all(folder);
            fs::create_directories(folder);
            SetUp();
            ASSERT_TRUE(RunUntilCrash(crashAt, [&] { RemoveFilesTogether(together); }));
            const bool settleCrashed = RunUntilCrash(settleCrashAt, [&] { SettleRemoval(folder); });
            EXPECT_TRUE(SettleRemoval(folder));
            EXPECT_EQ(Folder(), expected);
            if (!settleCrashed) break;
        }
    }
}

// A list that could not be moved back stays aside, and the journal with it, until a
// settling can move it.
TEST_F(RemovalTest, AListThatCouldNotGoBackIsBroughtBackLater)
{
    static int moves;
    moves = 0;
    SetWriteFault(
        [](TWriteStage s) { return s == TWriteStage::MoveBack || (s == TWriteStage::MoveAside && ++moves == 3); });
    std::vector<fs::path> leftAside;
    EXPECT_FALSE(RemoveFilesTogether(together, &leftAside));
    EXPECT_EQ(leftAside, (std::vector<fs::path>{folder / "1.dat.del", folder / "2.dat.del"}));
    EXPECT_FALSE(SettleRemoval(folder));
    // While that is open, no other removal starts.
    EXPECT_FALSE(RemoveFilesTogether({folder / "9.dat"}));
    SetWriteFault(nullptr);
    EXPECT_TRUE(fs::exists(folder / kRemovalJournal));

    EXPECT_TRUE(SettleRemoval(folder));
    EXPECT_EQ(Folder(), AllInPlace());
    EXPECT_TRUE(RemoveFilesTogether({folder / "9.dat"}));
}

// Whether a file stands under its own name or aside cannot be told: the settling does
// nothing and keeps the journal for the next start.
TEST_F(RemovalTest, ASettlingThatCannotTellWhereAFileIsWaits)
{
    static int moves;
    moves = 0;
    SetWriteFault([](TWriteStage s) {
        if (s == TWriteStage::MoveAside && ++moves == 2) throw TCrash{};
        return false;
    });
    EXPECT_THROW(RemoveFilesTogether(together), TCrash);
    SetWriteFault(nullptr);
    const std::map<std::string, std::string> halfDone = Folder();
    ASSERT_EQ(halfDone.count("1.dat.del"), 1u);

    for (const char* untold : {"1.dat", "1.dat.del", "Removing.lst"}) {
        static fs::path path;
        path = folder / untold;
        SetPresenceFault([](const fs::path& p) { return p == path; });
        EXPECT_FALSE(SettleRemoval(folder)) << untold;
        EXPECT_EQ(Folder(), halfDone) << untold;
    }
    SetPresenceFault(nullptr);
    EXPECT_TRUE(SettleRemoval(folder));
    EXPECT_EQ(Folder(), AllInPlace());
}

TEST(FilePresence, TellsPresentAbsentAndUnknownApart)
{
    TempDir dir;
    WriteBytes(dir / "list.dat", "x");
    fs::create_directories(dir / "folder.dat");
    EXPECT_EQ(FilePresence(dir / "list.dat"), TPresence::Present);
    EXPECT_EQ(FilePresence(dir / "none.dat"), TPresence::Absent);
    EXPECT_EQ(FilePresence(dir / "none" / "none.dat"), TPresence::Absent);
    EXPECT_EQ(FilePresence(dir / "folder.dat"), TPresence::Absent);
    EXPECT_EQ(FilePresence(dir / "list.dat" / "below.dat"), TPresence::Absent);
    SetPresenceFault([](const fs::path&) { return true; });
    EXPECT_EQ(FilePresence(dir / "list.dat"), TPresence::Unknown);
    EXPECT_EQ(FilePresence(dir / "none.dat"), TPresence::Unknown);
    SetPresenceFault(nullptr);
}

}  // namespace
