#include "sections/SectionEdit.h"

#include "db/FileIo.h"
#include "db/ListFiles.h"
#include "db/iDbRecs.h"
#include "sections/SectionFile.h"
#include "sections/SectionText.h"
#include "tests/support/native/DbTestSupport.h"
#include "tests/native/sections/EditFixture.h"
#include "tests/native/sections/TreeLines.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace dbtest;
using namespace sectiontest;

using Ids = std::vector<int32_t>;

namespace {

TEST(SectionEditTexts, ComposeNamesInDoubleQuotesJoinedByBlanks)
{
    const std::pair<std::string, std::string> cases[] = {
        {AddToSectionCaption("<r>Humor"), "Nieuwe (sub)rubriek toevoegen aan: \"Humor\""},
        {DeleteSectionQuestion("<r>Humor"), "Wilt u de rubriek \"Humor\" verwijderen?"},
        {DeleteSectionRefusal("<r>Humor"),
         "kan de rubriek \"Humor\" niet in zijn geheel verwijderen, probeer individuele (sub)rubrieken te verwijderen."},
        {DeleteSubsectionQuestion("<#12>Moppen > grappen"), "Wilt u de subrubriek \"Moppen > grappen\" verwijderen?"},
        {RenameCaption("<r>Humor"), "Rubriek \"Humor\" hernoemen"},
        {RenameCaption("<#3>Moppen"), "Subrubriek \"Moppen\" hernoemen"},
        {QuotedName("<r>"), "\"\""},
    };
    for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
}

TEST(SectionEditRules, RemovalPassesTheSelectionToTheRowWhereTheItemStood)
{
    struct Case {
        const char* what;
        std::vector<int> expand;
        int removed;
        int opened;
        Lines_ left;
    };
    // 1 free, 2 <r>A, 3 <#1>a1, 4 <r>B, 5 <#2>b1, 6 <r>C, 7 <#3>c1
    const std::string file = "<r>A\r\n <#1>a1\r\n<r>B\r\n <#2>b1\r\n<r>C\r\n <#3>c1\r\n";
    const Case cases[] = {
        {"collapsed section in the middle: the next row", {}, 4, 4, {"1:<r>A", "2:<#1>a1", "1:<r>C", "2:<#3>c1"}},
        {"last row: the row above", {}, 6, 4, {"1:<r>A", "2:<#1>a1", "1:<r>B", "2:<#2>b1"}},
        {"expanded section: what follows its subtree", {2, 4}, 2, 2, {"1:<r>B", "2:<#2>b1", "1:<r>C", "2:<#3>c1"}},
        {"subsection in an expanded section", {4}, 5, 5, {"1:<r>A", "2:<#1>a1", "1:<r>B", "1:<r>C", "2:<#3>c1"}},
        {"last subsection of the last section", {6}, 7, 6, {"1:<r>A", "2:<#1>a1", "1:<r>B", "2:<#2>b1", "1:<r>C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSectionTree tree;
        tree.Append(1, "<r>Vrij zoekresultaat");
        AddSectionLines(tree, file);
        for (int i : c.expand) tree.Expand(i);
        tree.Select(c.removed);
        EXPECT_EQ(RemoveItem(tree, c.removed), c.opened);
        EXPECT_EQ(tree.Selected(), c.opened);
        Lines_ left = Lines(tree);
        left.erase(left.begin());
        EXPECT_EQ(left, c.left);
    }
}

// The whole life of a collection: sections and subsections added with and without a copied
// list, a left-behind list taken over with its number.
TEST_F(SectionEditTest, AddingSectionsAndSubsections)
{
    Load("<r>Gedichten\r\n <#4>Liefde\r\n");
    const std::string shipped = ListBytes("Vondel|||||", "+liefde", {2, 4, 9});
    WriteBytes(Shipped(4), shipped);

    // At item 1: a new top-level section, selected and opened.
    ui.names = {"Humor"};
    edit.AddItem();
    EXPECT_EQ(ui.Take(),
              (Lines_{"name: Nieuwe rubriek toevoegen | Geef de naam op van de nieuwe rubriek", "open 4", "status"}));
    EXPECT_EQ(tree.Text(4), "<r>Humor");
    EXPECT_EQ(tree.Selected(), 4);

    // A subsection copied from the shipped list of "Liefde".
    ui.names = {"Romantiek"};
    ui.checks = {true};
    ui.answers = {true};
    ui.picks = {"<#4>Liefde"};
    edit.AddItem();
    EXPECT_EQ(ui.Take(),
              (Lines_{"name: Nieuwe (sub)rubriek toevoegen aan: \"Humor\" | Geef de naam op van de nieuwe "
                      "(sub)rubriek | Als subrubriek toevoegen [ ]",
                      "ask: Subrubriek kopieren | Wilt u voor de nieuwe subrubriek de gegevens overnemen van "
                      "een bestaande subrubriek?",
                      "pick: Citaat toevoegen aan subrubriek | 4", "busy", "idle", "open 5", "status"}));
    EXPECT_EQ(tree.Text(5), "<#5>Romantiek");
    EXPECT_EQ(tree.Level(5), 2);
    EXPECT_TRUE(tree.Expanded(4));
    EXPECT_EQ(ReadBytes(User(5)), shipped);

    // A section inside a section; then, in it, a subsection whose copy the user declines,
    // and one whose picker he stops: both get no list.
    tree.Select(4);
    ui.names = {"Woordspel"};
    ui.checks = {false};
    edit.AddItem();
    EXPECT_EQ(tree.Text(6), "<r>Woordspel");
    EXPECT_EQ(tree.Selected(), 6);
    ui.Take();
    ui.names = {"Leeg", "Ook leeg"};
    ui.checks = {true, true};
    ui.answers = {false, true};
    ui.picks = {""};
    edit.AddItem();
    tree.Select(6);
    edit.AddItem();
    EXPECT_EQ(Lines(tree), (Lines_{"1:<r>Vrij zoekresultaat", "1:<r>Gedichten", "2:<#4>Liefde", "1:<r>Humor",
                                   "2:<#5>Romantiek", "2:<r>Woordspel", "3:<#6>Leeg", "3:<#7>Ook leeg"}));
    EXPECT_EQ(Files(), (Lines_{"D/Q/4.dat", "User/5.dat"}));

    // A copy takes the user copy over the shipped one.
    WriteBytes(User(4), ListBytes("", "", {9}));
    tree.Select(4);
    ui.names = {"Kopie"};
    ui.checks = {true};
    ui.answers = {true};
    ui.picks = {"<#4>Liefde"};
    edit.AddItem();
    EXPECT_EQ(ReadBytes(User(8)), ListBytes("", "", {9}));

    // A list left behind under the next number is the new subsection's, unless copied over.
    WriteBytes(User(9), ListBytes("oud", "", {2}));
    WriteBytes(Shipped(10), ListBytes("geleverd", "", {4}));
    ui.names = {"Erfenis", "Geleverd"};
    ui.checks = {true, true};
    ui.answers = {false, false};
    tree.Select(4);
    edit.AddItem();
    tree.Select(4);
    edit.AddItem();
    EXPECT_EQ(tree.Text(tree.Selected()), "<#10>Geleverd");
    EXPECT_EQ(ReadBytes(User(9)), ListBytes("oud", "", {2}));
    EXPECT_FALSE(fs::exists(User(10)));
    ui.Take();

    // On a subsection, and on item 1 with the dialog stopped, nothing but the status.
    tree.Select(5);
    edit.AddItem();
    tree.Select(1);
    edit.AddItem();
    EXPECT_EQ(ui.Take(),
              (Lines_{"status", "name: Nieuwe rubriek toevoegen | Geef de naam op van de nieuwe rubriek", "status"}));
}

TEST_F(SectionEditTest, FirstSubsectionAsksNoCopyQuestionAndGetsNumberOne)
{
    Load("<r>Humor\r\n");
    tree.Select(2);
    ui.names = {"Moppen"};
    ui.checks = {true};
    edit.AddItem();
    EXPECT_EQ(tree.Text(3), "<#1>Moppen");
    for (const std::string& entry : ui.log) EXPECT_EQ(entry.find("ask:"), std::string::npos) << entry;
}

// A copy that fails adds nothing and says why: a list that cannot be written blames the
// User folder, a list that cannot be read is named.
TEST_F(SectionEditTest, FailedCopyAddsNoSubsection)
{
    Load("<r>Humor\r\n <#3>Moppen\r\n");
    WriteBytes(Shipped(3), ListBytes("", "", {2}));
    struct Case {
        const char* what;
        TWriteFault writeFault;
        TReadFault readFault;
        TListProblem problem;
    };
    const Case cases[] = {
        {"the new list cannot be written",
         [](TWriteStage s) { return s == TWriteStage::Write; },
         nullptr,
         {TListFault::CannotWrite, "User\\4.dat"}},
        {"the shipped list cannot be read",
         nullptr,
         [](const fs::path& p) { return p.filename() == "3.dat"; },
         {TListFault::CannotRead, "D\\Q\\3.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree.Select(2);
        ui.names = {"Nieuw"};
        ui.checks = {true};
        ui.answers = {true};
        ui.picks = {"<#3>Moppen"};
        SetWriteFault(c.writeFault);
        SetReadFault(c.readFault);
        edit.AddItem();
        SetWriteFault(nullptr);
        SetReadFault(nullptr);
        const Lines_ log = ui.Take();
        ASSERT_GE(log.size(), 3u);
        const std::string message = CopyFailedMessage("Nieuw", c.problem);
        EXPECT_EQ(log[log.size() - 2], "tell: Schrijffout | " + message);
        EXPECT_EQ(message.find("beschrijfbaar") != std::string::npos, c.problem.Fault == TListFault::CannotWrite);
        EXPECT_EQ(message.find("D\\Q\\3.dat") != std::string::npos, c.problem.Fault == TListFault::CannotRead);
        EXPECT_EQ(log.back(), "status");
        EXPECT_EQ(tree.Count(), 3);
        EXPECT_EQ(tree.Selected(), 2);
        EXPECT_EQ(Files(), (Lines_{"D/Q/3.dat"}));
    }
}

// A user section file read only in part lacks subsections whose lists are on disk: new
// subsections keep clear of those lists, whatever is done with them, and the close keeps
// the file.
TEST_F(SectionEditTest, ATreeReadInPartTakesNoListOfTheUnreadPart)
{
    const std::string sections = "<r>Humor\r\n <#2>Moppen\r\n <#3>Grappen\r\n";
    const std::string unread = ListBytes("Vondel|||||", "", {4, 9});
    WriteBytes(base / "User" / "Sections.dat", sections);
    WriteBytes(User(2), ListBytes("", "+mop", {2}));
    WriteBytes(User(3), unread);
    const TReadFaults cut{static_cast<long long>(sections.find(" <#3>"))};
    const TSectionsLoad load = LoadSections(tree, base, &cut);
    ASSERT_EQ(load, TSectionsLoad::UserUnreadable);
    ASSERT_TRUE(UserSectionsReadInPart(load));
    TSectionEdit partial(tree, base, ui, UserSectionsReadInPart(load));
    TiDbRecFile store;
    ASSERT_TRUE(LoadStore(store, dir, {{2, "a", "x"}, {4, "b", "x"}, {9, "c", "x"}}));
    store.SelectAll();

    // Added with a copy of "Moppen": number 4, not the 3 of the unread "Grappen".
    tree.Select(2);
    ui.names = {"Nieuw"};
    ui.checks = {true};
    ui.answers = {true};
    ui.picks = {"<#2>Moppen"};
    partial.AddItem();
    EXPECT_EQ(Lines(tree), (Lines_{"1:<r>Vrij zoekresultaat", "1:<r>Humor", "2:<#2>Moppen", "2:<#4>Nieuw"}));
    EXPECT_EQ(ReadBytes(User(4)), ListBytes("", "+mop", {2}));

    // Filed into and deleted.
    ui.picks = {"<#4>Nieuw"};
    partial.FileQuote(&store, 9);
    EXPECT_EQ(ReadBytes(User(4)), ListBytes("", "+mop", {2, 9}));
    tree.Select(4);
    ui.answers = {true};
    partial.DeleteItem();
    EXPECT_FALSE(fs::exists(User(4)));
    EXPECT_EQ(ReadBytes(User(3)), unread);

    // The close leaves the file as it was, changed tree or not.
    EXPECT_FALSE(SaveSectionsAtClose(load, true));
    EXPECT_EQ(ReadBytes(base / "User" / "Sections.dat"), sections);
    EXPECT_EQ(Files(), (Lines_{"User/2.dat", "User/3.dat", "User/Sections.dat", "iDbRecs.dat"}));

    // A tree read in full takes numbers from the tree alone, as before.
    EXPECT_EQ(LoadSections(tree, base), TSectionsLoad::User);
    WriteBytes(User(4), unread);
    tree.Select(2);
    ui.names = {"Erfenis"};
    ui.checks = {true};
    ui.answers = {false};
    edit.AddItem();
    EXPECT_EQ(tree.Text(tree.Selected()), "<#4>Erfenis");
}

TEST_F(SectionEditTest, DeletingASectionTakesTheListsOfEverySubsectionBelowIt)
{
    // The last child of "Humor" is a section; its subsections count as well.
    Load("<r>Humor\r\n <#1>Moppen\r\n <r>Woordspel\r\n  <#2>Puns\r\n  <r>Diep\r\n   <#3>Dieper\r\n<r>Rest\r\n");
    for (int n : {1, 2, 3}) WriteBytes(User(n), ListBytes("", "", {n}));
    tree.Expand(2);
    tree.Select(2);

    ui.answers = {false};
    edit.DeleteItem();
    EXPECT_EQ(ui.Take(), (Lines_{"ask: Rubriek verwijderen | Wilt u de rubriek \"Humor\" verwijderen?", "status"}));
    EXPECT_EQ(tree.Count(), 8);

    // A shipped list deep below refuses the whole deletion.
    WriteBytes(Shipped(3), ListBytes("", "", {3}));
    ui.answers = {true};
    edit.DeleteItem();
    EXPECT_EQ(ui.Take(), (Lines_{"ask: Rubriek verwijderen | Wilt u de rubriek \"Humor\" verwijderen?",
                                 "tell: Rubriek verwijderen | " + DeleteSectionRefusal("<r>Humor"), "status"}));
    EXPECT_EQ(tree.Count(), 8);
    EXPECT_EQ(Files(), (Lines_{"D/Q/3.dat", "User/1.dat", "User/2.dat", "User/3.dat"}));

    // A list that cannot be removed keeps everything in place.
    fs::remove(Shipped(3));
    static int moves;
    moves = 0;
    SetWriteFault([](TWriteStage s) { return s == TWriteStage::MoveAside && ++moves == 3; });
    ui.answers = {true};
    edit.DeleteItem();
    SetWriteFault(nullptr);
    EXPECT_EQ(ui.Take(), (Lines_{"ask: Rubriek verwijderen | Wilt u de rubriek \"Humor\" verwijderen?",
                                 "tell: Schrijffout | " + DeleteFailedMessage("<r>Humor"), "status"}));
    EXPECT_EQ(tree.Count(), 8);
    EXPECT_EQ(Files(), (Lines_{"User/1.dat", "User/2.dat", "User/3.dat"}));

    ui.answers = {true};
    edit.DeleteItem();
    EXPECT_EQ(ui.Take(),
              (Lines_{"ask: Rubriek verwijderen | Wilt u de rubriek \"Humor\" verwijderen?", "open 2", "status"}));
    EXPECT_EQ(Lines(tree), (Lines_{"1:<r>Vrij zoekresultaat", "1:<r>Rest"}));
    EXPECT_EQ(Files(), Lines_{});
}

TEST_F(SectionEditTest, PlanCountsOnlySubsectionsWithListFiles)
{
    Load("<r>A\r\n <#1>een\r\n <#x>geen nummer\r\n <#2>naam met <r> erin\r\n <#3>drie\r\n<r>B\r\n <#4>vier\r\n");
    for (int n : {1, 2, 3, 4}) WriteBytes(User(n), "");
    const TSectionDeletePlan plan = PlanSectionDelete(tree, 2, base);
    EXPECT_FALSE(plan.Refused);
    EXPECT_EQ(plan.UserLists, (std::vector<fs::path>{User(1), User(3)}));
    EXPECT_TRUE(PlanSectionDelete(tree, 0, base).UserLists.empty());
}

TEST_F(SectionEditTest, DeletingSubsections)
{
    Load("<r>Humor\r\n <#1>Eigen\r\n <#2>Geleverd\r\n <#3>Vast\r\n");
    WriteBytes(User(1), ListBytes("", "", {1}));
    WriteBytes(Shipped(2), ListBytes("", "", {2}));
    WriteBytes(User(2), ListBytes("", "", {2, 4}));
    WriteBytes(User(3), ListBytes("", "", {3}));
    tree.Expand(2);

    tree.Select(3);
    ui.answers = {true};
    edit.DeleteItem();
    EXPECT_EQ(ui.Take(), (Lines_{"ask: Subrubriek verwijderen | Wilt u de subrubriek \"Eigen\" verwijderen?", "open 3",
                                 "status"}));
    EXPECT_EQ(tree.Text(3), "<#2>Geleverd");

    // The shipped copy stays; the user copy goes.
    ui.answers = {true};
    edit.DeleteItem();
    EXPECT_EQ(tree.Text(3), "<#3>Vast");
    EXPECT_EQ(Files(), (Lines_{"D/Q/2.dat", "User/3.dat"}));
    ui.Take();

    // A user copy that cannot be removed keeps the subsection, selected and open.
    SetWriteFault([](TWriteStage s) { return s == TWriteStage::MoveAside; });
    ui.answers = {true};
    edit.DeleteItem();
    SetWriteFault(nullptr);
    EXPECT_EQ(ui.Take(), (Lines_{"ask: Subrubriek verwijderen | Wilt u de subrubriek \"Vast\" verwijderen?",
                                 "tell: Schrijffout | " + DeleteFailedMessage("<#3>Vast"), "open 3", "status"}));
    EXPECT_EQ(tree.Text(3), "<#3>Vast");
    EXPECT_TRUE(fs::exists(User(3)));

    // The last row goes: the selection passes to the row above.
    ui.answers = {true};
    edit.DeleteItem();
    EXPECT_EQ(ui.Take().front().substr(0, 4), "ask:");
    EXPECT_EQ(Lines(tree), (Lines_{"1:<r>Vrij zoekresultaat", "1:<r>Humor"}));
    EXPECT_EQ(tree.Selected(), 2);
    EXPECT_EQ(Files(), (Lines_{"D/Q/2.dat"}));

    tree.Select(1);
    edit.DeleteItem();
    EXPECT_EQ(ui.Take(), (Lines_{"status"}));
}

// A list moved aside that cannot be moved back, or not removed after all have moved, stays
// as a ".del" file: the user is told which and where, and the tree follows what happened.
TEST_F(SectionEditTest, ListsLeftAsideAreNamed)
{
    // Which calls of a stage fail (1-based, counted per stage).
    static std::map<TWriteStage, std::set<int>> failing;
    static std::map<TWriteStage, int> calls;
    struct Case {
        const char* what;
        int selected;
        std::map<TWriteStage, std::set<int>> failing;
        Lines_ files;
        bool removed;
        std::vector<std::string> leftAside;
    };
    const Case cases[] = {
        {"the first of two moved lists cannot go back",
         2,
         {{TWriteStage::MoveAside, {3}}, {TWriteStage::MoveBack, {1}}},
         {"User/1.dat.del", "User/2.dat", "User/3.dat", "User/9.dat", "User/Removing.lst"},
         false,
         {"1.dat.del"}},
        {"neither moved list can go back",
         2,
         {{TWriteStage::MoveAside, {3}}, {TWriteStage::MoveBack, {1, 2}}},
         {"User/1.dat.del", "User/2.dat.del", "User/3.dat", "User/9.dat", "User/Removing.lst"},
         false,
         {"1.dat.del", "2.dat.del"}},
        {"a moved list cannot be removed",
         2,
         {{TWriteStage::RemoveAside, {2}}},
         {"User/2.dat.del", "User/9.dat"},
         true,
         {"2.dat.del"}},
        {"a subsection's moved list cannot be removed",
         6,
         {{TWriteStage::RemoveAside, {1}}},
         {"User/1.dat", "User/2.dat", "User/3.dat", "User/9.dat.del"},
         true,
         {"9.dat.del"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(base / "User");
        fs::create_directories(base / "User");
        Load("<r>Humor\r\n <#1>Een\r\n <#2>Twee\r\n <#3>Drie\r\n<#9>Los\r\n");
        for (int n : {1, 2, 3, 9}) WriteBytes(User(n), ListBytes("", "", {n}));
        tree.Expand(2);
        tree.Select(c.selected);
        const std::string text = tree.Text(c.selected);
        failing = c.failing;
        calls.clear();
        SetWriteFault([](TWriteStage s) { return failing[s].count(++calls[s]) > 0; });
        ui.Take();
        ui.answers = {true};
        edit.DeleteItem();
        SetWriteFault(nullptr);

        const Lines_ log = ui.Take();
        const std::string told = "tell: Schrijffout | " + (c.removed ? LeftAsideMessage(text, c.leftAside)
                                                                     : DeleteFailedMessage(text, c.leftAside));
        EXPECT_NE(std::find(log.begin(), log.end(), told), log.end()) << told;
        for (const std::string& name : c.leftAside) EXPECT_NE(told.find(name), std::string::npos) << name;
        EXPECT_EQ(told.find("Er is niets verwijderd"), std::string::npos) << "something is out of its place";
        EXPECT_EQ(Files(), c.files);
        EXPECT_EQ(tree.Count(), c.removed ? (c.selected == 2 ? 2 : 5) : 6);
    }
}

TEST_F(SectionEditTest, RenamingKeepsTheListNumber)
{
    Load("<r>Humor\r\n <#12>Moppen\r\n");
    tree.Expand(2);
    tree.Select(3);
    ui.names = {"Grappen > grollen"};
    edit.RenameItem();
    EXPECT_EQ(ui.Take(),
              (Lines_{"name: Subrubriek \"Moppen\" hernoemen | Geef de nieuwe naam op van de subrubriek", "status"}));
    EXPECT_EQ(tree.Text(3), "<#12>Grappen > grollen");
    EXPECT_EQ(ListNumber(tree.Text(3)), 12);

    tree.Select(2);
    ui.names = {"Lachen"};
    edit.RenameItem();
    EXPECT_EQ(ui.Take(),
              (Lines_{"name: Rubriek \"Humor\" hernoemen | Geef de nieuwe naam op van de rubriek", "status"}));
    EXPECT_EQ(tree.Text(2), "<r>Lachen");
    edit.RenameItem();  // stopped: the name stays
    EXPECT_EQ(tree.Text(2), "<r>Lachen");
    tree.Select(1);
    ui.Take();
    edit.RenameItem();
    EXPECT_EQ(ui.Take(), (Lines_{"status"}));
    EXPECT_EQ(tree.Text(1), "<r>Vrij zoekresultaat");
}

}  // namespace
