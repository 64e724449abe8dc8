// The yes/no, notice and input dialogs in process: every way to answer them with real key
// strokes and clicks while their modal run waits, the hover colour of their buttons, the
// message lines and the ampersand as the screen shows them, and that each call leaves no
// window. The notices of the section commands fit the message's five lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/Bk.h"
#include "controls/MMBtns.h"
#include "dialogs/MsgDlg.h"
#include "dialogs/NewDlg.h"
#include "platform/Canvas.h"
#include "platform/Gdi.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"
#include "sections/SectionEdit.h"
#include "tests/support/win/ModalInput.h"

namespace {

using modal::Press;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);

POINT Middle(const ui::Control& c) { return POINT{(c.Left() + c.Width() / 2), c.Top() + 5}; }

// Asks with the given step running inside the modal loop; checks the window is gone after.
bool Ask(const std::string& message, std::function<void(TMessageDialog&)> step)
{
    HWND shown = nullptr;
    modal::StepInDialog<TMessageDialog>(MessageDialog, step, shown);
    bool yes = ShowMessageDialog("Rubriek verwijderen", message);
    EXPECT_EQ(MessageDialog, nullptr);
    EXPECT_TRUE(shown && !IsWindow(shown)) << "each call destroys its dialog";
    return yes;
}

struct Answer {
    std::string text = "vorige";
    bool checked = false;
};

Answer AskName(const std::string& checkLabel, bool checkIn, std::function<void(TNewDialog&)> step)
{
    Answer a;
    a.checked = checkIn;
    HWND shown = nullptr;
    modal::StepInDialog<TNewDialog>(NewDialog, step, shown);
    ShowNewDialog("Nieuwe rubriek", "Naam van de nieuwe rubriek:", checkLabel, a.checked, a.text);
    EXPECT_EQ(NewDialog, nullptr);
    EXPECT_TRUE(shown && !IsWindow(shown)) << "each call destroys its dialog";
    return a;
}

TEST(MessageDialog, EveryWayToAnswer)
{
    // Keys act on release and only without modifiers.
    EXPECT_TRUE(Ask("Enter", [](TMessageDialog& d) {
        Press(VK_RETURN, VK_SHIFT);
        EXPECT_EQ(d.GetModalResult(), ui::mrNone) << "Shift+Enter does nothing";
        Press(VK_ESCAPE, VK_CONTROL);
        EXPECT_EQ(d.GetModalResult(), ui::mrNone) << "Ctrl+Escape does nothing";
        modal::Keys({{VK_RETURN, false}});
        EXPECT_EQ(d.GetModalResult(), ui::mrNone) << "nothing before the key is released";
        modal::Keys({{VK_RETURN, true}});
    }));
    EXPECT_FALSE(Ask("Escape", [](TMessageDialog&) { Press(VK_ESCAPE); }));
    EXPECT_TRUE(Ask("Ja", [](TMessageDialog& d) {
        POINT p = Middle(*d.YesBtn);
        modal::Click(d.Handle(), p.x, p.y);
    }));
    EXPECT_FALSE(Ask("Nee", [](TMessageDialog& d) {
        POINT p = Middle(*d.NoBtn);
        modal::Click(d.Handle(), p.x, p.y);
    }));
    EXPECT_FALSE(Ask("Sluiten", [](TMessageDialog& d) {
        POINT box = modal::CloseBox(d.Handle());
        ASSERT_EQ(SendMessageW(d.Handle(), WM_NCHITTEST, 0, MAKELPARAM(box.x, box.y)), HTCLOSE);
        modal::ClickScreen(box);
    }));
}

TEST(MessageDialog, LooksAndHover)
{
    Ask("Weet u het zeker?", [](TMessageDialog& d) {
        EXPECT_EQ(d.Caption(), "Rubriek verwijderen");
        EXPECT_EQ(d.ClientWidth(), 312);
        EXPECT_EQ(d.ClientHeight(), 113);
        EXPECT_EQ(d.Bk->Background().Image().Width(), 32);

        // The dialog may open under the pointer that an earlier test left on "Ja".
        modal::MoveTo(d.Handle(), 5, 100);
        Surface s(312, 113);
        modal::Capture(d.Handle(), s);
        EXPECT_EQ(s.At(0, 50), RGB(0, 0, 0)) << "framed by a black line";
        EXPECT_EQ(s.At(311, 50), RGB(0, 0, 0));
        // The tile repeats every 32 pixels, side by side and one under another.
        for (int x = 1; x < 30; x += 7) EXPECT_EQ(s.At(x, 84), s.At(x + 32 * 8, 84 + 0)) << x;
        EXPECT_GT(modal::CountIn(s, kNavy, RECT{0, 80, 312, 90}), 100);

        const RECT yes = d.YesBtn->BoundsRect();
        EXPECT_GT(modal::CountIn(s, kYellow, yes), 10);
        EXPECT_EQ(modal::CountIn(s, kWhite, yes), 0);

        // Onto "Ja": its caption turns white; off it: yellow again.
        POINT p = Middle(*d.YesBtn);
        modal::MoveTo(d.Handle(), p.x, p.y);
        EXPECT_EQ(d.YesBtn->Font().GetColor(), ui::colors::White);
        modal::Capture(d.Handle(), s);
        EXPECT_GT(modal::CountIn(s, kWhite, yes), 10);
        EXPECT_EQ(modal::CountIn(s, kYellow, yes), 0);
        EXPECT_EQ(d.NoBtn->Font().GetColor(), ui::colors::Yellow);

        modal::MoveTo(d.Handle(), 5, 100);
        EXPECT_EQ(d.YesBtn->Font().GetColor(), ui::colors::Yellow);
        modal::Capture(d.Handle(), s);
        EXPECT_EQ(modal::CountIn(s, kWhite, yes), 0);

        // A disabled button keeps its colour under the pointer.
        d.NoBtn->SetEnabled(false);
        POINT q = Middle(*d.NoBtn);
        modal::MoveTo(d.Handle(), q.x, q.y);
        EXPECT_EQ(d.NoBtn->Font().GetColor(), ui::colors::Yellow);
        Press(VK_ESCAPE);
    });
}

TEST(MessageDialog, ShowsFiveWholeLinesOfALongerMessage)
{
    const std::string seven = "EEN\nTWEE\nDRIE\nVIER\nVIJF\nZES\nZEVEN";
    Ask(seven, [](TMessageDialog& d) {
        Surface s(312, 113);
        modal::Capture(d.Handle(), s);
        // Upper-case words: every text line is one run of rows with white ink.
        auto lines = modal::InkRows(s, kWhite, 10, 300, 0, 90);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_LE(lines.back().second, 80) << "nothing of a sixth line below the label's fifth";
        // Drawn plainly, the label would show the top of the sixth line under the fifth.
        d.MsgDlgMsg->SetWholeLines(false);
        modal::Capture(d.Handle(), s);
        EXPECT_EQ(modal::InkRows(s, kWhite, 10, 300, 0, 90).size(), 6u);
        Press(VK_ESCAPE);
    });
    // A long sentence wraps at word boundaries inside the label's width.
    Ask("Weet u zeker dat u de rubriek met alle subrubrieken daarin en hun lijsten wilt verwijderen?",
        [](TMessageDialog& d) {
            Surface s(312, 113);
            modal::Capture(d.Handle(), s);
            EXPECT_GE(modal::InkRows(s, kWhite, 10, 300, 0, 90).size(), 2u);
            EXPECT_EQ(modal::CountIn(s, kWhite, RECT{300, 0, 312, 90}), 0);
            Press(VK_ESCAPE);
        });
}

// Ink of a label's text, drawn on navy.
std::vector<std::pair<int, int>> Ink(ui::Label& label, const std::string& text)
{
    label.SetText(text);
    Surface s(label.Width(), label.Height(), kNavy);
    s.Paint(label);
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) == kWhite) ink.push_back({x, y});
    return ink;
}

TEST(MessageDialog, AnAmpersandUnderlinesTheNextCharacterAndIsNotShown)
{
    TMessageDialog d;
    auto plain = Ink(*d.MsgDlgMsg, "Kopieren");
    auto marked = Ink(*d.MsgDlgMsg, "&Kopieren");
    ASSERT_FALSE(plain.empty());
    ASSERT_GT(marked.size(), plain.size());
    // The marked text holds the plain one plus a line of pixels under the "K".
    int extraRow = -1;
    size_t extra = 0;
    for (auto px : marked) {
        if (std::find(plain.begin(), plain.end(), px) != plain.end()) continue;
        ++extra;
        if (extraRow < 0) extraRow = px.second;
        EXPECT_EQ(px.second, extraRow) << "one underline row";
    }
    EXPECT_EQ(marked.size() - extra, plain.size()) << "no ampersand drawn";
    EXPECT_GE(extra, 4u);
}

// A notice, shown with the given step running inside its modal loop; gives whether the
// step's input closed it (a notice left open is closed here, so that the test goes on).
bool Notice(const std::string& message, std::function<void(TMessageDialog&)> step)
{
    HWND shown = nullptr;
    bool closed = false;
    modal::StepInDialog<TMessageDialog>(
        MessageDialog,
        [&closed, step](TMessageDialog& d) {
            step(d);
            closed = d.GetModalResult() != ui::mrNone;
            if (!closed) d.CloseBtnClick();
        },
        shown);
    ShowNoticeDialog("Schrijffout", message);
    EXPECT_EQ(MessageDialog, nullptr);
    EXPECT_TRUE(shown && !IsWindow(shown)) << "each call destroys its dialog";
    return closed;
}

TEST(NoticeDialog, SluitenEnterEscapeAndTheCloseBoxAllCloseIt)
{
    struct Case {
        const char* what;
        std::function<void(TMessageDialog&)> close;
    };
    const Case cases[] = {
        {"Enter", [](TMessageDialog&) { Press(VK_RETURN); }},
        {"Escape", [](TMessageDialog&) { Press(VK_ESCAPE); }},
        {"Sluiten",
         [](TMessageDialog& d) {
             POINT p = Middle(*d.CloseBtn);
             modal::Click(d.Handle(), p.x, p.y);
         }},
        {"the close box", [](TMessageDialog& d) { modal::ClickScreen(modal::CloseBox(d.Handle())); }},
    };
    for (const Case& c : cases) EXPECT_TRUE(Notice(c.what, c.close)) << c.what;

    // Keys count as in the question: on release, without modifiers.
    EXPECT_TRUE(Notice("modifiers", [](TMessageDialog& d) {
        Press(VK_RETURN, VK_SHIFT);
        Press(VK_ESCAPE, VK_CONTROL);
        EXPECT_EQ(d.GetModalResult(), ui::mrNone);
        modal::Keys({{VK_RETURN, false}});
        EXPECT_EQ(d.GetModalResult(), ui::mrNone) << "nothing before the key is released";
        modal::Keys({{VK_RETURN, true}});
    }));
    // The buttons of the question are not there to click.
    EXPECT_FALSE(Notice("no Ja", [](TMessageDialog& d) {
        modal::Click(d.Handle(), d.YesBtn->Left() + 10, d.YesBtn->Top() + 6);
        modal::Click(d.Handle(), d.NoBtn->Left() + d.NoBtn->Width() - 10, d.NoBtn->Top() + 6);
    }));
}

TEST(NoticeDialog, TheQuestionsLookWithOneButtonInTheMiddle)
{
    Notice("Het citaat kon niet worden toegevoegd.", [](TMessageDialog& d) {
        EXPECT_EQ(d.Caption(), "Schrijffout");
        EXPECT_EQ(d.ClientWidth(), 312);
        EXPECT_EQ(d.ClientHeight(), 113);
        EXPECT_FALSE(d.YesBtn->Visible());
        EXPECT_FALSE(d.NoBtn->Visible());
        ASSERT_TRUE(d.CloseBtn->Visible());
        EXPECT_EQ(d.CloseBtn->Caption(), "Sluiten");
        const RECT close = d.CloseBtn->BoundsRect();
        EXPECT_EQ(close.right - close.left, 110);
        EXPECT_EQ(close.top, 90);
        EXPECT_EQ(close.left + close.right, 312) << "centred";

        Surface s(312, 113);
        modal::Capture(d.Handle(), s);
        EXPECT_EQ(s.At(0, 50), RGB(0, 0, 0)) << "framed by a black line";
        EXPECT_GT(modal::CountIn(s, kWhite, d.MsgDlgMsg->BoundsRect()), 20) << "white message";
        EXPECT_GT(modal::CountIn(s, kYellow, close), 10);
        EXPECT_EQ(modal::CountIn(s, kYellow, RECT{0, 85, close.left - 2, 113}), 0) << "no button left of it";
        EXPECT_EQ(modal::CountIn(s, kYellow, RECT{close.right + 2, 85, 312, 113}), 0) << "nor right of it";

        POINT p = Middle(*d.CloseBtn);
        modal::MoveTo(d.Handle(), p.x, p.y);
        EXPECT_EQ(d.CloseBtn->Font().GetColor(), ui::colors::White) << "lights up under the pointer";
        modal::MoveTo(d.Handle(), 5, 100);
        EXPECT_EQ(d.CloseBtn->Font().GetColor(), ui::colors::Yellow);
    });
}

// Height of a message as the dialog's label lays it out (wrapped, whole lines).
int MessageHeight(const std::string& message)
{
    TMessageDialog d;
    ui::MemoryDc dc(nullptr);
    ui::Canvas c(dc.Get());
    c.Font() = d.MsgDlgMsg->Font();
    RECT r{0, 0, d.MsgDlgMsg->Width(), 0};
    c.DrawTextIn(message, r, DT_EXPANDTABS | DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
    return r.bottom;
}

// With the longest names the program takes, every notice of the section commands still
// fits its five lines, so its last sentence, the one that says what to do, shows.
TEST(NoticeDialog, NoticesWithLongNamesShowTheirLastSentence)
{
    const std::string wide(255, 'W');
    std::string words;
    while (words.size() < 250) words += "Woordenboek ";
    const TListProblem cannotWrite{TListFault::CannotWrite, "User\\2147483647.dat"};
    const TListProblem cannotRead{TListFault::CannotRead, "D\\Q\\2147483647.dat"};
    const TListProblem damaged{TListFault::Damaged, "User\\2147483647.dat"};
    const std::vector<std::string> three = {"2147483641.dat.del", "2147483642.dat.del", "2147483643.dat.del"};
    for (const std::string& name : {wide, words}) {
        const std::string sub = "<#2147483647>" + name;
        const std::string section = "<r>" + name;
        const std::string messages[] = {
            CopyFailedMessage(name, cannotWrite), CopyFailedMessage(name, cannotRead),
            FileFailedMessage(sub, cannotWrite),  FileFailedMessage(sub, cannotRead),
            FileFailedMessage(sub, damaged),      RemoveFailedMessage(),
            DeleteFailedMessage(section),         DeleteFailedMessage(sub, {three[0]}),
            DeleteFailedMessage(section, three),  LeftAsideMessage(sub, {three[0]}),
            LeftAsideMessage(section, three),     DeleteSectionRefusal(section),
            SectionsReadInPartMessage(),          NoListMessage("<#x>" + name),
        };
        for (const std::string& message : messages) EXPECT_LE(MessageHeight(message), 70) << message;
    }
    // Measured so, the names themselves would not fit.
    EXPECT_GT(MessageHeight(QuotedName("<r>" + wide)), 70);
}

TEST(NewDialog, EveryWayToAnswer)
{
    Answer a = AskName("", false, [](TNewDialog& d) {
        EXPECT_EQ(d.Caption(), "Nieuwe rubriek");
        EXPECT_EQ(d.NewDlgMsg->Text(), "Naam van de nieuwe rubriek:");
        EXPECT_EQ(GetFocus(), d.NewDlgEdit->Handle()) << "the edit line has the focus";
        EXPECT_FALSE(d.CheckBox->Visible());
        EXPECT_FALSE(d.CheckBoxLbl->Visible());
        modal::Type("citaten");
        Press(VK_RETURN, VK_SHIFT);
        EXPECT_EQ(d.GetModalResult(), ui::mrNone) << "Shift+Enter does nothing";
        Press(VK_ESCAPE, VK_CONTROL);
        EXPECT_EQ(d.GetModalResult(), ui::mrNone) << "Ctrl+Escape does nothing";
        Press(VK_RETURN);
    });
    EXPECT_EQ(a.text, "citaten");

    a = AskName("", false, [](TNewDialog& d) {
        EXPECT_EQ(d.NewDlgEdit->Text(), "") << "the edit line starts empty every time";
        modal::Type("weg");
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(a.text, "") << "Escape gives no text";

    a = AskName("", false, [](TNewDialog& d) {
        modal::Type("liefde");
        POINT p = Middle(*d.OkBtn);
        modal::Click(d.Handle(), p.x, p.y);
    });
    EXPECT_EQ(a.text, "liefde");

    a = AskName("", false, [](TNewDialog& d) {
        modal::Type("liefde");
        POINT p = Middle(*d.CancelBtn);
        modal::Click(d.Handle(), p.x, p.y);
    });
    EXPECT_EQ(a.text, "");

    a = AskName("", false, [](TNewDialog& d) {
        modal::Type("liefde");
        modal::ClickScreen(modal::CloseBox(d.Handle()));
    });
    EXPECT_EQ(a.text, "") << "the close box counts as Stoppen";

    a = AskName("", false, [](TNewDialog&) { Press(VK_RETURN); });
    EXPECT_EQ(a.text, "") << "Enter with nothing typed: Klaar with an empty text";
}

TEST(NewDialog, TheCheckBoxStateComesOutOnlyAfterKlaar)
{
    // Without a label, nothing the user does reaches the state.
    Answer a = AskName("", true, [](TNewDialog& d) {
        Press(VK_TAB);
        Press(VK_SPACE);
        EXPECT_FALSE(d.CheckBox->Checked());
        Press(VK_RETURN);
    });
    EXPECT_TRUE(a.checked);

    const std::string label = "Citaten overnemen uit de meegeleverde lijst";
    a = AskName(label, true, [&](TNewDialog& d) {
        EXPECT_TRUE(d.CheckBox->Visible());
        EXPECT_TRUE(d.CheckBoxLbl->Visible());
        EXPECT_EQ(d.CheckBoxLbl->Text(), label);
        EXPECT_TRUE(d.CheckBox->Checked()) << "starts at the caller's state";
        modal::Type("wijsheid");
        Press(VK_TAB);
        EXPECT_EQ(GetFocus(), d.CheckBox->Handle());
        Press(VK_SPACE);
        EXPECT_FALSE(d.CheckBox->Checked());
        Press(VK_ESCAPE);
    });
    EXPECT_TRUE(a.checked) << "Stoppen leaves the state alone";
    EXPECT_EQ(a.text, "");

    a = AskName(label, true, [](TNewDialog& d) {
        modal::Type("wijsheid");
        // Clicking the label leaves the box as it is; clicking the box turns it.
        modal::Click(d.Handle(), d.CheckBoxLbl->Left() + 20, d.CheckBoxLbl->Top() + 7);
        EXPECT_TRUE(d.CheckBox->Checked());
        modal::Click(d.Handle(), d.CheckBox->Left() + 7, d.CheckBox->Top() + 8);
        EXPECT_FALSE(d.CheckBox->Checked());
        POINT p = Middle(*d.OkBtn);
        modal::Click(d.Handle(), p.x, p.y);
    });
    EXPECT_FALSE(a.checked);
    EXPECT_EQ(a.text, "wijsheid");
}

TEST(NewDialog, LooksAndHover)
{
    AskName("Overnemen", false, [](TNewDialog& d) {
        EXPECT_EQ(d.ClientWidth(), 312);
        EXPECT_EQ(d.ClientHeight(), 113);
        Surface s(312, 113);
        modal::Capture(d.Handle(), s);
        EXPECT_GT(modal::CountIn(s, kWhite, d.NewDlgMsg->BoundsRect()), 20) << "white prompt";
        EXPECT_GT(modal::CountIn(s, kWhite, d.CheckBoxLbl->BoundsRect()), 20) << "white check-box label";
        POINT p = Middle(*d.CancelBtn);
        modal::MoveTo(d.Handle(), p.x, p.y);
        EXPECT_EQ(d.CancelBtn->Font().GetColor(), ui::colors::White);
        modal::Capture(d.Handle(), s);
        EXPECT_GT(modal::CountIn(s, kWhite, d.CancelBtn->BoundsRect()), 10);
        modal::MoveTo(d.Handle(), 5, 100);
        EXPECT_EQ(d.CancelBtn->Font().GetColor(), ui::colors::Yellow);
        Press(VK_ESCAPE);
    });
}

}  // namespace
