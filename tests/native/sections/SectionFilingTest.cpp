// Filing quotations in the user's subsections: the lists they are written to and the
// failures that leave them as they were.
#include "sections/SectionEdit.h"

#include "db/ListFiles.h"
#include "db/iDbRecs.h"
#include "sections/SectionText.h"
#include "tests/support/native/DbTestSupport.h"
#include "tests/native/sections/EditFixture.h"
#include "tests/native/sections/TreeLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace dbtest;
using namespace sectiontest;

namespace {

class FilingTest : public SectionEditTest {
protected:
    TiDbRecFile store;
    void SetUp() override
    {
        SectionEditTest::SetUp();
        ASSERT_TRUE(LoadStore(store, dir, {{2, "a", "x"}, {4, "b", "x"}, {9, "c", "x"}}));
        store.SelectAll();
        Load("<r>Humor\r\n <#1>Eigen\r\n <#2>Geleverd\r\n");
        // Opening reads the subsection's list, as the window does.
        ui.onOpen = [this](int index) { store.LoadSelection(ListFileToRead(base, ListDigits(tree.Text(index)))); };
    }
};

TEST_F(FilingTest, FilingCopiesAShippedListFirstAndWritesEachIdOnce)
{
    const std::string shipped = ListBytes("crit", "+kw", {2, 9});
    WriteBytes(Shipped(2), shipped);
    ui.picks = {"<#2>Geleverd"};
    edit.FileQuote(&store, 4);
    EXPECT_EQ(ui.Take(), (Lines_{"pick: Citaat toevoegen aan subrubriek | 1", "busy", "idle", "status"}));
    EXPECT_EQ(ReadBytes(User(2)), ListBytes("crit", "+kw", {2, 4, 9}));
    EXPECT_EQ(ReadBytes(Shipped(2)), shipped);

    ui.picks = {"<#2>Geleverd", "<#1>Eigen", "<r>Humor", ""};
    edit.FileQuote(&store, 9);  // already there: unchanged
    EXPECT_EQ(ReadBytes(User(2)), ListBytes("crit", "+kw", {2, 4, 9}));
    edit.FileQuote(&store, 9);  // no list yet: a new one
    EXPECT_EQ(ReadBytes(User(1)), ListBytes("", "", {9}));
    edit.FileQuote(&store, 9);  // a section or nothing picked: no change
    edit.FileQuote(&store, 9);
    EXPECT_EQ(Files(), (Lines_{"D/Q/2.dat", "User/1.dat", "User/2.dat", "iDbRecs.dat"}));
}

// Each failure names its own cause: only a list that cannot be written blames the User
// folder; a damaged or unreadable list is named by its file.
TEST_F(FilingTest, FilingThatFailsChangesNoListAndNamesTheCause)
{
    const std::string shipped = ListBytes("", "", {2});
    const std::string own = ListBytes("", "", {9});
    const std::string damaged = ListBytes("", "", {2}) + "\x01\x02";  // ends inside an id
    WriteBytes(Shipped(2), shipped);
    WriteBytes(User(1), own);
    WriteBytes(User(3), damaged);
    static fs::path unreadable;
    struct Case {
        const char* what;
        const char* picked;
        fs::path unreadable;  // a file that cannot be read, or none
        bool writeFails;
        TListFault fault;
        const char* file;
    };
    const Case cases[] = {
        {"a shipped list copied into a User folder that takes no writes",
         "<#2>Geleverd",
         {},
         true,
         TListFault::CannotWrite,
         "User\\2.dat"},
        {"an own list that cannot be written", "<#1>Eigen", {}, true, TListFault::CannotWrite, "User\\1.dat"},
        {"a shipped list that cannot be read", "<#2>Geleverd", Shipped(2), false, TListFault::CannotRead,
         "D\\Q\\2.dat"},
        {"an own list that cannot be read", "<#1>Eigen", User(1), false, TListFault::CannotRead, "User\\1.dat"},
        {"an own list that ends inside an id", "<#3>Kapot", {}, false, TListFault::Damaged, "User\\3.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Take();
        ui.picks = {c.picked};
        unreadable = c.unreadable;
        SetReadFault([](const fs::path& path) { return path == unreadable; });
        if (c.writeFails) SetWriteFault([](TWriteStage s) { return s == TWriteStage::Create; });
        edit.FileQuote(&store, 4);
        SetWriteFault(nullptr);
        SetReadFault(nullptr);

        const Lines_ log = ui.Take();
        ASSERT_GE(log.size(), 2u);
        const std::string message = FileFailedMessage(c.picked, {c.fault, c.file});
        EXPECT_EQ(log[log.size() - 2], "tell: Schrijffout | " + message);
        EXPECT_NE(message.find(c.fault == TListFault::CannotWrite ? "map User" : c.file), std::string::npos) << message;
        EXPECT_EQ(message.find("beschrijfbaar") != std::string::npos, c.fault == TListFault::CannotWrite) << message;
        EXPECT_EQ(Files(), (Lines_{"D/Q/2.dat", "User/1.dat", "User/3.dat", "iDbRecs.dat"}));
        EXPECT_EQ(ReadBytes(User(1)), own);
        EXPECT_EQ(ReadBytes(User(3)), damaged);
    }

    // Without a current quotation the picker does not even show.
    store.DeselectAll();
    edit.FileQuote(&store, 4);
    edit.FileQuote(nullptr, 4);
    EXPECT_EQ(ui.Take(), (Lines_{"status", "status"}));
}

TEST_F(FilingTest, RemovingQuotationsFromTheOpenList)
{
    WriteBytes(Shipped(2), ListBytes("crit", "+kw", {2, 4, 9}));
    ASSERT_TRUE(store.LoadSelection(Shipped(2)));
    tree.Expand(2);
    tree.Select(4);
    ASSERT_EQ(store.GetRecordAt(2).Id, 4);

    ui.answers = {false};
    edit.RemoveQuote(&store, User(2));
    EXPECT_EQ(ui.Take(), (Lines_{"ask: Citaat uit subrubriek verwijderen | Wilt u het huidige citaat uit deze "
                                 "subrubriek verwijderen?"}));  // no status update

    // The next one shows; the user copy takes the rest and the request.
    ui.answers = {true};
    edit.RemoveQuote(&store, User(2));
    EXPECT_EQ(ui.Take(), (Lines_{"ask: Citaat uit subrubriek verwijderen | Wilt u het huidige citaat uit deze "
                                 "subrubriek verwijderen?",
                                 "quote 0", "busy", "quote 9", "idle", "status"}));
    EXPECT_EQ(ReadBytes(User(2)), ListBytes("crit", "+kw", {2, 9}));

    // A save that fails: the list on disk is read again, on the same quotation.
    ui.answers = {true};
    SetWriteFault([](TWriteStage s) { return s == TWriteStage::Replace; });
    edit.RemoveQuote(&store, User(2));
    SetWriteFault(nullptr);
    Lines_ log = ui.Take();
    EXPECT_EQ(log, (Lines_{log[0], "quote 0", "busy", "idle", "tell: Schrijffout | " + RemoveFailedMessage(), "open 4",
                           "quote 9", "status"}));
    EXPECT_EQ(ReadBytes(User(2)), ListBytes("crit", "+kw", {2, 9}));
    EXPECT_EQ(store.SelCount, 2);
    EXPECT_EQ(store.CurPos, 2);

    // The last one: the request alone stays.
    ui.answers = {true, true};
    edit.RemoveQuote(&store, User(2));
    edit.RemoveQuote(&store, User(2));
    EXPECT_EQ(ReadBytes(User(2)), ListBytes("crit", "+kw", {}));
    EXPECT_EQ(store.SelCount, 0);
    ui.Take();

    // Nothing open: the display empties and nothing is written.
    ui.answers = {true};
    store.SelectAll();
    edit.RemoveQuote(&store, fs::path());
    EXPECT_EQ(ui.Take(), (Lines_{"ask: Citaat uit subrubriek verwijderen | Wilt u het huidige citaat uit deze "
                                 "subrubriek verwijderen?",
                                 "quote 0", "status"}));
}

}  // namespace
