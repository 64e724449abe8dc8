#include "sections/SectionEdit.h"

#include "db/FileIo.h"
#include "db/ListFiles.h"
#include "db/iDbRecs.h"
#include "sections/SectionFile.h"
#include "sections/SectionText.h"
#include "tests/native/db/DbTestSupport.h"
#include "tests/native/sections/TreeLines.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace dbtest;

namespace {

using Lines_ = std::vector<std::string>;
using Ids = std::vector<int32_t>;

// Answers the commands' questions from a script and notes everything they ask and do.
class ScriptedUi : public ISectionEditUi {
public:
    std::deque<std::string> names;   // typed names, in order
    std::deque<bool> checks;         // final check-box states, one per name asked with a box
    std::deque<bool> answers;        // yes/no answers
    std::deque<std::string> picks;   // picked item texts
    std::vector<std::string> log;

    std::string AskName(const std::string& caption, const std::string& prompt, const std::string& checkLabel,
                        bool& checked) override
    {
        log.push_back("name: " + caption + " | " + prompt + (checkLabel.empty() ? "" : " | " + checkLabel) +
                      (checkLabel.empty() ? "" : checked ? " [x]" : " [ ]"));
        if (!checkLabel.empty() && !checks.empty()) {
            checked = checks.front();
            checks.pop_front();
        }
        return Next(names, std::string());
    }
    bool AskYesNo(const std::string& caption, const std::string& message) override
    {
        log.push_back("ask: " + caption + " | " + message);
        return Next(answers, false);
    }
    std::string PickSubsection(const std::string& caption, int excludedItem) override
    {
        log.push_back("pick: " + caption + " | " + std::to_string(excludedItem));
        return Next(picks, std::string());
    }
    std::function<void(int)> onOpen;  // what opening does besides being noted
    void Open(int index) override
    {
        log.push_back("open " + std::to_string(index));
        if (onOpen)
            onOpen(index);
    }
    void ShowQuote(const TiDbRec& rec) override { log.push_back("quote " + std::to_string(rec.Id)); }
    void SetBusy(bool busy) override { log.push_back(busy ? "busy" : "idle"); }
    void UpdateStatus() override { log.push_back("status"); }

    // The log since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

private:
    template <class T>
    static T Next(std::deque<T>& q, T otherwise)
    {
        if (q.empty())
            return otherwise;
        T v = q.front();
        q.pop_front();
        return v;
    }
};

// A program folder with User\ and D\Q\, a tree and the commands over them.
class SectionEditTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path base = dir.path();
    TSectionTree tree;
    ScriptedUi ui;
    TSectionEdit edit{tree, base, ui};

    void SetUp() override
    {
        fs::create_directories(base / "User");
        fs::create_directories(base / "D" / "Q");
    }
    void TearDown() override { SetWriteFault(nullptr); }

    void Load(std::string_view sections)
    {
        tree.Clear();
        tree.Append(1, "<r>Vrij zoekresultaat");
        AddSectionLines(tree, sections);
        tree.Select(1);
    }
    fs::path User(int n) const { return base / "User" / (std::to_string(n) + ".dat"); }
    fs::path Shipped(int n) const { return base / "D" / "Q" / (std::to_string(n) + ".dat"); }
    Lines_ Files() const
    {
        Lines_ names;
        for (const auto& e : fs::recursive_directory_iterator(base))
            if (e.is_regular_file())
                names.push_back(fs::relative(e.path(), base).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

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
    for (const auto& [made, expected] : cases)
        EXPECT_EQ(made, expected);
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
        for (int i : c.expand)
            tree.Expand(i);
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
    EXPECT_EQ(ui.Take(), (Lines_{"name: Nieuwe rubriek toevoegen | Geef de naam op van de nieuwe rubriek", "open 4",
                                 "status"}));
    EXPECT_EQ(tree.Text(4), "<r>Humor");
    EXPECT_EQ(tree.Selected(), 4);

    // A subsection copied from the shipped list of "Liefde".
    ui.names = {"Romantiek"};
    ui.checks = {true};
    ui.answers = {true};
    ui.picks = {"<#4>Liefde"};
    edit.AddItem();
    EXPECT_EQ(ui.Take(), (Lines_{"name: Nieuwe (sub)rubriek toevoegen aan: \"Humor\" | Geef de naam op van de nieuwe "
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
    EXPECT_EQ(ui.Take(), (Lines_{"status", "name: Nieuwe rubriek toevoegen | Geef de naam op van de nieuwe rubriek",
                                 "status"}));
}

TEST_F(SectionEditTest, FirstSubsectionAsksNoCopyQuestionAndGetsNumberOne)
{
    Load("<r>Humor\r\n");
    tree.Select(2);
    ui.names = {"Moppen"};
    ui.checks = {true};
    edit.AddItem();
    EXPECT_EQ(tree.Text(3), "<#1>Moppen");
    for (const std::string& entry : ui.log)
        EXPECT_EQ(entry.find("ask:"), std::string::npos) << entry;
}

// A copy that cannot be written adds nothing and says so.
TEST_F(SectionEditTest, FailedCopyAddsNoSubsection)
{
    Load("<r>Humor\r\n <#3>Moppen\r\n");
    WriteBytes(Shipped(3), ListBytes("", "", {2}));
    tree.Select(2);
    ui.names = {"Nieuw"};
    ui.checks = {true};
    ui.answers = {true};
    ui.picks = {"<#3>Moppen"};
    SetWriteFault([](TWriteStage s) { return s == TWriteStage::Write; });
    edit.AddItem();
    SetWriteFault(nullptr);
    const Lines_ log = ui.Take();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], "ask: Schrijffout | " + CopyFailedMessage("Nieuw"));
    EXPECT_EQ(log.back(), "status");
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_EQ(tree.Selected(), 2);
    EXPECT_EQ(Files(), (Lines_{"D/Q/3.dat"}));
}

TEST_F(SectionEditTest, DeletingASectionTakesTheListsOfEverySubsectionBelowIt)
{
    // The last child of "Humor" is a section; its subsections count as well.
    Load("<r>Humor\r\n <#1>Moppen\r\n <r>Woordspel\r\n  <#2>Puns\r\n  <r>Diep\r\n   <#3>Dieper\r\n<r>Rest\r\n");
    for (int n : {1, 2, 3})
        WriteBytes(User(n), ListBytes("", "", {n}));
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
                                 "ask: Rubriek verwijderen | " + DeleteSectionRefusal("<r>Humor"), "status"}));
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
                                 "ask: Schrijffout | " + DeleteFailedMessage("<r>Humor"), "status"}));
    EXPECT_EQ(tree.Count(), 8);
    EXPECT_EQ(Files(), (Lines_{"User/1.dat", "User/2.dat", "User/3.dat"}));

    ui.answers = {true};
    edit.DeleteItem();
    EXPECT_EQ(ui.Take(), (Lines_{"ask: Rubriek verwijderen | Wilt u de rubriek \"Humor\" verwijderen?", "open 2",
                                 "status"}));
    EXPECT_EQ(Lines(tree), (Lines_{"1:<r>Vrij zoekresultaat", "1:<r>Rest"}));
    EXPECT_EQ(Files(), Lines_{});
}

TEST_F(SectionEditTest, PlanCountsOnlySubsectionsWithListFiles)
{
    Load("<r>A\r\n <#1>een\r\n <#x>geen nummer\r\n <#2>naam met <r> erin\r\n <#3>drie\r\n<r>B\r\n <#4>vier\r\n");
    for (int n : {1, 2, 3, 4})
        WriteBytes(User(n), "");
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
                                 "ask: Schrijffout | " + DeleteFailedMessage("<#3>Vast"), "open 3", "status"}));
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

TEST_F(SectionEditTest, RenamingKeepsTheListNumber)
{
    Load("<r>Humor\r\n <#12>Moppen\r\n");
    tree.Expand(2);
    tree.Select(3);
    ui.names = {"Grappen > grollen"};
    edit.RenameItem();
    EXPECT_EQ(ui.Take(), (Lines_{"name: Subrubriek \"Moppen\" hernoemen | Geef de nieuwe naam op van de subrubriek",
                                 "status"}));
    EXPECT_EQ(tree.Text(3), "<#12>Grappen > grollen");
    EXPECT_EQ(ListNumber(tree.Text(3)), 12);

    tree.Select(2);
    ui.names = {"Lachen"};
    edit.RenameItem();
    EXPECT_EQ(ui.Take(), (Lines_{"name: Rubriek \"Humor\" hernoemen | Geef de nieuwe naam op van de rubriek", "status"}));
    EXPECT_EQ(tree.Text(2), "<r>Lachen");
    edit.RenameItem();  // stopped: the name stays
    EXPECT_EQ(tree.Text(2), "<r>Lachen");
    tree.Select(1);
    ui.Take();
    edit.RenameItem();
    EXPECT_EQ(ui.Take(), (Lines_{"status"}));
    EXPECT_EQ(tree.Text(1), "<r>Vrij zoekresultaat");
}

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

TEST_F(FilingTest, FilingThatCannotWriteChangesNoListAndSaysSo)
{
    const std::string shipped = ListBytes("", "", {2});
    WriteBytes(Shipped(2), shipped);
    WriteBytes(User(1), ListBytes("", "", {9}));
    for (const char* picked : {"<#2>Geleverd", "<#1>Eigen"}) {
        SCOPED_TRACE(picked);
        ui.Take();
        ui.picks = {picked};
        SetWriteFault([](TWriteStage s) { return s == TWriteStage::Create; });
        edit.FileQuote(&store, 4);
        SetWriteFault(nullptr);
        const Lines_ log = ui.Take();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2], "ask: Schrijffout | " + FileFailedMessage(picked));
        EXPECT_EQ(Files(), (Lines_{"D/Q/2.dat", "User/1.dat", "iDbRecs.dat"}));
        EXPECT_EQ(ReadBytes(User(1)), ListBytes("", "", {9}));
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
    EXPECT_EQ(log, (Lines_{log[0], "quote 0", "busy", "idle", "ask: Schrijffout | " + RemoveFailedMessage(), "open 4",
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
