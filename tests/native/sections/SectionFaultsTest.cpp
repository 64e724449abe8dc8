// The section commands and the start over a disk that fails them, and after a crash.
#include "db/FileIo.h"
#include "db/ListFiles.h"
#include "db/iDbRecs.h"
#include "sections/SectionEdit.h"
#include "sections/SectionFile.h"
#include "tests/support/native/DbTestSupport.h"
#include "tests/native/sections/EditFixture.h"
#include "tests/native/sections/TreeLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace dbtest;
using namespace sectiontest;

namespace {

// Adds to the section fixture a store of three quotations, for the commands that file or remove
// one, and a snapshot of the folder, so that a test can show that a failed command left every byte
// in place.
class SectionFaultsTest : public SectionEditTest {
protected:
    TiDbRecFile store;
    void SetUp() override
    {
        // The base creates User and D\Q, which have to exist before a test writes lists into them.
        SectionEditTest::SetUp();
        ASSERT_TRUE(LoadStore(store, dir, {{2, "a", "x"}, {4, "b", "x"}, {9, "c", "x"}}));
    }
    // Every file below the program folder with its bytes.
    std::map<std::string, std::string> Folder() const
    {
        // Keyed by path with the contents as value, so a rewritten file shows up as well as one
        // added or removed.
        std::map<std::string, std::string> files;
        for (const std::string& name : Files()) files[name] = ReadBytes(base / name);
        return files;
    }
};

// A file whose presence cannot be told (the check fails, as on a failing disk or a network
// folder that does not answer) is not a missing file: every command that meets one stops
// with its notice and leaves every file as it was, and the close does not save a tree
// that was not read.
TEST_F(SectionFaultsTest, ACheckThatCannotTellStopsTheCommandAndChangesNothing)
{
    const std::string sections =
        "<r>Humor\r\n <#1>Eigen\r\n <#2>Geleverd\r\n <#3>Alleen geleverd\r\n<r>Eigen lijsten\r\n <#5>Vijf\r\n <#6>Zes\r\n";
    WriteBytes(UserSectionFilePath(base), sections);
    WriteBytes(ShippedSectionFilePath(base), "<r>Geleverd\r\n <#3>Alleen geleverd\r\n");
    // List 1 and lists 5 and 6 exist only in User, 3 only in D\Q, and 2 in both with different
    // ids, so the cases can fail the check on either side.
    WriteBytes(User(1), ListBytes("Vondel|||||", "liefde", {10, 30, 50}));
    WriteBytes(Shipped(2), ListBytes("", "geleverd", {2, 4, 9}));
    WriteBytes(User(2), ListBytes("", "eigen", {2, 9, 30, 50}));
    WriteBytes(Shipped(3), ListBytes("", "", {2, 9}));
    WriteBytes(User(5), ListBytes("", "", {5}));
    WriteBytes(User(6), ListBytes("", "", {6}));

    // The section file read at start, and the close that follows it without a change.
    const auto loadAndClose = [this] {
        TSectionTree loaded;
        const TSectionsLoad load = LoadSections(loaded, base);
        // The one item is the fixed first one, which is there even when no section file could be
        // read.
        EXPECT_EQ(loaded.Count(), 1) << "nothing was read";
        EXPECT_FALSE(SaveSectionsAtClose(load, false));
        // Acts as the close would: if saving were allowed, the nearly empty tree would overwrite
        // the section file and the folder comparison below would show it.
        if (SaveSectionsAtClose(load, false)) SaveSections(loaded, base);
    };
    // Static because the hooks are lambdas without captures; each case copies its paths in before
    // they are set.
    static std::vector<fs::path> untold;
    static std::vector<fs::path> unreadable;
    struct Case {
        const char* what;
        std::vector<fs::path> untold;
        std::vector<fs::path> unreadable;
        // An empty path means that no file is taken away.
        fs::path missing;  // a file taken away for this case
        std::function<void()> run;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"a quotation inserted into a list",
         {User(1)},
         {},
         {},
         [&] { EXPECT_FALSE(store.InsertIntoListFile(User(1), 20)); },
         {}},
        {"a quotation filed into a list whose own copy cannot be told",
         {User(2)},
         {},
         {},
         [&] {
             // If the own copy were taken for absent, the command would go on from the shipped
             // list, which lacks the ids 30 and 50 of the user's list.
             ui.picks = {"<#2>Geleverd"};
             edit.FileQuote(&store, 4);
         },
         {FileFailedMessage("<#2>Geleverd", {TListFault::CannotRead, "User\\2.dat"})}},
        {"the same, and the own copy cannot be read either",
         {User(2)},
         {User(2)},
         {},
         [&] {
             ui.picks = {"<#2>Geleverd"};
             edit.FileQuote(&store, 4);
         },
         {FileFailedMessage("<#2>Geleverd", {TListFault::CannotRead, "User\\2.dat"})}},
        {"a quotation filed into a shipped list that cannot be told",
         {Shipped(3)},
         {},
         {},
         [&] {
             ui.picks = {"<#3>Alleen geleverd"};
             edit.FileQuote(&store, 4);
         },
         {FileFailedMessage("<#3>Alleen geleverd", {TListFault::CannotRead, "D\\Q\\3.dat"})}},
        {"a quotation removed from a list opened while its own copy cannot be told",
         {User(2)},
         {},
         {},
         [&] {
             // The path is chosen while the check already fails, and the removal is confirmed, yet
             // the files have to stay as they are.
             store.LoadSelection(ListFileToRead(base, "2"));
             ui.answers = {true};
             edit.RemoveQuote(&store, User(2));
         },
         {}},
        {"a subsection deleted whose own copy cannot be told",
         {User(1)},
         {},
         {},
         [&] {
             tree.Select(3);
             ui.answers = {true};
             edit.DeleteItem();
         },
         {DeleteFailedMessage("<#1>Eigen")}},
        {"a section deleted one of whose own lists cannot be told",
         {User(6)},
         {},
         {},
         [&] {
             // Item 6 holds lists 5 and 6. Only 6 is in doubt, but 5 has to stay as well: a
             // section goes whole or not at all.
             tree.Select(6);
             ui.answers = {true};
             edit.DeleteItem();
         },
         {DeleteFailedMessage("<r>Eigen lijsten")}},
        {"a section deleted one of whose shipped lists cannot be told",
         {Shipped(5)},
         {},
         {},
         [&] {
             // There is no shipped list 5, but the check cannot say so. The deletion therefore
             // fails with a notice instead of going ahead as if the file were absent.
             tree.Select(6);
             ui.answers = {true};
             edit.DeleteItem();
         },
         {DeleteFailedMessage("<r>Eigen lijsten")}},
        {"a new subsection copied from a list that cannot be told",
         {User(1)},
         {},
         {},
         [&] {
             tree.Select(2);
             ui.names = {"Nieuw"};
             ui.checks = {true};
             ui.answers = {true};
             ui.picks = {"<#1>Eigen"};
             edit.AddItem();
         },
         {CopyFailedMessage("Nieuw", {TListFault::CannotRead, "User\\1.dat"})}},
        {"a new subsection in a tree read in part, whose next list cannot be told",
         {User(7)},
         {},
         {},
         [&] {
             // The highest number in the tree is 6, so 7 comes next. With a tree read in part it
             // may only be used if no list has it, which cannot be told here, so nothing is added.
             TSectionEdit readInPart(tree, base, ui, true);
             tree.Select(2);
             ui.names = {"Nieuw"};
             ui.checks = {true};
             readInPart.AddItem();
         },
         {CopyFailedMessage("Nieuw", {TListFault::CannotWrite, {}})}},
        {"the user's section file cannot be told", {UserSectionFilePath(base)}, {}, {}, loadAndClose, {}},
        {"neither section file can be told",
         {UserSectionFilePath(base), ShippedSectionFilePath(base)},
         {},
         {},
         loadAndClose,
         {}},
        {"no user section file, and the shipped one cannot be told",
         {ShippedSectionFilePath(base)},
         {},
         UserSectionFilePath(base),
         loadAndClose,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(sections);
        tree.Expand(2);
        tree.Expand(6);
        // One of the cases loads a list as the store's selection; this puts back the full
        // selection for the next.
        store.SelectAll();
        std::string taken;
        if (!c.missing.empty()) {
            taken = ReadBytes(c.missing);
            // Taken away before the snapshot, so the comparison after the command expects it to be
            // absent. Its bytes are put back at the end of the case.
            fs::remove(c.missing);
        }
        const std::map<std::string, std::string> before = Folder();
        const std::vector<std::string> treeBefore = Lines(tree);
        ui.Take();

        untold = c.untold;
        unreadable = c.unreadable;
        SetPresenceFault([](const fs::path& p) { return std::find(untold.begin(), untold.end(), p) != untold.end(); });
        SetReadFault(
            [](const fs::path& p) { return std::find(unreadable.begin(), unreadable.end(), p) != unreadable.end(); });
        c.run();
        SetPresenceFault(nullptr);
        SetReadFault(nullptr);

        std::vector<std::string> told;
        for (const std::string& line : ui.Take())
            if (line.rfind("tell: ", 0) == 0) told.push_back(line);
        std::vector<std::string> expected;
        for (const std::string& message : c.told)
            expected.push_back("tell: " + std::string(kFileErrorCaption) + " | " + message);
        // Number and order of the notices count too, and a case with nothing in told demands that
        // none is given.
        EXPECT_EQ(told, expected);
        EXPECT_EQ(Folder(), before);
        EXPECT_EQ(Lines(tree), treeBefore);
        if (!c.missing.empty()) WriteBytes(c.missing, taken);
    }
}

// A crash while a section's lists are removed: the next start finds them all back, as the
// tree that still holds the section has them, or, when every list had moved aside, all
// gone.
TEST_F(SectionFaultsTest, TheStartSettlesADeleteThatACrashCutOff)
{
    const std::string sections = "<r>Humor\r\n <#1>Een\r\n <#2>Twee\r\n <#3>Drie\r\n";
    // Thrown out of the fault hook to cut DeleteItem off in the middle, so that the steps after it
    // never run.
    struct Crash {};
    static int crashAtMove;
    static int crashAtRemoval;
    static int moves;
    static int removals;
    struct Case {
        const char* what;
        // The call at which the crash comes, counted from 1. The counters are raised before they
        // are compared, so 0 never matches.
        int crashAtMove;
        int crashAtRemoval;
        bool listsBack;
    };
    // The hook runs before the step it stands for. With crashAtMove 2 the second move is cut off
    // and one list has moved; with crashAtRemoval 1 all three have moved and none is removed yet.
    const Case cases[] = {
        {"after one of three moves", 2, 0, true},
        {"after two of three moves", 3, 0, true},
        {"after all three moves", 0, 1, false},
        {"after one of three removals", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(base / "User");
        fs::create_directories(base / "User");
        WriteBytes(UserSectionFilePath(base), sections);
        for (int n : {1, 2, 3}) WriteBytes(User(n), ListBytes("", "", {n}));
        // The deletion works on the tree as read from the saved file, so the next start reads the
        // same sections again.
        ASSERT_EQ(LoadSections(tree, base), TSectionsLoad::User);
        tree.Select(2);
        crashAtMove = c.crashAtMove;
        crashAtRemoval = c.crashAtRemoval;
        moves = removals = 0;
        SetWriteFault([](TWriteStage s) {
            if ((s == TWriteStage::MoveAside && ++moves == crashAtMove) ||
                (s == TWriteStage::RemoveAside && ++removals == crashAtRemoval))
                throw Crash{};
            // A call that does not crash goes through normally; no ordinary write fault is mixed
            // in.
            return false;
        });
        ui.answers = {true};
        EXPECT_THROW(edit.DeleteItem(), Crash);
        // The exception skipped nothing but the command, so the hook is still set and has to go
        // before the next start.
        SetWriteFault(nullptr);

        // The next start: the tree as it was saved last, and the lists beside it.
        TSectionTree next;
        // Loading the sections also settles the lists. The deletion had not saved the tree, so all
        // three subsections are read back in every case, even when their lists are gone.
        EXPECT_EQ(LoadSections(next, base), TSectionsLoad::User);
        EXPECT_EQ(Lines(next),
                  (Lines_{"1:<r>Vrij zoekresultaat", "1:<r>Humor", "2:<#1>Een", "2:<#2>Twee", "2:<#3>Drie"}));
        // Either way no ".del" file and no Removing.lst may remain. Three completed moves are the
        // turning point: before that the lists come back, from then on the removal is finished.
        EXPECT_EQ(Files(), c.listsBack
                               ? (Lines_{"User/1.dat", "User/2.dat", "User/3.dat", "User/Sections.dat", "iDbRecs.dat"})
                               : (Lines_{"User/Sections.dat", "iDbRecs.dat"}));
        for (int n : {1, 2, 3}) {
            if (c.listsBack) {
                EXPECT_EQ(ReadBytes(User(n)), ListBytes("", "", {n}));
            }
        }
    }
}

}  // namespace
