// A user's own collection, built through the real window with real clicks and key strokes:
// sections and subsections added (with and without a copied list), quotations filed and
// removed, items renamed and deleted, and everything found again after a restart. The
// files on disk are checked after every step.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "platform/Gdi.h"
#include "tests/support/win/ParvelRun.h"

namespace {

using namespace parveltest;

const std::vector<Quote> kQuotes = {
    {11, "Multatuli|1820-1887|Schrijver|Max Havelaar|Querido|1860", "Het ambt van de mens is mens te zijn."},
    {12, "Multatuli|1820-1887|Schrijver|Ideeen|Querido|1862", "Wie mens zegt, zegt veel."},
    {13, "Vondel|1587-1679|Dichter|Lucifer||1654", "Wie is het die zo hoog gezeten?"},
    {14, "Anoniem||||||", "Wie niet waagt, die niet wint."},
};

std::string Le32(int32_t v)
{
    std::string b;
    for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

std::string ListBytes(const std::string& criteria, const std::string& keywords, std::initializer_list<int32_t> ids)
{
    std::string b;
    b += static_cast<char>(criteria.size() & 0xFF);
    b += static_cast<char>(criteria.size() >> 8);
    b += criteria;
    b += static_cast<char>(keywords.size() & 0xFF);
    b += static_cast<char>(keywords.size() >> 8);
    b += keywords;
    for (int32_t id : ids) b += Le32(id);
    return b;
}

const std::string kShippedList = ListBytes("Multatuli|||||", "+mens", {11, 12});

// The whole screen as a BMP file, when PARVEL_STORY_SHOTS names a folder.
void SaveScreen(const char* name)
{
    const char* folder = std::getenv("PARVEL_STORY_SHOTS");
    if (!folder || !*folder) return;
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((static_cast<DWORD>(w) * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + stride * static_cast<DWORD>(h);
    std::ofstream out(std::string(folder) + "\\" + name + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
    out.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
    out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(stride * static_cast<DWORD>(h)));
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

std::string Tree(Program& p) { return p.Field("@Tree"); }
int Selected(Program& p) { return std::stoi(p.Field("@SelectedItem")); }

// Answers the input dialog: types the name, ticks the box when asked, presses Enter.
// Each dialog is waited for until the program says it is the active window with the focus.
void Name(Program& p, const std::string& caption, const std::string& name, bool tick = false)
{
    HWND d = p.WaitWindow(caption);
    ASSERT_NE(d, nullptr) << caption;
    p.TypeLetters(name);
    if (tick) p.ClickAt(d, 17, 68);  // the check box
    p.Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([d] { return !IsWindow(d); })) << caption;
}

// Answers the yes/no dialog with Enter ("Ja") or Escape ("Nee").
void Answer(Program& p, const std::string& caption, bool yes)
{
    HWND d = p.WaitWindow(caption);
    ASSERT_NE(d, nullptr) << caption;
    p.Key(yes ? VK_RETURN : VK_ESCAPE);
    ASSERT_TRUE(WaitFor([d] { return !IsWindow(d); })) << caption;
}

// Picks in the picker with the keyboard: Down moves, Enter on a section opens it, Enter on
// a subsection chooses it.
void Pick(Program& p, std::initializer_list<WORD> keys)
{
    HWND d = p.WaitWindow("Citaat toevoegen aan subrubriek");
    ASSERT_NE(d, nullptr);
    for (WORD k : keys) p.Key(k);
    ASSERT_TRUE(WaitFor([d] { return !IsWindow(d); }));
}

class SectionsStory : public testing::Test {
protected:
    void SetUp() override
    {
        install.WriteFile("D/iDbRecs.dat", DatabaseBytes(kQuotes));
        install.WriteFile("D/Sections.dat", "<r>Gedichten\r\n <#4>Liefde\r\n");
        install.WriteFile("D/Q/4.dat", kShippedList);
    }

    Install install;
};

TEST_F(SectionsStory, BuildUseAndFindAgainAnOwnCollection)
{
    {
        Program p(install);
        ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
        ASSERT_EQ(Tree(p), "1:<r>Vrij zoekresultaat / 1:<r>Gedichten / 2:<#4>Liefde");

        // A new top-level section, opened: nothing shows.
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe rubriek toevoegen", "humor");
        ASSERT_TRUE(WaitFor([&] { return Selected(p) == 4; }));
        EXPECT_EQ(Tree(p), "1:<r>Vrij zoekresultaat / 1:<r>Gedichten / 2:<#4>Liefde / 1:<r>humor");
        auto d = p.Describe();
        EXPECT_EQ(d["CurItemEdit"].Caption, "0");
        EXPECT_EQ(d["@LastShownId"].Caption, "0");
        EXPECT_FALSE(d["SearchEdit"].Enabled);

        // A subsection copied from the shipped "Liefde": rows of the picker are the free
        // result, Gedichten (opened with Enter), Liefde.
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe (sub)rubriek toevoegen aan: \"humor\"", "moppen", true);
        Answer(p, "Subrubriek kopieren", true);
        Pick(p, {VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});
        ASSERT_TRUE(WaitFor([&] { return Selected(p) == 5; }));
        EXPECT_EQ(install.ReadFile("User/5.dat"), kShippedList);
        d = p.Describe();
        EXPECT_EQ(d["@Tree"].Caption,
                  "1:<r>Vrij zoekresultaat / 1:<r>Gedichten / 2:<#4>Liefde / 1:<r>humor / 2:<#5>moppen");
        EXPECT_EQ(d["@LastShownId"].Caption, "11");
        EXPECT_EQ(d["TotalItemsLbl"].Caption, "van  2");
        EXPECT_EQ(d["SearchEdit"].Caption, "+mens");
        EXPECT_EQ(d["AuthorLst"].Caption, "Multatuli");
        EXPECT_EQ(d["YearEdit"].Caption, "");
        const std::string listFile = d["@CurrentListFile"].Caption;
        EXPECT_EQ(listFile.substr(listFile.size() - 11), "\\User\\5.dat") << listFile;

        // A second subsection without a copy opens empty and has no list file.
        p.ClickTreeRow(2);  // humor
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe (sub)rubriek toevoegen aan: \"humor\"", "leeg", true);
        Answer(p, "Subrubriek kopieren", false);
        ASSERT_TRUE(WaitFor([&] { return Selected(p) == 6; }));
        d = p.Describe();
        EXPECT_EQ(d["CurItemEdit"].Caption, "0");
        EXPECT_EQ(d["SearchEdit"].Caption, "");
        EXPECT_TRUE(d["SearchEdit"].Enabled);
        EXPECT_FALSE(install.Exists("User/6.dat"));

        // Filing from the free result: quotation 14 into "moppen", then 12, already there.
        p.ClickTreeRow(0);
        ASSERT_TRUE(WaitFor([&] { return p.Field("TotalItemsLbl") == "van  4"; }));
        p.ClickButton("LastBtn");
        ASSERT_TRUE(WaitFor([&] { return p.Field("@LastShownId") == "14"; }));
        p.ClickButton("AddToSectionBtn");
        Pick(p, {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});  // humor, opened; moppen
        ASSERT_TRUE(WaitFor([&] { return install.ReadFile("User/5.dat").size() == kShippedList.size() + 4; }));
        EXPECT_EQ(install.ReadFile("User/5.dat"), ListBytes("Multatuli|||||", "+mens", {11, 12, 14}));
        p.ClickButton("PreviousBtn");
        ASSERT_TRUE(WaitFor([&] { return p.Field("@LastShownId") == "13"; }));
        p.ClickButton("PreviousBtn");
        ASSERT_TRUE(WaitFor([&] { return p.Field("@LastShownId") == "12"; }));
        p.ClickButton("AddToSectionBtn");
        Pick(p, {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});
        p.WaitIdle();
        EXPECT_EQ(install.ReadFile("User/5.dat"), ListBytes("Multatuli|||||", "+mens", {11, 12, 14}));

        // Removing the second quotation of "moppen": the next one shows.
        p.ClickTreeRow(3);  // moppen
        ASSERT_TRUE(WaitFor([&] { return p.Field("TotalItemsLbl") == "van  3"; }));
        p.ClickButton("NextBtn");
        ASSERT_TRUE(WaitFor([&] { return p.Field("@LastShownId") == "12"; }));
        p.ClickButton("DelFromSectionBtn");
        Answer(p, "Citaat uit subrubriek verwijderen", true);
        ASSERT_TRUE(WaitFor([&] { return p.Field("@LastShownId") == "14"; }));
        EXPECT_EQ(install.ReadFile("User/5.dat"), ListBytes("Multatuli|||||", "+mens", {11, 14}));
        EXPECT_EQ(p.Field("TotalItemsLbl"), "van  2");

        // Renaming keeps the number and the list.
        p.ClickButton("RenameSectionBtn");
        Name(p, "Subrubriek \"moppen\" hernoemen", "grappen");
        ASSERT_TRUE(WaitFor([&] { return Tree(p).find("<#5>grappen") != std::string::npos; }));

        // Deleting "leeg", which has no list: gone from the tree.
        p.ClickTreeRow(4);  // leeg
        p.ClickButton("DelSectionBtn");
        Answer(p, "Subrubriek verwijderen", true);
        ASSERT_TRUE(WaitFor([&] { return Tree(p).find("leeg") == std::string::npos; }));

        // A section whose last child is a section with a subsection below it: deleting the
        // whole takes that subsection's list as well.
        p.ClickTreeRow(0);
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe rubriek toevoegen", "weg");
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe (sub)rubriek toevoegen aan: \"weg\"", "binnen");
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe (sub)rubriek toevoegen aan: \"binnen\"", "diepst", true);
        Answer(p, "Subrubriek kopieren", true);
        Pick(p, {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});  // grappen
        ASSERT_TRUE(WaitFor([&] { return install.Exists("User/6.dat"); }));
        EXPECT_EQ(Tree(p), "1:<r>Vrij zoekresultaat / 1:<r>Gedichten / 2:<#4>Liefde / 1:<r>humor / "
                           "2:<#5>grappen / 1:<r>weg / 2:<r>binnen / 3:<#6>diepst");
        EXPECT_EQ(install.ReadFile("User/6.dat"), ListBytes("Multatuli|||||", "+mens", {11, 14}));
        p.ClickTreeRow(4);  // weg
        ASSERT_TRUE(WaitFor([&] { return Selected(p) == 6; }));
        p.ClickButton("DelSectionBtn");
        Answer(p, "Rubriek verwijderen", true);
        ASSERT_TRUE(WaitFor([&] { return Tree(p).find("weg") == std::string::npos; }));
        EXPECT_FALSE(install.Exists("User/6.dat"));

        // A section holding a shipped list cannot go as a whole.
        p.ClickTreeRow(1);
        p.ClickButton("DelSectionBtn");
        Answer(p, "Rubriek verwijderen", true);
        Answer(p, "Rubriek verwijderen", true);  // the refusal
        EXPECT_EQ(Tree(p), "1:<r>Vrij zoekresultaat / 1:<r>Gedichten / 2:<#4>Liefde / 1:<r>humor / 2:<#5>grappen");

        p.ClickButton("QuitBtn");
        EXPECT_EQ(p.WaitExit(), 0u);
    }
    EXPECT_EQ(install.ReadFile("User/Sections.dat"), "<r>Gedichten\r\n <#4>Liefde\r\n<r>humor\r\n <#5>grappen\r\n");
    EXPECT_EQ(install.ReadFile("D/Q/4.dat"), kShippedList);

    // Started again: the same tree; "grappen" opens its list with its request.
    Program p(install);
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    EXPECT_EQ(Tree(p), "1:<r>Vrij zoekresultaat / 1:<r>Gedichten / 2:<#4>Liefde / 1:<r>humor / 2:<#5>grappen");
    p.ClickTreeRow(2, true);  // a double click opens humor
    p.ClickTreeRow(3);
    ASSERT_TRUE(WaitFor([&] { return Selected(p) == 5; }));
    auto d = p.Describe();
    EXPECT_EQ(d["TotalItemsLbl"].Caption, "van  2");
    EXPECT_EQ(d["@LastShownId"].Caption, "11");
    EXPECT_EQ(d["SearchEdit"].Caption, "+mens");
    EXPECT_EQ(d["AuthorLst"].Caption, "Multatuli");
    SaveScreen("subsection-open");
}

// A User folder that takes no writes: filing, removing, copying and the save at close
// fail, the user is told each time, and every file stays as it was.
// The folder is made by the test fixture refusing_user (refusing-user.sh), which also sets
// the host's immutable attribute on its User folder: no process may write there, whatever
// its rights.
TEST(SectionsStoryRefusing, ARefusingUserFolderLosesNothing)
{
    const std::string sections = "<r>Gedichten\r\n <#4>Liefde\r\n<r>humor\r\n <#5>grappen\r\n";
    const std::string list = ListBytes("Multatuli|||||", "+mens", {11, 14});
    Install install(std::filesystem::path(TestBinDir()) / "refusing-install");
    install.WriteFile("D/iDbRecs.dat", DatabaseBytes(kQuotes));
    install.WriteFile("D/Sections.dat", "<r>Gedichten\r\n <#4>Liefde\r\n");
    install.WriteFile("D/Q/4.dat", kShippedList);
    ASSERT_EQ(install.ReadFile("User/Sections.dat"), sections);
    ASSERT_EQ(install.ReadFile("User/5.dat"), list);
    ASSERT_FALSE(std::ofstream(install.Dir() / "User" / "probe.dat")) << "the User folder takes writes";
    {
        Program p(install);
        ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
        // Filing quotation 11 from the free result into "grappen".
        p.ClickButton("NextBtn");
        ASSERT_TRUE(WaitFor([&] { return p.Field("@LastShownId") == "12"; }));
        p.ClickButton("AddToSectionBtn");
        Pick(p, {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});
        Answer(p, "Schrijffout", true);
        EXPECT_EQ(install.ReadFile("User/5.dat"), list);

        // Removing a quotation from "grappen": still there, on disk and on the screen.
        p.ClickTreeRow(2, true);
        p.ClickTreeRow(3);
        ASSERT_TRUE(WaitFor([&] { return p.Field("TotalItemsLbl") == "van  2"; }));
        p.ClickButton("DelFromSectionBtn");
        Answer(p, "Citaat uit subrubriek verwijderen", true);
        Answer(p, "Schrijffout", true);
        ASSERT_TRUE(WaitFor([&] { return p.Field("@LastShownId") == "11"; }));
        EXPECT_EQ(p.Field("TotalItemsLbl"), "van  2");
        EXPECT_EQ(install.ReadFile("User/5.dat"), list);

        // A search in "grappen": its result cannot be stored, the user is told, and the
        // window shows the stored list and its request again, as reopening would.
        p.TypeAndRelease("SearchEdit", "+wie", VK_SHIFT);
        p.ClickButton("StartSearchBtn");
        Answer(p, "Waarschuwing!", true);
        Answer(p, "Schrijffout", true);
        ASSERT_TRUE(WaitFor([&] { return p.Field("SearchEdit") == "+mens"; }));
        EXPECT_EQ(p.Field("TotalItemsLbl"), "van  2");
        EXPECT_EQ(p.Field("@LastShownId"), "11");
        EXPECT_EQ(p.Field("AuthorLst"), "Multatuli");
        EXPECT_EQ(install.ReadFile("User/5.dat"), list);

        // A subsection copied from another: not added.
        p.ClickTreeRow(2);
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe (sub)rubriek toevoegen aan: \"humor\"", "kopie", true);
        Answer(p, "Subrubriek kopieren", true);
        Pick(p, {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});
        Answer(p, "Schrijffout", true);
        EXPECT_EQ(Tree(p), "1:<r>Vrij zoekresultaat / 1:<r>Gedichten / 2:<#4>Liefde / 1:<r>humor / 2:<#5>grappen");

        // A new section lives in memory; the close asks before it is lost.
        p.ClickTreeRow(0);
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe rubriek toevoegen", "nieuw");
        p.ClickButton("QuitBtn");
        Answer(p, "Rubrieken niet opgeslagen", false);
        EXPECT_EQ(p.WaitExit(500), 0xFFFFFFFFu) << "the window stays";
        p.ClickButton("QuitBtn");
        Answer(p, "Rubrieken niet opgeslagen", true);
        EXPECT_EQ(p.WaitExit(), 0u);
    }
    EXPECT_EQ(install.ReadFile("User/Sections.dat"), sections);
    EXPECT_EQ(install.ReadFile("User/5.dat"), list);
}

// A user section file that another program holds open cannot be read: the user is told at
// the start, a new subsection takes a number whose list is not on disk, and the close
// leaves the file and every list of the unread tree as they were.
TEST(SectionsStoryReadInPart, AnUnreadableUserFileLosesNoList)
{
    Install install;
    const std::string sections = "<r>Gedichten\r\n <#1>Liefde\r\n <#2>Trouw\r\n <#3>Verlangen\r\n";
    const std::string one = ListBytes("", "+mens", {11, 12});
    const std::string three = ListBytes("Vondel|||||", "", {13});
    install.WriteFile("D/iDbRecs.dat", DatabaseBytes(kQuotes));
    install.WriteFile("User/Sections.dat", sections);
    install.WriteFile("User/1.dat", one);
    install.WriteFile("D/Q/2.dat", kShippedList);
    install.WriteFile("User/3.dat", three);
    // Held open without sharing, as another program may hold it.
    HANDLE lock = CreateFileW((install.Dir() / "User" / "Sections.dat").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    {
        Program p(install);
        // Told while the program starts, before its main window shows: wait for the notice
        // itself, then for the program to make it active.
        ASSERT_TRUE(WaitFor(
            [] {
                HWND h = FindWindowW(L"ParvelForm", L"Rubrieken niet volledig gelezen");
                return h && IsWindowVisible(h);
            },
            testinput::kHandledTimeoutMs))
            << "told at the start";
        HWND notice = p.WaitWindow("Rubrieken niet volledig gelezen");
        ASSERT_NE(notice, nullptr) << "told at the start";
        SaveScreen("sections-read-in-part");
        p.Key(VK_RETURN);
        ASSERT_TRUE(WaitFor([notice] { return !IsWindow(notice); }));
        ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
        ASSERT_EQ(Tree(p), "1:<r>Vrij zoekresultaat");

        // A subsection in a new section: not 1, 2 or 3, whose lists are the unread tree's.
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe rubriek toevoegen", "nieuw");
        p.ClickButton("AddSectionBtn");
        Name(p, "Nieuwe (sub)rubriek toevoegen aan: \"nieuw\"", "eigen", true);
        ASSERT_TRUE(WaitFor([&] { return Selected(p) == 3; }));
        EXPECT_EQ(Tree(p), "1:<r>Vrij zoekresultaat / 1:<r>nieuw / 2:<#4>eigen");
        EXPECT_EQ(p.Field("@LastShownId"), "0") << "it opens empty";

        // Filed into from the free result, then deleted: its own list comes and goes.
        p.ClickTreeRow(0);
        ASSERT_TRUE(WaitFor([&] { return p.Field("TotalItemsLbl") == "van  4"; }));
        p.ClickButton("AddToSectionBtn");
        Pick(p, {VK_DOWN, VK_RETURN, VK_DOWN, VK_RETURN});  // nieuw, opened; eigen
        ASSERT_TRUE(WaitFor([&] { return install.Exists("User/4.dat"); }));
        EXPECT_EQ(install.ReadFile("User/4.dat"), ListBytes("", "", {11}));
        p.ClickTreeRow(2);
        ASSERT_TRUE(WaitFor([&] { return Selected(p) == 3; }));
        p.ClickButton("DelSectionBtn");
        Answer(p, "Subrubriek verwijderen", true);
        ASSERT_TRUE(WaitFor([&] { return !install.Exists("User/4.dat"); }));

        CloseHandle(lock);
        p.ClickButton("QuitBtn");
        EXPECT_EQ(p.WaitExit(), 0u) << "no question: the file is kept as it is";
    }
    EXPECT_EQ(install.ReadFile("User/Sections.dat"), sections);
    EXPECT_EQ(install.ReadFile("User/1.dat"), one);
    EXPECT_EQ(install.ReadFile("D/Q/2.dat"), kShippedList);
    EXPECT_EQ(install.ReadFile("User/3.dat"), three);
    EXPECT_FALSE(install.Exists("User/2.dat"));
}

// A hand-edited subsection whose number is not plain digits has no list: opened, it shows
// nothing and says so; no file is read or written for it.
TEST_F(SectionsStory, ASubsectionWithoutAPlainNumberOpensEmptyAndSaysSo)
{
    install.WriteFile("D/Sections.dat", "<r>Gedichten\r\n <#x>Letters\r\n <#4>Liefde\r\n");
    {
        Program p(install);
        ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
        p.ClickTreeRow(1, true);  // a double click opens Gedichten
        p.ClickTreeRow(2);
        HWND notice = p.WaitWindow("Subrubriek zonder lijst");
        ASSERT_NE(notice, nullptr);
        SaveScreen("subsection-without-list");
        p.Key(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([notice] { return !IsWindow(notice); }));
        auto d = p.Describe();
        EXPECT_EQ(d["@SelectedItem"].Caption, "3");
        EXPECT_EQ(d["@CurrentListFile"].Caption, "");
        EXPECT_EQ(d["@LastShownId"].Caption, "0");
        EXPECT_EQ(d["CurItemEdit"].Caption, "0");

        // Its neighbour opens its list as ever.
        p.ClickTreeRow(3);
        ASSERT_TRUE(WaitFor([&] { return p.Field("@LastShownId") == "11"; }));
        p.ClickButton("QuitBtn");
        EXPECT_EQ(p.WaitExit(), 0u);
    }
    std::vector<std::string> user;
    for (const auto& entry : std::filesystem::directory_iterator(install.Dir() / "User"))
        user.push_back(entry.path().filename().string());
    EXPECT_EQ(user, std::vector<std::string>{"Sections.dat"});
    EXPECT_EQ(install.ReadFile("D/Q/4.dat"), kShippedList);
}

}  // namespace
