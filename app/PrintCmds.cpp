// The main window's commands around the shown quotation: copy it to the clipboard and print
// it on one page.
#include <new>

#include "app/Main.h"
#include "app/PrintLayout.h"
#include "app/Settings.h"
#include "app/TestHooks.h"
#include "dialogs/MsgDlg.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Printer.h"
#include "platform/StdCtrls.h"

namespace {

// The printer and the user's choice in its set-up dialog, kept for the next print.
ui::Printer& ThePrinter()
{
    static ui::Printer printer;
    return printer;
}

bool DrawIn(ui::Canvas& canvas, const std::string& text, const TPrintRect& r, UINT format)
{
    RECT rect{r.Left, r.Top, r.Right, r.Bottom};
    // DrawText draws nothing for an empty text and says 0: not a failure.
    return text.empty() || canvas.DrawTextIn(text, rect, format | DT_NOPREFIX) > 0;
}

// One page: the heading at the top right, the quotation broken into lines and cut at the
// body's bottom, the rights notice below. False when the printer reported an error; the
// job is then dropped.
bool PrintPage(ui::Printer& printer, const ui::Memo& quote, const std::string& footer)
{
    printer.SetTitle(kPrintTitle);
    printer.SetOutputFile(TestPrintFile());
    if (!printer.BeginDoc()) return false;
    ui::Canvas& canvas = printer.Canvas();
    canvas.Brush().SetColor(ui::colors::White);
    canvas.Brush().SetStyle(ui::BrushStyle::Clear);
    ui::Font font = quote.Font();
    font.SetColor(ui::colors::Black);
    font.SetHeight(printer.PointsToPixels(kPrintFontPoints));
    font.SetStyle(0);
    canvas.SetFont(font);
    const SIZE letter = canvas.TextExtent("H");
    const TPageLayout page =
        PageLayout(printer.PageWidth(), printer.PageHeight(), letter.cx, letter.cy, canvas.TextWidth(kPrintHeading));

    const TPrintRect heading{page.HeadingX, page.HeadingY, printer.PageWidth(), printer.PageHeight()};
    bool ok = DrawIn(canvas, kPrintHeading, heading, DT_SINGLELINE | DT_NOCLIP);
    // The body takes the memo's text as it stands; without memory for it the rest still prints.
    std::string body;
    try {
        body = quote.Text();
    } catch (const std::bad_alloc&) {
        body.clear();
    }
    // Whole lines only: a line that does not fit at the bottom is left out, not cut in half.
    ok = ok && DrawIn(canvas, body, page.Body, DT_WORDBREAK | DT_EDITCONTROL);
    ok = ok && DrawIn(canvas, footer, page.Footer, DT_WORDBREAK | DT_EDITCONTROL);
    if (!ok) {
        printer.Abort();
        return false;
    }
    return printer.EndDoc();
}

}  // namespace

void TMainForm::ToClipBrdBtnClick()
{
    Quote->SelectAll();
    ui::Clipboard::SetText(Quote->Text(), Handle());
}

void TMainForm::PrintBtnClick()
{
    ui::Printer& printer = ThePrinter();
    if (printer.Printers().empty() || !printer.SetupDialog(Handle())) return;
    ui::Screen().SetCursor(ui::cursors::HourGlass);
    while (!PrintPage(printer, *Quote, RightsNotice())) {
        ui::Screen().SetCursor(ui::cursors::Default);
        if (!ShowMessageDialog("Afdrukken", "Het afdrukken is mislukt; de afdruk is afgebroken. Opnieuw proberen?"))
            return;
        ui::Screen().SetCursor(ui::cursors::HourGlass);
    }
    ui::Screen().SetCursor(ui::cursors::Default);
}
