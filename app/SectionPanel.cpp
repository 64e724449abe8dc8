// The section tree of the main window: its rows and the hint panel that names the item
// under the mouse.
#include "app/Main.h"

#include "platform/Dpi.h"
#include "platform/Gdi.h"
#include "platform/StdCtrls.h"
#include "sections/SectionLook.h"
#include "sections/display/SectionOutline.h"

namespace {

constexpr int kTreeIndent = 10;

// Width of a text in a font, in pixels.
int TextWidthIn(const ui::Font& font, const std::string& text)
{
    ui::MemoryDc dc(nullptr);
    ui::Canvas canvas(dc.Get());
    canvas.Font() = font;
    return canvas.TextWidth(text);
}

}  // namespace

void TMainForm::SectionLstDrawItem(int row, const RECT& rect, bool selected)
{
    DrawSectionRow(*SectionLst, row, rect, selected, ui::ScaleForDpi(kTreeIndent, LayoutDpi()));
}

void TMainForm::SectionLstMouseMove(int x, int y)
{
    const int item = SectionLst->ItemAtPos(x, y);
    if (!item) return;
    const std::optional<std::string> caption = HintCaption(Sections().Text(item));
    // The panel shows only with a new caption: back over the item whose hint was hidden,
    // it stays hidden until another item is hovered.
    if (!caption || *caption == HintPnl->Text()) return;
    HintPnl->SetText(*caption);
    HintPnl->SetWidth(TextWidthIn(SectionLst->Font(), *caption) + ui::ScaleForDpi(10, LayoutDpi()));
    HintPnl->Show();
}
