// Top-level forms: size and border, scaling, modal runs, key preview.
#include "platform/Application.h"
#include "platform/Form.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

// Has no window of its own, so the tests send its mouse messages to the form and read its place
// from BoundsRect.
class Box : public GraphicControl {
public:
    using GraphicControl::GraphicControl;
};

// A windowed child that can hold the focus, standing in for an edit.
class Focusable : public WinControl {
public:
    // The window is created here in the constructor, so Handle can be used as soon as Make
    // returns. The tab stop is set both on the control and in the window style.
    explicit Focusable(WinControl* parent) : WinControl(parent)
    {
        SetTabStop(true);
        CreateSpec creation;
        creation.style = WS_TABSTOP;
        CreateHandle(creation);
    }
};

TEST(Form, ClientSizeIsExactForEveryBorder)
{
    struct Case {
        Border border;
        bool caption;
    };
    for (Case c : {Case{Border::Single, true}, Case{Border::Dialog, true}, Case{Border::None, false}}) {
        Form f;
        // The border is chosen before the size, because the frame around a given client area
        // depends on it.
        f.SetBorder(c.border, false);
        f.SetClientSize(657, 497);
        RECT rc;
        // A client rectangle starts at 0, 0, so right and bottom are its width and height.
        GetClientRect(f.Handle(), &rc);
        EXPECT_EQ(rc.right, 657);
        EXPECT_EQ(rc.bottom, 497);
        EXPECT_EQ(f.ClientWidth(), 657);
        LONG style = GetWindowLongW(f.Handle(), GWL_STYLE);
        // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Testing for a nonzero result
        // would take a plain border for a caption, so the whole mask is compared.
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, c.caption) << static_cast<int>(c.border);
        EXPECT_FALSE(style & WS_THICKFRAME) << "not resizable";
        EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    }
    // A form whose border was not touched has the minimize box.
    Form single;
    EXPECT_TRUE(GetWindowLongW(single.Handle(), GWL_STYLE) & WS_MINIMIZEBOX);
}

TEST(Form, CenteredOnTheScreen)
{
    Form f;
    f.SetClientSize(300, 200);
    f.CenterOnScreen();
    // The outer size counts here, frame and caption included, not the 300 by 200 of the client
    // area. An outer width of 306 on a screen 1024 wide would give x = 359.
    SIZE s = f.OuterSize();
    POINT p = f.Position();
    EXPECT_EQ(p.x, (GetSystemMetrics(SM_CXSCREEN) - s.cx) / 2);
    EXPECT_EQ(p.y, (GetSystemMetrics(SM_CYSCREEN) - s.cy) / 2);
}

TEST(Form, ScaleByScalesPlacesSizesAndFonts)
{
    Form f;
    f.SetClientSize(657, 497);
    f.Font() = Font("Arial", 11, colors::White);
    auto* btn = f.Make<Box>();
    btn->SetBounds(10, 300, 150, 20);
    btn->Font() = Font("Arial", 11, colors::Yellow);  // its own font
    auto* lbl = f.Make<Box>();
    lbl->SetBounds(243, 284, 35, 14);  // takes the form's font
    auto* edit = f.Make<Focusable>();
    edit->SetBounds(285, 284, 40, 15);

    f.ScaleBy(600, 480);
    // The factor is 1.25 and MulDiv rounds to nearest: 657 becomes 821 (from 821.25) and 497
    // becomes 621.
    EXPECT_EQ(f.ClientWidth(), MulDiv(657, 600, 480));
    EXPECT_EQ(f.ClientHeight(), MulDiv(497, 600, 480));
    // Left 10 becomes 12.5, rounded to 13, and right 160 becomes 200, so the width is 187. Scaling
    // the width of 150 by itself would give 188, and neighbours that share an edge could drift
    // apart.
    RECT expectBtn{13, 375, 13 + (200 - 13), 375 + (400 - 375)};  // right and bottom scale as edges
    RECT gotBtn = btn->BoundsRect();
    EXPECT_TRUE(EqualRect(&expectBtn, &gotBtn));
    // 11 pixels are 8 points, scaled to 10 points: 13 pixels.
    EXPECT_EQ(btn->Font().Height(), 13);
    EXPECT_EQ(btn->Font().GetColor(), colors::Yellow);
    EXPECT_EQ(f.Font().Height(), 13);
    // This control never set a font, so it has to show the form's scaled one; scaling it a second
    // time would give more than 13.
    EXPECT_EQ(lbl->Font().Height(), 13) << "follows the form's font";
    // 243 * 1.25 is 303.75, rounded to 304.
    EXPECT_EQ(lbl->Left(), 304);
    RECT wr;
    GetWindowRect(edit->Handle(), &wr);
    // Given two points, the call converts both corners of the rectangle from screen to client
    // coordinates of the form. This checks the real window, not just the bounds the control
    // remembers.
    MapWindowPoints(nullptr, f.Handle(), reinterpret_cast<POINT*>(&wr), 2);
    EXPECT_EQ(wr.left, 356);
    EXPECT_EQ(wr.top, 355);
    // Edges again: 285 becomes 356 and 325 becomes 406, which leaves 50.
    EXPECT_EQ(wr.right - wr.left, 50);
}

// The height goes from pixels to whole points at 96 DPI, is scaled and rounded there, and then
// goes back to pixels. For 14 by 768/480: 10.5 points round to 11, times 1.6 is 17.6, rounded to
// 18 points, which is 24 pixels. Scaling the pixels directly would give 22.
TEST(Form, FontsScaleByWholePoints)
{
    const struct {
        int height, m, d, scaled;
    } cases[] = {
        {11, 600, 480, 13}, {11, 768, 480, 17}, {11, 800, 640, 13}, {11, 1024, 640, 17},
        {11, 1, 1, 11},     {13, 600, 480, 17}, {14, 768, 480, 24}, {8, 768, 480, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledFontHeight(c.height, c.m, c.d), c.scaled) << c.height << " by " << c.m << "/" << c.d;
}

// A move to a monitor of another scale: the window takes the rectangle the system
// suggests, and its layout is scaled from the DPI it had to the new one.
TEST(Form, DpiChangeTakesTheSuggestedRectangleAndScalesTheLayout)
{
    Form f;
    f.SetClientSize(312, 113);
    f.Font() = Font("Arial", 11, colors::White);
    auto* btn = f.Make<Box>();
    btn->SetBounds(75, 90, 110, 20);
    int changes = 0;
    f.OnDpiChanged = [&](Control&) { ++changes; };
    ASSERT_EQ(f.LayoutDpi(), 96);

    RECT suggested{100, 120, 100 + 500, 120 + 220};
    // The message carries the new DPI in both words of wParam and a pointer to the rectangle in
    // lParam. It is sent, not posted, so the local rectangle is still alive while the form reads
    // it.
    SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT w;
    GetWindowRect(f.Handle(), &w);
    EXPECT_TRUE(EqualRect(&w, &suggested)) << w.left << "," << w.top << "-" << w.right << "," << w.bottom;
    EXPECT_EQ(f.LayoutDpi(), 144);
    EXPECT_EQ(changes, 1);
    // Edges are rounded here too: left 112.5 becomes 113 and right 277.5 becomes 278, hence the
    // width of 165.
    RECT expect{113, 135, 113 + 165, 135 + 30};  // 75, 90, 110 x 20 times 1.5
    RECT got = btn->BoundsRect();
    EXPECT_TRUE(EqualRect(&expect, &got)) << got.left << "," << got.top << "-" << got.right << "," << got.bottom;
    EXPECT_EQ(f.Font().Height(), 16);  // 8 points at 144 DPI

    // Back at 100 %: the layout it started from; the same DPI again changes nothing.
    f.ScaleToDpi(96);
    // The rounding on the way up does not stick: 113 * 96 / 144 is 75.3 and 278 * 96 / 144 is
    // 185.3, which round to the starting edges 75 and 185.
    got = btn->BoundsRect();
    RECT start{75, 90, 185, 110};
    EXPECT_TRUE(EqualRect(&start, &got)) << got.left << "," << got.top << "-" << got.right << "," << got.bottom;
    EXPECT_EQ(f.Font().Height(), 11);
    f.ScaleToDpi(96);
    // One change came from the message and one from the first ScaleToDpi(96); the repeated call
    // must not fire the event.
    EXPECT_EQ(changes, 2);
}

// Posts a left click at a point of the form; it arrives inside the modal loop.
void PostClick(Form& f, int x, int y)
{
    // Posting only queues the messages, so this has to be called before ShowModal, which then
    // blocks until a handler sets a result. The coordinates are relative to the form's client
    // area.
    PostMessageW(f.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PostMessageW(f.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(f.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

TEST(Form, ModalRunEndsWithTheResultThatWasSet)
{
    Form f;
    f.SetClientSize(312, 113);
    auto* ok = f.Make<Box>();
    ok->SetBounds(75, 90, 110, 20);
    // Setting the result is all a handler does to end the run; ShowModal returns that value.
    ok->OnClick = [&f](Control&) { f.SetModalResult(mrOk); };
    auto* cancel = f.Make<Box>();
    cancel->SetBounds(190, 90, 110, 20);
    cancel->OnClick = [&f](Control&) { f.SetModalResult(mrCancel); };

    // The point 80, 95 lies inside the first box (75 to 185 across, 90 to 110 down); 200, 95 below
    // lies inside the second.
    PostClick(f, 80, 95);
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_FALSE(IsWindowVisible(f.Handle())) << "hidden after the run";
    PostClick(f, 200, 95);
    // The same form runs a second time, so the mrOk left from the first run must neither end this
    // one early nor be returned again.
    EXPECT_EQ(f.ShowModal(), mrCancel);
}

TEST(Form, CloseButtonEndsAModalRunWithCancel)
{
    Form f;
    bool asked = false;
    f.OnCloseQuery = [&](Form&, bool&) { asked = true; };
    // Default handling turns this system command into WM_CLOSE, the same path as a click on the
    // close box.
    PostMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_TRUE(IsWindow(f.Handle())) << "the form lives on until its owner deletes it";
    (void)asked;
}

TEST(Form, ModalRunDisablesTheOtherWindowsMeanwhile)
{
    Form owner;
    owner.Show();
    Form dialog;
    bool ownerEnabledInside = true;
    auto* probe = dialog.Make<Box>();
    probe->SetBounds(0, 0, 10, 10);
    // The owner is disabled only while the run lasts, so its state has to be read from inside a
    // click handler and checked afterwards. The flag starts as true, so a handler that never ran
    // would fail the test.
    probe->OnClick = [&](Control&) {
        ownerEnabledInside = IsWindowEnabled(owner.Handle()) != 0;
        dialog.SetModalResult(mrOk);
    };
    PostClick(dialog, 5, 5);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

// The windows activated while a modal run ends (a named callback: i686 wants stdcall).
std::vector<HWND>* g_activated = nullptr;

// A CBT hook hears of an activation before it happens, with the window in wParam. It passes the
// call on and returns that result, because a nonzero value of its own would block the activation.
// While g_activated is null nothing is recorded.
LRESULT CALLBACK NoteActivation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && g_activated) g_activated->push_back(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The end of a modal run hands the activation straight back to the window before it, not
// by way of the application's window that owns the dialog: the tests that drive the
// program wait for exactly that activation before their next key stroke.
TEST(Form, ModalRunGivesTheActivationStraightBack)
{
    ShowWindow(App().Handle(), SW_SHOWNOACTIVATE);  // as a running program shows it
    Form owner;
    owner.Show();
    SetActiveWindow(owner.Handle());
    ASSERT_EQ(GetActiveWindow(), owner.Handle());
    Form dialog;
    std::vector<HWND> activated;
    auto* probe = dialog.Make<Box>();
    probe->SetBounds(0, 0, 10, 10);
    // Recording starts only in the click that ends the run, so the dialog's own activation when it
    // was shown is not in the list.
    probe->OnClick = [&](Control&) {
        g_activated = &activated;
        dialog.SetModalResult(mrOk);
    };
    // The hook covers this thread only, and its procedure lies in this process, so no module
    // handle is needed.
    HHOOK hook = SetWindowsHookExW(WH_CBT, NoteActivation, nullptr, GetCurrentThreadId());
    PostClick(dialog, 5, 5);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    // The pointer refers to a local vector, so it is cleared before that vector goes out of scope.
    g_activated = nullptr;
    UnhookWindowsHookEx(hook);
    // Exactly one entry is allowed: a detour by the application's window would put a second handle
    // in the list, even if the owner ended up active.
    EXPECT_EQ(activated, std::vector<HWND>{owner.Handle()});
    EXPECT_EQ(GetActiveWindow(), owner.Handle());
    EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
    // The application's window is shared by the tests in this process, so it is hidden again.
    ShowWindow(App().Handle(), SW_HIDE);
}

TEST(Form, NonModalCloseAsksAndHides)
{
    Form f;
    f.Show();
    bool allow = false;
    // The handler captures allow by reference, so changing the variable later changes the answer
    // to the next WM_CLOSE.
    f.OnCloseQuery = [&](Form&, bool& canClose) { canClose = allow; };
    SendMessageW(f.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(f.Visible());
    allow = true;
    SendMessageW(f.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(f.Visible());
    // An allowed close hides the window; the form object stays usable.
    EXPECT_FALSE(IsWindowVisible(f.Handle()));
}

TEST(Form, KeyPreviewLetsTheFormSeeKeysFirst)
{
    Form f;
    auto* field = f.Make<Focusable>();
    field->SetBounds(0, 0, 50, 20);
    std::vector<std::string> order;
    // The key comes by reference: setting it to 0 uses it up, and the field's handler is then not
    // called.
    f.OnKeyUp = [&](Control&, WORD& key, ShiftState) {
        order.push_back("form " + std::to_string(key));
        if (key == VK_ESCAPE) key = 0;  // taken by the form
    };
    field->OnKeyUp = [&](Control&, WORD& key, ShiftState) { order.push_back("field " + std::to_string(key)); };

    // The message goes straight to the field's window procedure, without a message loop, so the
    // preview has to work there as well.
    SendMessageW(field->Handle(), WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(order, std::vector<std::string>{"field 13"}) << "no preview: only the field";
    order.clear();
    f.SetKeyPreview(true);
    SendMessageW(field->Handle(), WM_KEYUP, VK_RETURN, 0);
    SendMessageW(field->Handle(), WM_KEYUP, VK_ESCAPE, 0);
    // There is no "field 27", since the form took Escape; Return (13) reached both, the form
    // first.
    std::vector<std::string> expected{"form 13", "field 13", "form 27"};
    EXPECT_EQ(order, expected);
}

TEST(Form, TabMovesThroughTheTabOrder)
{
    Form f;
    f.Show();
    // The controls are created in another order than their tab order, so following the order of
    // creation would fail the test.
    auto* second = f.Make<Focusable>();
    auto* first = f.Make<Focusable>();
    auto* third = f.Make<Focusable>();
    first->SetTabOrder(0);
    second->SetTabOrder(1);
    third->SetTabOrder(2);
    std::vector<std::string> exits;
    first->OnExit = [&](Control&) { exits.push_back("first"); };
    first->SetFocus();
    EXPECT_EQ(f.ActiveControl(), first);
    SendMessageW(first->Handle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(second->Focused());
    // Moving the focus by Tab runs the exit event of the control that loses it, once.
    EXPECT_EQ(exits, std::vector<std::string>{"first"});
    f.SelectNext(third, true);
    EXPECT_TRUE(first->Focused()) << "wraps around";
}

}  // namespace

namespace {

TEST(Form, DestroyedActiveControlIsForgotten)
{
    Form f;
    f.Show();
    auto* a = f.Make<Focusable>();
    auto* b = f.Make<Focusable>();
    a->SetFocus();
    EXPECT_EQ(f.ActiveControl(), a);
    // A child may be deleted directly. The form has to drop both its list entry and its active
    // control, or it would later use a dead pointer.
    delete a;
    EXPECT_EQ(f.ActiveControl(), nullptr);
    // Activation must not touch the destroyed control.
    SendMessageW(f.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    // With no active control left, activation picks the remaining one that can take the focus.
    EXPECT_EQ(f.ActiveControl(), b);
}

TEST(Form, HintsBecomeToolsOfTheFormsTooltip)
{
    Form f;
    f.SetShowHint(true);
    auto* withHint = f.Make<Box>();
    withHint->SetBounds(10, 10, 50, 20);
    withHint->SetHint("Quote afdrukken");
    auto* without = f.Make<Box>();
    without->SetBounds(10, 40, 50, 20);
    // Asks the tooltip window itself each time, so the counts show what is registered there and
    // not what the form believes.
    auto count = [&] { return SendMessageW(f.HintWindow(), TTM_GETTOOLCOUNT, 0, 0); };
    EXPECT_EQ(count(), 1);
    withHint->Hide();
    EXPECT_EQ(count(), 0);
    withHint->Show();
    // The control is visible again at this point, so only the switched-off hint can bring the
    // count to zero.
    withHint->SetShowHint(false);
    EXPECT_EQ(count(), 0);
    withHint->SetShowHint(true);
    withHint->SetBounds(20, 10, 50, 20);
    TOOLINFOW ti{};
    // The V2 size leaves out the last member of the structure, which older common controls do not
    // accept.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = f.Handle();
    // A tool is found by window and id together, and the id is the address of the control as a
    // Control. The cast comes first because a base part need not share the address of the whole
    // object.
    ti.uId = reinterpret_cast<UINT_PTR>(static_cast<Control*>(withHint));
    ASSERT_TRUE(SendMessageW(f.HintWindow(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(ti.rect.left, 20) << "the tool follows the control";
}

TEST(Application, MinimizeAndRestoreRunTheirEvents)
{
    Form main;
    App().SetMainForm(&main);
    App().SetTitle("Parvel");
    main.Show();
    std::vector<std::string> events;
    App().OnMinimize = [&] { events.push_back("minimize"); };
    App().OnRestore = [&] { events.push_back("restore"); };
    wchar_t title[32] = {};
    GetWindowTextW(App().Handle(), title, 32);
    EXPECT_STREQ(title, L"Parvel") << "the task-bar text";
    // Minimizing is asked of the main form but recorded by the application, and restoring is then
    // asked of the application's window.
    SendMessageW(main.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(App().Minimized());
    SendMessageW(App().Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(App().Minimized());
    EXPECT_TRUE(IsWindowVisible(main.Handle()));
    std::vector<std::string> expected{"minimize", "restore"};
    EXPECT_EQ(events, expected);
    // The handlers capture a local vector and the main form is a local too, while App() outlives
    // this test, so each reference to them is taken back.
    App().OnMinimize = nullptr;
    App().OnRestore = nullptr;
    App().SetMainForm(nullptr);
}

}  // namespace
