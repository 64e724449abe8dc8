// The widgets and the typed views over the standard controls, in a form on the test display.
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/Outline.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"
#include "sections/display/SectionOutline.h"
#include "tests/support/win/ModalInput.h"
#include "tests/support/win/Pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

// What the form's client area shows, painted into a screen-compatible bitmap.
class Snapshot {
public:
    // screen_ is declared before mem_, so it exists when the memory DC is made from it. The form
    // paints straight into that DC, so other windows in front of it do not affect the pixels.
    explicit Snapshot(Form& f) : screen_(nullptr), mem_(screen_.Get())
    {
        // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap of one
        // pixel, and a bitmap compatible with that would lose the colours.
        bm_.reset(CreateCompatibleBitmap(screen_.Get(), f.ClientWidth(), f.ClientHeight()));
        old_ = SelectObject(mem_.Get(), bm_.get());
        RECT all = f.ClientRect();
        f.PaintClient(mem_.Get(), all);
    }
    ~Snapshot() { SelectObject(mem_.Get(), old_); }
    COLORREF At(int x, int y) const { return GetPixel(mem_.Get(), x, y); }
    int Count(COLORREF c, RECT r) const { return CountPixels(mem_.Get(), c, r); }

private:
    WindowDc screen_;
    MemoryDc mem_;
    GdiPtr<HBITMAP> bm_;
    HGDIOBJ old_ = nullptr;
};

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);

// Base of the tests below: a shown form of 400 by 300 on red, so that a red pixel in a snapshot is
// bare background. A form without a window fails SetUp, and the test body is then skipped.
struct Controls : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NE(form.Handle(), nullptr) << "no display";
        form.SetClientSize(400, 300);
        form.SetColor(colors::Red);
        form.Show();
    }
    Form form;
};

TEST_F(Controls, GaugeIsAProgressDisplay)
{
    auto* gauge = form.Make<Gauge>();
    gauge->SetBounds(10, 10, 136, 6);
    gauge->Hide();
    IProgress& progress = *gauge;
    progress.SetProgress(0);
    progress.Show();
    EXPECT_TRUE(gauge->Visible());
    struct Case {
        int set;
        int shown;
        int blackColumns;
    };
    // The bar is 136 pixels wide: 50 percent blackens 68, and 1 percent is 1.36 and rounds down to
    // 1. Values outside 0 to 100 are clamped, so 150 shows as 100 and -5 as 0.
    for (Case c : {Case{50, 50, 68}, Case{150, 100, 136}, Case{-5, 0, 0}, Case{1, 1, 1}}) {
        progress.SetProgress(c.set);
        progress.ProcessMessages();
        EXPECT_EQ(gauge->Progress(), c.shown);
        // A change within a frame of the last drawing is drawn when that frame is over.
        for (int i = 0; gauge->DrawingOwed() && i < 500; ++i) {
            // Wakes on a message or after 10 ms; with at most 500 rounds, a drawing that never
            // comes ends the wait within about five seconds and fails the check below.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            progress.ProcessMessages();
        }
        EXPECT_FALSE(gauge->DrawingOwed()) << c.set;
        Snapshot s(form);
        EXPECT_EQ(s.Count(kBlack, RECT{10, 10, 146, 11}), c.blackColumns) << c.set;
        EXPECT_EQ(s.Count(kWhite, RECT{10, 10, 146, 11}), 136 - c.blackColumns) << c.set;
    }
    progress.Hide();
    EXPECT_EQ(Snapshot(form).At(12, 12), kRed);
}

TEST_F(Controls, LabelDrawsOnlyItsTextWhenTransparent)
{
    auto* lbl = form.Make<Label>();
    lbl->SetBounds(10, 10, 131, 14);
    lbl->Font() = Font("Arial", 11, colors::Black);
    lbl->SetText("Rubrieken");
    {
        Snapshot s(form);
        int ink = s.Count(kBlack, RECT{10, 10, 141, 24});
        EXPECT_GT(ink, 20);
        EXPECT_EQ(s.At(10, 10), kRed) << "the background shows through";
    }
    // Right aligned: the ink moves to the right end of the label.
    lbl->SetAlignment(TextAlign::Right);
    Snapshot s(form);
    EXPECT_EQ(s.Count(kBlack, RECT{10, 10, 70, 24}), 0);
    EXPECT_GT(s.Count(kBlack, RECT{100, 10, 141, 24}), 0);
}

TEST_F(Controls, AutoSizedLabelTakesTheSizeOfItsText)
{
    auto* lbl = form.Make<Label>();
    lbl->SetBounds(331, 284, 21, 14);
    lbl->SetAutoSize(true);
    lbl->SetText("van ");
    int narrow = lbl->Width();
    lbl->SetText("van 357");
    EXPECT_GT(lbl->Width(), narrow);
    EXPECT_EQ(lbl->Left(), 331);
    MemoryDc dc(nullptr);
    Canvas c(dc.Get());
    c.Font() = lbl->Font();
    EXPECT_EQ(lbl->Width(), c.TextWidth("van 357"));
}

TEST_F(Controls, ClipboardRoundTripKeepsWindows1252Text)
{
    // Byte EB has the same number in Unicode but 80, the euro sign, is U+20AC there, so the pair
    // tells a real conversion from plain widening. The space after \x80 also ends the escape,
    // which would otherwise take in the 5.
    const std::string text = "Quote kopi\xEBren \x80 5";
    ASSERT_TRUE(Clipboard::SetText(text, form.Handle()));
    EXPECT_TRUE(Clipboard::HasText());
    EXPECT_EQ(Clipboard::GetText(), text);
}

TEST_F(Controls, MemoCopiesItsWholeTextAndOffersOnlyItsOwnMenu)
{
    auto* memo = form.Make<Memo>();
    memo->SetBounds(10, 10, 208, 100);
    memo->SetReadOnly(true);
    memo->SetLines({"Wie niet waagt, die niet wint.", "", "Spreekwoord"});
    EXPECT_EQ(memo->Lines().size(), 3u);
    // Other text goes on the clipboard first, so that a copy that does nothing cannot pass on what
    // was left there.
    Clipboard::SetText("iets anders", form.Handle());
    memo->SelectAll();
    memo->CopyToClipboard();
    EXPECT_EQ(Clipboard::GetText(), "Wie niet waagt, die niet wint.\r\n\r\nSpreekwoord");
    EXPECT_EQ(memo->SelLength(), static_cast<int>(memo->Text().size()));

    PopupMenu menu;
    menu.Add("");
    int shownItems = -1;
    // The menu runs its own message loop inside the WM_CONTEXTMENU call below. The cancel message
    // is posted so that this loop handles it once the menu is up; without it SendMessageW would
    // not return until someone closed the menu.
    menu.OnPopup = [&](HMENU m) {
        shownItems = GetMenuItemCount(m);
        PostMessageW(form.Handle(), WM_CANCELMODE, 0, 0);  // closes the menu again
    };
    memo->SetPopupMenu(&menu);
    SendMessageW(memo->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(memo->Handle()), MAKELPARAM(50, 50));
    EXPECT_EQ(shownItems, 1) << "our one empty item instead of the edit control's menu";
}

TEST_F(Controls, EditKeepsItsLimitAndReportsChanges)
{
    auto* edit = form.Make<Edit>();
    edit->SetBounds(10, 10, 138, 22);
    edit->SetMaxLength(5);
    int changes = 0;
    edit->OnChange = [&](Control&) { ++changes; };
    edit->SetFocus();
    // Seven characters go straight to the edit control; the limit of 5 refuses 6 and 7, and these
    // report no change.
    for (char ch : std::string("1234567")) SendMessageW(edit->Handle(), WM_CHAR, static_cast<WPARAM>(ch), 0);
    EXPECT_EQ(edit->Text(), "12345");
    EXPECT_EQ(changes, 5);
    SendMessageW(edit->Handle(), WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(edit->Text(), "12345") << "Enter is for the key handlers";
    edit->SetText("G\xE9za");
    EXPECT_EQ(edit->Text(), "G\xE9za");
}

TEST_F(Controls, ComboBoxEditPartReportsKeysToTheComboBox)
{
    form.SetKeyPreview(true);
    auto* list = form.Make<ComboBox>(true);
    list->SetBounds(10, 10, 123, 22);
    ASSERT_NE(list->EditHandle(), nullptr);
    for (const char* s : {"Vondel", "Goethe", "Multatuli"}) list->Items().Add(s);
    EXPECT_EQ(list->Items().Count(), 3);
    EXPECT_EQ(list->Items()[0], "Goethe") << "sorted";
    EXPECT_EQ(list->Items().IndexOf("multatuli"), 1);

    std::vector<std::string> order;
    // With key preview the form sees the key first. The key goes to the inner edit window, yet the
    // sender the handler gets must be the combo box; 'G' is 71.
    form.OnKeyUp = [&](Control&, WORD& key, ShiftState) { order.push_back("form " + std::to_string(key)); };
    list->OnKeyUp = [&](Control& s, WORD& key, ShiftState) {
        order.push_back(std::string(&s == list ? "list " : "other ") + std::to_string(key));
    };
    SendMessageW(list->EditHandle(), WM_KEYUP, 'G', 0);
    std::vector<std::string> expected{"form 71", "list 71"};
    EXPECT_EQ(order, expected);

    int changes = 0;
    list->OnChange = [&](Control&) { ++changes; };
    list->SetItemIndex(2);
    // Selecting by program sends no notification, so the one Windows sends when a user picks an
    // item is imitated. The count of 1 also shows that SetItemIndex itself does not call OnChange.
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list->Handle()));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->Text(), "Vondel") << "the picked item is the text when OnChange runs";
    list->Items().Clear();
    list->SetText("");
    EXPECT_EQ(list->Items().Count(), 0);
    EXPECT_EQ(list->Text(), "");
}

// A list put in at once holds what adding its items one by one gives, in the same order,
// sorted or not: accents, case, punctuation, digits and values that differ only in case.
TEST_F(Controls, ComboBoxTakesAWholeListAsItsOwnAddsWould)
{
    // Many neighbours differ only in case, accent or ligature. A list sorted by another rule than
    // the box's own inserts would put such a pair the other way round.
    const std::vector<std::string> values{
        "Zola",       "émile",      "Eckhart",     "Émile",     "de Gaulle", "De Gaulle", "d'Alembert",
        "D'Alembert", "'t Hooft",   "Aäron",       "Aaron",     "aaron",     "Ørsted",    "Œdipus",
        "Oedipus",    "10 geboden", "2 kronieken", "-streepje", "«Anoniem»", "IJsbrand",  "Ijsbrand",
        "Straße",     "Strasse",    "Mañana",      "Manana",    "Å",         "a",         "A",
        "ÿ",          "Ÿ",          "co-op",       "coop",      "Co op",     "Ähnlich",   "Ahnlich"};
    for (bool sorted : {true, false}) {
        auto* oneByOne = form.Make<ComboBox>(sorted);
        auto* atOnce = form.Make<ComboBox>(sorted);
        oneByOne->SetBounds(10, 10, 123, 22);
        atOnce->SetBounds(10, 40, 123, 22);
        for (const std::string& v : values) oneByOne->Items().Add(v);
        atOnce->Items().Add("stays not");
        atOnce->Items().Assign(values);
        ASSERT_EQ(atOnce->Items().Count(), oneByOne->Items().Count()) << "sorted " << sorted;
        std::vector<std::string> expected, got;
        for (int i = 0; i < oneByOne->Items().Count(); ++i) {
            expected.push_back(oneByOne->Items()[i]);
            got.push_back(atOnce->Items()[i]);
        }
        EXPECT_EQ(got, expected) << "sorted " << sorted;
        if (sorted)
            EXPECT_NE(expected, values) << "the values must come in out of order for the sorted box";
        else
            EXPECT_EQ(expected, values);
    }
}

// Real key strokes through the input queue, so that the held modifiers are known.
void Type(std::initializer_list<std::pair<WORD, bool>> strokes) { modal::Keys(strokes); }

TEST_F(Controls, ComboBoxKeepsItsLaidOutHeightThroughFontChanges)
{
    // A new font makes the box take the font's height; the laid-out height is given again.
    auto* list = form.Make<ComboBox>();
    list->SetBounds(10, 10, 123, 28);
    // Size of the box itself without its list, read from the window because the control may take
    // another height than it was given.
    auto closed = [&] {
        RECT r;
        GetWindowRect(list->Handle(), &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    const SIZE laidOut = closed();
    for (int size : {20, 9, 11}) {
        list->SetFont(Font("Arial", size, colors::Black));
        EXPECT_EQ(closed().cy, laidOut.cy) << size;
        EXPECT_EQ(closed().cx, 123) << size;
    }
}

// A box made at its place is laid out as one made elsewhere and then moved there: the same
// place and closed size, field height, item height and list.
TEST_F(Controls, ComboBoxMadeAtItsPlaceIsLaidOutAsOneMovedThere)
{
    // Everything compared, in the form's client coordinates where it is a place: window is the
    // closed box, dropped the box with its list open, field the height of the edit part and item
    // that of a row in the list.
    struct Look {
        RECT window, dropped;
        LRESULT field, item;
    };
    auto look = [&](ComboBox* c) {
        Look l{};
        GetWindowRect(c->Handle(), &l.window);
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&l.window), 2);
        SendMessageW(c->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&l.dropped));
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&l.dropped), 2);
        l.field = SendMessageW(c->Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        l.item = SendMessageW(c->Handle(), CB_GETITEMHEIGHT, 0, 0);
        return l;
    };
    // Heights of 22, 28 and 35 and widths of 123, 154 and 197, so a match cannot rest on one
    // default size.
    for (RECT r : {RECT{10, 10, 133, 32}, RECT{40, 60, 194, 88}, RECT{7, 120, 204, 155}}) {
        auto* made = form.Make<ComboBox>(false, &r);
        auto* moved = form.Make<ComboBox>(false);
        moved->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        const RECT bounds = made->BoundsRect();
        EXPECT_TRUE(EqualRect(&bounds, &r));
        const Look a = look(made), b = look(moved);
        EXPECT_TRUE(EqualRect(&a.window, &b.window)) << r.top << ": made at " << a.window.left << "," << a.window.top
                                                     << " " << a.window.right << "," << a.window.bottom;
        EXPECT_TRUE(EqualRect(&a.dropped, &b.dropped)) << r.top;
        EXPECT_EQ(a.field, b.field) << r.top;
        EXPECT_EQ(a.item, b.item) << r.top;
        delete made;
        delete moved;
    }
}

TEST_F(Controls, KeyUpCarriesTheModifiersHeldAtThatMoment)
{
    auto* list = form.Make<ComboBox>();
    list->SetBounds(10, 10, 123, 22);
    std::vector<std::pair<WORD, ShiftState>> ups;
    list->OnKeyUp = [&](Control&, WORD& key, ShiftState shift) {
        if (key != VK_MENU && key != VK_SHIFT) ups.push_back({key, shift & (ssAlt | ssShift | ssCtrl)});
    };
    // Injected keys go to the foreground window, so without this they could land in another
    // program's window.
    ASSERT_TRUE(modal::In().Front(form.Handle()));
    list->SetFocus();
    ASSERT_EQ(GetFocus(), list->EditHandle());
    // In each pair false presses and true releases. Alt is still down when G comes up, so that
    // release carries ssAlt; the next G comes alone and carries nothing.
    Type({{VK_MENU, false}, {'G', false}, {'G', true}, {VK_MENU, true}});
    Type({{'G', false}, {'G', true}});
    Type({{VK_SHIFT, false}, {VK_RETURN, false}, {VK_RETURN, true}, {VK_SHIFT, true}});
    std::vector<std::pair<WORD, ShiftState>> expected{{'G', ssAlt}, {'G', 0}, {VK_RETURN, ssShift}};
    EXPECT_EQ(ups, expected);
    EXPECT_EQ(list->Text(), "g") << "only the plain G typed a letter";
}

TEST_F(Controls, TabVisitsEditsListsAndTreeInTabOrder)
{
    auto* tree = form.Make<Outline>();
    tree->SetBounds(200, 10, 100, 100);
    tree->SetTabOrder(0);
    auto* edit = form.Make<Edit>();
    edit->SetBounds(10, 10, 100, 20);
    edit->SetTabOrder(1);
    auto* list = form.Make<ComboBox>();
    list->SetBounds(10, 40, 100, 22);
    list->SetTabOrder(2);
    auto* check = form.Make<CheckBox>();
    check->SetBounds(10, 70, 15, 17);
    check->SetTabOrder(3);
    check->Hide();  // hidden controls are passed over

    edit->SetFocus();
    SendMessageW(edit->Handle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), list->EditHandle());
    EXPECT_EQ(form.ActiveControl(), list);
    // The box passes the focus on from its edit part. The next in order, the check box, is hidden,
    // so the search wraps round to the tree at 0.
    SendMessageW(list->EditHandle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), tree->Handle());
    SendMessageW(tree->Handle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), edit->Handle());
}

TEST_F(Controls, SpinButtonFiresTheHalfThatIsPressed)
{
    auto* spin = form.Make<SpinButton>();
    spin->SetBounds(10, 10, 15, 22);
    std::vector<std::string> clicks;
    spin->OnUpClick = [&](Control&) { clicks.push_back("up"); };
    spin->OnDownClick = [&](Control&) { clicks.push_back("down"); };
    // The button is 22 high, so y 3 lies in the upper half and y 18 in the lower. Pressed gives 1
    // while the upper half is held and 0 after release.
    SendMessageW(spin->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 3));
    EXPECT_EQ(spin->Pressed(), 1);
    SendMessageW(spin->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(7, 3));
    EXPECT_EQ(spin->Pressed(), 0);
    SendMessageW(spin->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 18));
    SendMessageW(spin->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(7, 18));
    spin->SetEnabled(false);
    // Windows keeps real mouse input from a disabled window, but SendMessageW goes round that, so
    // the control itself has to ignore the press.
    SendMessageW(spin->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 3));
    SendMessageW(spin->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(7, 3));
    std::vector<std::string> expected{"up", "down"};
    EXPECT_EQ(clicks, expected);
}

TEST_F(Controls, ApplicationCursorOverridesTheControlsOwn)
{
    auto* area = form.Make<Label>();
    area->SetBounds(0, 0, 400, 300);
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    Screen().SetCursorHandle(cursors::AppStart, hand);
    area->SetCursor(cursors::AppStart);
    POINT p{200, 150};
    ClientToScreen(form.Handle(), &p);
    // WM_SETCURSOR carries no position, so the real pointer is put over the label for the form to
    // find the control under it.
    SetCursorPos(p.x, p.y);
    auto setCursor = [&] {
        SendMessageW(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(setCursor(), hand) << "the control's cursor from the screen's table";
    Screen().SetCursor(cursors::HourGlass);
    // The screen's cursor shows at once, without waiting for the next WM_SETCURSOR; the line after
    // checks that it also overrides the label's when that message comes. System cursors are
    // shared, so equal handles mean the same cursor.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_EQ(setCursor(), LoadCursorW(nullptr, IDC_WAIT));
    Screen().SetCursor(cursors::Default);
    EXPECT_EQ(setCursor(), hand);
}

// The outline tree over a section tree.
struct Tree : Controls {
    void SetUp() override
    {
        Controls::SetUp();
        outline = form.Make<TSectionOutline>();
        outline->SetBounds(9, 57, 147, 233);
        outline->SetItemHeight(13);
        // The first argument of Append is the level, 1 for the top, and an item hangs under the
        // last one a level higher: 3 and 4 belong to 2, and 5 to 4. The numbers behind the lines
        // count from 1 and are the item numbers used in the tests.
        TSectionTree& t = outline->Tree();
        t.Append(1, "<r>Vrij zoekresultaat");  // 1
        t.Append(1, "<r>Liefde");  // 2
        t.Append(2, "<#1>Trouw");  // 3
        t.Append(2, "<r>Ouders");  // 4
        t.Append(3, "<#2>Moeders");  // 5
        t.Append(1, "<r>Dood");  // 6
        outline->SetFocus();
    }
    // Sent straight to the window procedure, so no WM_CHAR follows from the key down; characters
    // go through Char.
    void Key(WPARAM vk) { SendMessageW(outline->Handle(), WM_KEYDOWN, vk, 0); }
    void Char(char ch) { SendMessageW(outline->Handle(), WM_CHAR, static_cast<WPARAM>(ch), 0); }
    TSectionOutline* outline = nullptr;
};

TEST_F(Tree, KeysExpandAndCollapseTheSelectedItem)
{
    EXPECT_EQ(outline->RowCount(), 3) << "all collapsed: the top-level items";
    outline->Tree().Select(2);
    Key(VK_RETURN);
    EXPECT_TRUE(outline->Tree().Expanded(2));
    // Items 1, 2 and 6 plus the children 3 and 4; 5 stays hidden because 4 is still collapsed.
    EXPECT_EQ(outline->RowCount(), 5);
    Key(VK_RETURN);
    EXPECT_FALSE(outline->Tree().Expanded(2));
    Char('+');
    EXPECT_EQ(outline->RowCount(), 5);
    Char('-');
    EXPECT_EQ(outline->RowCount(), 3);
    Char('*');
    EXPECT_EQ(outline->RowCount(), 6) << "everything below expanded";
    EXPECT_EQ(SendMessageW(outline->Handle(), LB_GETCURSEL, 0, 0), 1) << "the row of item 2 stays selected";
}

TEST_F(Tree, CollapsingAboveTheSelectionSelectsTheCollapsedItem)
{
    outline->Tree().ExpandAll(2);
    outline->Tree().Select(5);
    EXPECT_EQ(SendMessageW(outline->Handle(), LB_GETCURSEL, 0, 0), 4);
    // A double click on "Liefde" (row 2) toggles it.
    SendMessageW(outline->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 13 + 6));
    // y 19 falls in the row from 13 to 25, the second. Its collapse hides item 5, and the
    // selection cannot stay on a hidden row, so it moves up to item 2, which the list box counts
    // as row 1.
    EXPECT_FALSE(outline->Tree().Expanded(2));
    EXPECT_EQ(outline->SelectedItem(), 2);
    EXPECT_EQ(SendMessageW(outline->Handle(), LB_GETCURSEL, 0, 0), 1);
}

TEST_F(Tree, ClicksSelectAndRowsAreDrawnByTheHandler)
{
    std::vector<int> drawn;
    // Three ways to name the item must agree: the place of the rectangle, the outline's row
    // counted from 0 and the tree's row counted from 1, hence row + 1.
    outline->OnDrawItem = [&](Outline& o, int row, const RECT& r, bool) {
        int item = o.ItemAtPos(r.left, (r.top + r.bottom) / 2);
        drawn.push_back(item);
        EXPECT_EQ(r.bottom - r.top, 13);
        EXPECT_EQ(item, o.ItemAtRow(row));
        EXPECT_EQ(item, outline->Tree().ItemAtRow(row + 1));
        o.Canvas().Brush().SetColor(colors::Navy);
        o.Canvas().FillRect(r);
    };
    int mouseUps = 0;
    outline->OnMouseUp = [&](Control&, MouseButton, ShiftState, int, int) { ++mouseUps; };
    // y 2 * 13 + 3 = 29 lies in the third row, which is item 6 while everything is collapsed.
    SendMessageW(outline->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 2 * 13 + 3));
    SendMessageW(outline->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 2 * 13 + 3));
    EXPECT_EQ(outline->SelectedItem(), 6);
    EXPECT_EQ(mouseUps, 1);
    outline->Repaint();
    EXPECT_FALSE(drawn.empty());
    // How often a row is drawn is not fixed, so only the items are checked: just those of the top
    // level can show.
    for (int item : drawn) EXPECT_TRUE(item == 1 || item == 2 || item == 6) << item;
    EXPECT_EQ(outline->ItemAtPos(20, 3 * 13 + 3), 0) << "below the last row";
}

}  // namespace
