// A small form with every kind of control of the Win32 layer, for looking at under Xvfb:
//   platform_demo.exe [seconds]   (closes itself after that many seconds, 30 by default)
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/Outline.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"
#include "sections/display/SectionOutline.h"

#include <cstdlib>

using namespace ui;

namespace {

// A hand-painted button: hot is the only state it adds. The mouse handlers flip it and invalidate,
// and the next Paint picks the fill colour from it.
class Swatch : public GraphicControl {
public:
    using GraphicControl::GraphicControl;
    void Paint() override
    {
        ui::Canvas& c = Canvas();  // keeps its tools from the last paint
        // The previous paint left this brush Clear, so it has to be made solid again or the second
        // paint would have no fill.
        c.Brush().SetStyle(BrushStyle::Solid);
        c.Brush().SetColor(hot ? colors::Teal : colors::Navy);
        c.Pen().SetColor(colors::Silver);
        // The shape fills only part of the bounds: at 150 by 20 it is drawn 142 wide and 14 high,
        // in whole-number division.
        c.RoundRect(0, 0, Width() * 95 / 100, Height() * 7 / 10, 2, 2);
        // With a clear brush the text is drawn over the fill without a background box of its own.
        c.Brush().SetStyle(BrushStyle::Clear);
        c.Font() = ui::Font("Arial", 11, colors::Yellow);
        c.TextAt(Width() / 20, 0, Text());
    }
    void MouseEnter() override
    {
        hot = true;
        // Changing hot paints nothing by itself; the invalidation is what brings the new colour to
        // the screen.
        Invalidate();
    }
    void MouseLeave() override
    {
        hot = false;
        Invalidate();
    }
    bool hot = false;
};

// Has the signature of a timer procedure, so SetTimer can call it directly and no window has to
// handle WM_TIMER.
void CALLBACK EndDemo(HWND, UINT, UINT_PTR, DWORD) { App().Terminate(0); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR cmd, int)
{
    // Both a null and an empty command line give 30; an argument of "5" gives a timer of 5000 ms
    // below.
    int seconds = cmd && *cmd ? _wtoi(cmd) : 30;
    App().SetTitle("Demo");
    Form form;
    form.SetCaption("Platform demo");
    form.SetClientSize(420, 260);
    form.SetColor(colors::Black);
    form.Font() = Font("Arial", 11, colors::White);
    form.SetShowHint(true);

    auto* lbl = form.Make<Label>();
    lbl->SetBounds(10, 8, 150, 14);
    lbl->SetText("Rubrieken");
    lbl->SetAlignment(TextAlign::Center);

    auto* tree = form.Make<TSectionOutline>();
    tree->SetBounds(10, 25, 150, 110);
    tree->SetColor(colors::Black);
    tree->SetBorder(false);
    TSectionTree& t = tree->Tree();
    // The first argument is the level: the two entries at level 2 belong under "Liefde", the entry
    // before them.
    t.Append(1, "Vrij zoekresultaat");
    t.Append(1, "Liefde");
    t.Append(2, "Trouw");
    t.Append(2, "Verlangen");
    t.Append(1, "Dood");
    t.Expand(2);
    t.Select(3);
    tree->OnDrawItem = [](Outline& o, int row, const RECT& r, bool selected) {
        DrawSectionRow(o, row, r, selected, 10);
    };

    auto* btn = form.Make<Swatch>();
    btn->SetBounds(10, 145, 150, 20);
    btn->SetText("(Sub)rubriek toevoegen");
    btn->SetHint("Nieuw (sub)rubriek toevoegen");

    auto* memo = form.Make<Memo>();
    memo->SetBounds(175, 10, 130, 120);
    memo->SetReadOnly(true);
    memo->SetColor(colors::Black);
    memo->Font() = Font("Arial", 11, colors::White, fsBold);
    memo->SetLines({"Wie niet waagt, die niet wint, en wie wel waagt verliest soms alles.", "", "Spreekwoord"});
    // The memo is handed the address of this local, so it has to stay in scope until Run has
    // returned.
    PopupMenu dum;
    dum.Add("");
    memo->SetPopupMenu(&dum);

    auto* edit = form.Make<Edit>();
    edit->SetBounds(320, 10, 90, 22);
    edit->SetText("liefde");
    // The form's font is white, so the edit and the combo box set black on their own fonts.
    edit->Font().SetColor(colors::Black);
    auto* combo = form.Make<ComboBox>(true);
    combo->SetBounds(320, 40, 70, 22);
    for (const char* s : {"Goethe", "Gezelle", "Gorter"}) combo->Items().Add(s);
    combo->SetText("Goethe");
    combo->Font().SetColor(colors::Black);
    auto* spin = form.Make<SpinButton>();
    // Leaves a gap of 5 after the combo box (320 + 70 = 390) and ends at 410, level with the right
    // edge of the edit above.
    spin->SetBounds(395, 40, 15, 22);
    auto* check = form.Make<CheckBox>();
    check->SetBounds(320, 72, 15, 17);
    check->SetChecked(true);
    auto* panel = form.Make<Panel>();
    panel->SetBounds(320, 95, 90, 17);
    panel->SetColor(colors::Yellow);
    panel->Font() = Font("Arial", 11, colors::Black);
    panel->SetBorder(BorderStyle::Single);
    panel->SetText("Rubriek: Liefde");

    auto* gauge = form.Make<Gauge>();
    gauge->SetBounds(175, 140, 136, 6);
    gauge->SetProgress(60);
    auto* status = form.Make<Label>();
    status->SetBounds(175, 150, 200, 14);
    status->SetText("Citaat 3 van 357");
    auto* off = form.Make<Label>();
    off->SetBounds(175, 168, 200, 14);
    off->SetText("Uitgeschakeld");
    off->SetEnabled(false);

    // The timer message is dispatched by the message loop, so EndDemo can only run once Run is
    // pumping messages.
    SetTimer(form.Handle(), 99, static_cast<UINT>(seconds) * 1000, EndDemo);
    // Centring depends on the outer size, so it comes after SetClientSize.
    form.CenterOnScreen();
    App().SetMainForm(&form);
    return App().Run(form);
}
