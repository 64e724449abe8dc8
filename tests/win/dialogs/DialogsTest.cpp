// The yes/no and input dialogs in process: every way to answer them with real key strokes
// and clicks while their modal run waits, the hover colour of their buttons, the message
// lines and the ampersand as the screen shows them, and that each call leaves no window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/Bk.h"
#include "controls/MMBtns.h"
#include "dialogs/MsgDlg.h"
#include "dialogs/NewDlg.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"
#include "tests/win/dialogs/ModalInput.h"

namespace {

using modal::Press;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);

POINT Middle(const ui::Control& c)
{
    return POINT{(c.Left() + c.Width() / 2), c.Top() + 5};
}

// Asks with the given step running inside the modal loop; checks the window is gone after.
bool Ask(const std::string& message, std::function<void(TMessageDialog&)> step)
{
    HWND shown = nullptr;
    modal::WhenShown([&] {
        ASSERT_NE(MessageDialog, nullptr);
        shown = MessageDialog->Handle();
        SetForegroundWindow(shown);
        modal::Pump(3);
        step(*MessageDialog);
    });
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
    modal::WhenShown([&] {
        ASSERT_NE(NewDialog, nullptr);
        shown = NewDialog->Handle();
        SetForegroundWindow(shown);
        modal::Pump(3);
        step(*NewDialog);
    });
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

        Surface s(312, 113);
        modal::Capture(d.Handle(), s);
        EXPECT_EQ(s.At(0, 50), RGB(0, 0, 0)) << "framed by a black line";
        EXPECT_EQ(s.At(311, 50), RGB(0, 0, 0));
        // The tile repeats every 32 pixels, side by side and one under another.
        for (int x = 1; x < 30; x += 7)
            EXPECT_EQ(s.At(x, 84), s.At(x + 32 * 8, 84 + 0)) << x;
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
