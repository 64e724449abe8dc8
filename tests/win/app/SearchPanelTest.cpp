// The search panel and its lookup lists, driven with real key strokes and clicks on the
// sample database; every count is checked against the database tool's own search.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "db/iDbRecs.h"
#include "platform/Gdi.h"
#include "tests/support/win/ParvelRun.h"
#include "tests/support/win/RealInput.h"

namespace {

using namespace parveltest;
namespace fs = std::filesystem;

class SearchPanel : public testing::Test {
protected:
    void SetUp() override
    {
        std::error_code ec;
        fs::copy(fs::path(TestBinDir()) / "D", install.Dir() / "D",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << ec.message();
        ASSERT_TRUE(store.LoadFromFile(install.Dir() / "D" / "iDbRecs.dat", nullptr));
    }

    // What `parveldb search --count` finds on the same database for the same request.
    std::string ToolCount(const std::wstring& request)
    {
        return RunTool(L"\"" + TestBinDir() + L"parveldb.exe\" search \"" +
                       (install.Dir() / "D" / "iDbRecs.dat").wstring() + L"\" --count " + request);
    }

    // The number the window shows as the selection's total ("van  N").
    static std::string Shown(Program& p)
    {
        const std::string caption = p.Field("TotalItemsLbl");
        return caption.substr(caption.find_last_of(' ') + 1);
    }

    // A filling lets messages through, so the program answers while it fills; the input
    // layer waits until it is idle again, with the panel enabled.
    static void WaitPanel(Program& p)
    {
        p.WaitIdle();
        ASSERT_TRUE(p.Describe()["StartSearchBtn"].Enabled);
    }

    std::vector<std::string> Values(int field, char letter)
    {
        std::vector<std::string> values;
        store.CollectValues(field, letter, &values, nullptr);
        return values;
    }

    // Answers the program's yes/no question with a real key: Enter ("Ja") or Escape ("Nee").
    static void Answer(Program& p, bool yes)
    {
        HWND d = p.WaitWindow("Waarschuwing!");
        ASSERT_NE(d, nullptr) << "no question";
        ASSERT_EQ(GetForegroundWindow(), d);
        Chord(p, {static_cast<WORD>(yes ? VK_RETURN : VK_ESCAPE)});
        ASSERT_TRUE(WaitFor([d] { return !IsWindow(d); }));
    }

    // A list file: criteria and keywords as 16-bit length-prefixed strings, then the ids.
    struct ListFile {
        std::string Criteria, Keywords;
        std::vector<int32_t> Ids;
    };
    static ListFile ReadList(const std::string& bytes)
    {
        ListFile f;
        size_t at = 0;
        auto text = [&](std::string& out) {
            if (at + 2 > bytes.size()) return;
            const size_t n = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
            out = bytes.substr(at + 2, n);
            at += 2 + n;
        };
        text(f.Criteria);
        text(f.Keywords);
        for (; at + 4 <= bytes.size(); at += 4) {
            uint32_t v = 0;
            for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
            f.Ids.push_back(static_cast<int32_t>(v));
        }
        return f;
    }

    Install install;
    TiDbRecFile store;
};

TEST_F(SearchPanel, KeywordsButtonsFieldsAndListsFromTheKeyboardAndMouse)
{
    Program p(install, L"", "640x480");
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    Front(p);
    const std::string all = std::to_string(store.Chain->Count());
    ASSERT_EQ(Shown(p), all);

    // The first filling: every list holds the values beginning with "A".
    {
        auto d = p.Describe();
        for (const char* label : {"AuthorSortLbl", "AuthorKindSortLbl", "SourceSortLbl", "PublisherSortLbl"})
            EXPECT_EQ(d[label].Caption, "A") << label;
        EXPECT_EQ(ListCount(p, "AuthorLst"), static_cast<int>(Values(1, 'A').size()));
        EXPECT_EQ(ListCount(p, "SourceLst"), static_cast<int>(Values(4, 'A').size()));
        EXPECT_GT(ListCount(p, "AuthorLst"), 0);
    }

    // Keywords typed with blanks before them are shown normalised and searched so.
    RealClick(p, "SearchEdit");
    TypeText(p, "  liefde");
    Chord(p, {VK_RETURN});
    EXPECT_EQ(p.Field("SearchEdit"), "+liefde");
    const std::string liefde = ToolCount(L"--keywords \"  liefde\"");
    EXPECT_EQ(Shown(p), liefde);
    EXPECT_NE(liefde, "0");
    EXPECT_NE(liefde, all);

    // Enter with Shift does nothing; Enter alone searches with every field.
    RealClick(p, "YearEdit");
    TypeText(p, "1623");
    Chord(p, {VK_SHIFT, VK_RETURN});
    EXPECT_EQ(Shown(p), liefde);
    Chord(p, {VK_RETURN});
    EXPECT_EQ(Shown(p), ToolCount(L"--keywords +liefde --year 1623"));
    RealClick(p, "AuthorLifetimeEdit");
    TypeText(p, "1600");
    Chord(p, {VK_RETURN});
    EXPECT_EQ(Shown(p), ToolCount(L"--keywords +liefde --year 1623 --lifetime 1600"));

    // The reset empties every field.
    RealClick(p, "ResetBtn");
    EXPECT_EQ(p.Field("SearchEdit"), "");
    EXPECT_EQ(p.Field("YearEdit"), "");
    EXPECT_EQ(p.Field("AuthorLifetimeEdit"), "");

    // The term buttons append placeholders of the mode; either mode button switches it.
    RealClick(p, "AndBtn");
    RealClick(p, "OfBtn");
    EXPECT_EQ(p.Field("SearchEdit"), "+woord%woord");
    EXPECT_TRUE(p.Describe()["AnywhereBtn"].Down);
    RealClick(p, "AnywhereBtn");
    EXPECT_TRUE(p.Describe()["ExactBtn"].Down);
    EXPECT_FALSE(p.Describe()["AnywhereBtn"].Down);
    RealClick(p, "NotBtn");
    EXPECT_EQ(p.Field("SearchEdit"), "+woord%woord-\"zin/woord\"");
    RealClick(p, "ExactBtn");  // the pressed one switches too
    EXPECT_TRUE(p.Describe()["AnywhereBtn"].Down);
    RealClick(p, "StartSearchBtn");
    EXPECT_EQ(Shown(p), ToolCount(L"--keywords \"+woord%woord-\\\"zin/woord\\\"\""));
    RealClick(p, "ResetBtn");

    // Alt+G refills the author list with the authors beginning with G and clears its text.
    const std::string shownBefore = Shown(p);
    RealClick(p, "AuthorLst", 30);
    TypeText(p, "xyz");
    Chord(p, {VK_MENU, 'G'});
    WaitPanel(p);
    {
        auto d = p.Describe();
        EXPECT_EQ(d["AuthorSortLbl"].Caption, "G");
        EXPECT_EQ(d["AuthorLst"].Caption, "");
        EXPECT_TRUE(d["AuthorLst"].Enabled);
        EXPECT_TRUE(d["StartSearchBtn"].Enabled);
        const std::vector<std::string> g = Values(1, 'G');
        ASSERT_EQ(ListCount(p, "AuthorLst"), static_cast<int>(g.size()));
        for (int i = 0; i < ListCount(p, "AuthorLst"); ++i)
            EXPECT_EQ(toupper(static_cast<unsigned char>(ListItem(p, "AuthorLst", i)[0])), 'G');
    }
    EXPECT_EQ(Shown(p), shownBefore);  // choosing a letter searches nothing

    // The spin arrows around "Z" and "A".
    Chord(p, {VK_MENU, 'Z'});
    WaitPanel(p);
    EXPECT_EQ(p.Field("AuthorSortLbl"), "Z");
    RealClick(p, "AuthorSortSpinner", 7, 4);  // up
    WaitPanel(p);
    EXPECT_EQ(p.Field("AuthorSortLbl"), "A");
    EXPECT_EQ(ListCount(p, "AuthorLst"), static_cast<int>(Values(1, 'A').size()));
    RealClick(p, "AuthorSortSpinner", 7, 18);  // down
    WaitPanel(p);
    EXPECT_EQ(p.Field("AuthorSortLbl"), "Z");
    EXPECT_EQ(ListCount(p, "AuthorLst"), static_cast<int>(Values(1, 'Z').size()));
    RealClick(p, "AuthorSortSpinner", 7, 18);
    WaitPanel(p);
    EXPECT_EQ(p.Field("AuthorSortLbl"), "Y");

    // Alt+Insert empties the list; the arrows then do nothing until a letter is chosen.
    RealClick(p, "AuthorLst", 30);
    Chord(p, {VK_MENU, VK_INSERT});
    WaitPanel(p);
    EXPECT_EQ(p.Field("AuthorSortLbl"), "-");
    EXPECT_EQ(ListCount(p, "AuthorLst"), 0);
    RealClick(p, "AuthorSortSpinner", 7, 4);
    EXPECT_EQ(p.Field("AuthorSortLbl"), "-");
    EXPECT_EQ(ListCount(p, "AuthorLst"), 0);

    // Alt with the key of code 42 lists every author.
    RealClick(p, "AuthorLst", 30);
    Chord(p, {VK_MENU, VK_PRINT});
    WaitPanel(p);
    EXPECT_EQ(p.Field("AuthorSortLbl"), "*");
    EXPECT_EQ(ListCount(p, "AuthorLst"), static_cast<int>(Values(1, '*').size()));

    // A pick from the opened list with the keyboard searches at once, once.
    Chord(p, {VK_MENU, 'S'});
    WaitPanel(p);
    ASSERT_GT(ListCount(p, "AuthorLst"), 0);
    const std::string author = ListItem(p, "AuthorLst", 0);
    Chord(p, {VK_F4});
    DWORD_PTR dropped = 0;
    SendMessageTimeoutW(p.Describe()["AuthorLst"].Handle, CB_GETDROPPEDSTATE, 0, 0, SMTO_NORMAL, 5000, &dropped);
    EXPECT_TRUE(dropped);
    Chord(p, {VK_DOWN});
    EXPECT_EQ(Shown(p), shownBefore);  // stepping in the opened list is no pick yet
    Chord(p, {VK_RETURN});
    EXPECT_EQ(p.Field("AuthorLst"), author);
    const std::string byAuthor = ToolCount(L"--author \"" + ui::Widen(author) + L"\"");
    EXPECT_EQ(Shown(p), byAuthor);
    EXPECT_NE(byAuthor, "0");

    // A pick with the mouse: the arrow opens the kinds, a click on a row picks it.
    const int kinds = ListCount(p, "AuthorKindLst");
    ASSERT_GT(kinds, 0);
    const int row = kinds > 1 ? 1 : 0;
    const std::string kind = ListItem(p, "AuthorKindLst", row);
    const RECT box = p.Describe()["AuthorKindLst"].Bounds;
    RealClick(p, "AuthorKindLst", box.right - box.left - 6, 11);
    SendMessageTimeoutW(p.Describe()["AuthorKindLst"].Handle, CB_GETDROPPEDSTATE, 0, 0, SMTO_NORMAL, 5000, &dropped);
    ASSERT_TRUE(dropped);
    RealClick(p, "AuthorKindLst", 30, (box.bottom - box.top) + 2 + 14 * row + 7);
    EXPECT_EQ(p.Field("AuthorKindLst"), kind);
    EXPECT_EQ(Shown(p), ToolCount(L"--author \"" + ui::Widen(author) + L"\" --kind \"" + ui::Widen(kind) + L"\""));

    // Typing into a list waits for Enter.
    const std::string before = Shown(p);
    RealClick(p, "AuthorLst", 100);
    Chord(p, {VK_END});
    TypeText(p, "x");
    EXPECT_EQ(Shown(p), before);
    EXPECT_EQ(p.Field("AuthorLst"), author + "x");
    Chord(p, {VK_RETURN});
    EXPECT_EQ(Shown(p), "0");

    // In an opened subsection the search asks first. "Liefde en huwelijk" was filled by hand:
    // it holds no request, and is asked about all the same.
    p.ClickTreeRow(1, true);  // a double click opens "Liefde"
    p.ClickTreeRow(3);
    ASSERT_TRUE(WaitFor([&] { return p.Field("@SelectedItem") == "4"; }));
    const std::string shipped = install.ReadFile("D/Q/2.dat");
    const ListFile handMade = ReadList(shipped);
    ASSERT_EQ(handMade.Keywords, "");
    std::string listFile = p.Field("@CurrentListFile");
    EXPECT_EQ(listFile.substr(listFile.size() - 11), "\\User\\2.dat") << listFile;
    EXPECT_FALSE(install.Exists("User/2.dat"));
    EXPECT_EQ(Shown(p), std::to_string(handMade.Ids.size()));
    const std::string firstId = p.Field("@LastShownId");
    EXPECT_EQ(firstId, std::to_string(handMade.Ids.at(0)));
    const std::string firstText = p.QuoteText();

    RealClick(p, "SearchEdit");
    TypeText(p, "  Ik");
    RealClick(p, "AuthorLst", 30);
    TypeText(p, "Multatuli");
    RealClick(p, "AuthorKindLst", 30);
    TypeText(p, "schrijver");
    RealClick(p, "YearEdit");
    TypeText(p, "1860");
    Chord(p, {VK_RETURN});
    Answer(p, false);
    {
        // "Nee": nothing changed, on disk or on the screen.
        auto d = p.Describe();
        EXPECT_EQ(d["SearchEdit"].Caption, "  Ik");
        EXPECT_EQ(d["AuthorLst"].Caption, "Multatuli");
        EXPECT_EQ(d["AuthorKindLst"].Caption, "schrijver");
        EXPECT_EQ(d["YearEdit"].Caption, "1860");
        EXPECT_EQ(d["@LastShownId"].Caption, firstId);
        EXPECT_EQ(d["@CurrentListFile"].Caption, listFile);
        EXPECT_EQ(Shown(p), std::to_string(handMade.Ids.size()));
        EXPECT_EQ(p.QuoteText(), firstText);
        EXPECT_FALSE(install.Exists("User/2.dat"));
        EXPECT_EQ(install.ReadFile("D/Q/2.dat"), shipped);
    }

    // Again, and "Ja": the user copy holds the request, keywords lowercased and criteria as
    // typed, and the ids the database tool finds for it.
    const std::wstring request = L"--keywords \"  Ik\" --author Multatuli --kind schrijver --year 1860";
    RealClick(p, "YearEdit");
    Chord(p, {VK_RETURN});
    Answer(p, true);
    ASSERT_TRUE(WaitFor([&] { return install.Exists("User/2.dat"); }));
    EXPECT_EQ(p.WaitWindow("Waarschuwing!"), nullptr) << "asked twice";
    const std::string stored = install.ReadFile("User/2.dat");
    const ListFile result = ReadList(stored);
    EXPECT_EQ(result.Keywords, "+ik");
    EXPECT_EQ(result.Criteria, "Multatuli||schrijver|||1860");
    const std::string count = ToolCount(request);
    EXPECT_EQ(std::to_string(result.Ids.size()), count);
    EXPECT_NE(count, "0");
    {
        std::istringstream ids(RunTool(L"\"" + TestBinDir() + L"parveldb.exe\" search \"" +
                                       (install.Dir() / "D" / "iDbRecs.dat").wstring() + L"\" --ids " + request));
        std::vector<int32_t> expected;
        for (int32_t id; ids >> id;) expected.push_back(id);
        EXPECT_EQ(result.Ids, expected);
    }
    EXPECT_EQ(Shown(p), count);
    EXPECT_EQ(p.Field("SearchEdit"), "+Ik");
    EXPECT_EQ(p.Field("@LastShownId"), std::to_string(result.Ids.at(0)));
    EXPECT_EQ(install.ReadFile("D/Q/2.dat"), shipped);

    // Another item, then the subsection again: its request is back in the fields.
    p.ClickTreeRow(2);  // "Over de liefde"
    ASSERT_TRUE(WaitFor([&] { return p.Field("@SelectedItem") == "3"; }));
    EXPECT_EQ(p.Field("SearchEdit"), "+liefde");
    EXPECT_EQ(p.Field("AuthorLst"), "");
    p.ClickTreeRow(3);
    ASSERT_TRUE(WaitFor([&] { return p.Field("@SelectedItem") == "4"; }));
    {
        auto d = p.Describe();
        EXPECT_EQ(d["SearchEdit"].Caption, "+ik");
        EXPECT_EQ(d["AuthorLst"].Caption, "Multatuli");
        EXPECT_EQ(d["AuthorLifetimeEdit"].Caption, "");
        EXPECT_EQ(d["AuthorKindLst"].Caption, "schrijver");
        EXPECT_EQ(d["SourceLst"].Caption, "");
        EXPECT_EQ(d["PublisherLst"].Caption, "");
        EXPECT_EQ(d["YearEdit"].Caption, "1860");
        EXPECT_EQ(d["@CurrentListFile"].Caption, listFile);
        EXPECT_EQ(Shown(p), std::to_string(result.Ids.size()));
    }

    // The reset empties what was typed since and opens the subsection again, request and all.
    RealClick(p, "YearEdit");
    Chord(p, {VK_END});
    TypeText(p, "9");
    RealClick(p, "AuthorLifetimeEdit");
    TypeText(p, "1850");
    RealClick(p, "ResetBtn");
    {
        auto d = p.Describe();
        EXPECT_EQ(d["SearchEdit"].Caption, "+ik");
        EXPECT_EQ(d["AuthorLifetimeEdit"].Caption, "");
        EXPECT_EQ(d["YearEdit"].Caption, "1860");
        EXPECT_EQ(d["@LastShownId"].Caption, std::to_string(result.Ids.at(0)));
        EXPECT_EQ(Shown(p), std::to_string(result.Ids.size()));
    }
    EXPECT_EQ(install.ReadFile("User/2.dat"), stored);

    // In the free result the reset leaves every field empty and shows every quotation.
    p.ClickTreeRow(0);
    ASSERT_TRUE(WaitFor([&] { return p.Field("@SelectedItem") == "1"; }));
    RealClick(p, "SearchEdit");
    TypeText(p, "woord");
    RealClick(p, "ResetBtn");
    EXPECT_EQ(p.Field("SearchEdit"), "");
    EXPECT_EQ(p.Field("AuthorLst"), "");
    EXPECT_EQ(Shown(p), all);
}

}  // namespace
