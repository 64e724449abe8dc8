/*
 * Connects a section tree to the outline control and draws its rows. TSectionRows passes the
 * tree's change reports on to the outline through OnChange, translating the kind and keeping the
 * index. DrawSectionRow reads through the outline's source instead of a tree, and takes text, sign
 * and weight from RowLook.
 */
#include "sections/display/SectionOutline.h"

#include "sections/SectionLook.h"

TSectionRows::TSectionRows(TSectionTree& tree) : tree_(tree)
{
    // Takes the tree's single handler slot: a later SetOnChange on the same tree would cut the
    // outline off from its changes.
    tree_.SetOnChange([this](TSectionTree::TChange change, int index) {
        if (!OnChange) return;
        switch (change) {
        case TSectionTree::TChange::Items:
            OnChange(Change::Items, index);
            break;
        case TSectionTree::TChange::Text:
            OnChange(Change::Text, index);
            break;
        case TSectionTree::TChange::Expanded:
            OnChange(Change::Expanded, index);
            break;
        case TSectionTree::TChange::Selection:
            OnChange(Change::Selection, index);
            break;
        }
    });
}

// The handler captures this and must not outlive it. In TSectionOutline rows_ is declared after
// tree_, so it is destroyed first, while the tree still exists.
TSectionRows::~TSectionRows() { tree_.SetOnChange(nullptr); }

TSectionOutline::TSectionOutline(ui::WinControl* parent) : ui::Outline(parent) { SetSource(&rows_); }

// rows_ is destroyed before the base class, so the base must let go of it here.
TSectionOutline::~TSectionOutline() { SetSource(nullptr); }

std::string TSectionOutline::ItemCaption(int item) const
{
    const std::string text = tree_.Text(item);
    return std::string(RowLook(text, tree_.HasChildren(item), tree_.Expanded(item)).Text);
}

void DrawSectionRow(ui::Outline& outline, int row, const RECT& rect, bool selected, int indent)
{
    ui::Canvas& canvas = outline.Canvas();
    // Starts each row from the outline's font, undoing the white and bold set further down.
    canvas.Font() = outline.Font();
    canvas.Brush().SetStyle(ui::BrushStyle::Solid);
    canvas.Brush().SetColor(selected ? ui::colors::Navy : outline.GetColor());
    if (selected) canvas.Font().SetColor(ui::colors::White);
    canvas.FillRect(rect);

    // The row's own item: a last row that shows only in part is drawn as well.
    const int item = outline.ItemAtRow(row);
    const ui::OutlineSource* source = outline.Source();
    if (!item || !source) return;
    // Kept in a local because look.Text is a view into it.
    const std::string text = source->Text(item);
    const TRowLook look = RowLook(text, source->HasChildren(item), source->Expanded(item));
    const int level = source->Level(item);
    canvas.Brush().SetStyle(ui::BrushStyle::Clear);
    if (!look.Sign.empty()) {
        const std::string sign(look.Sign);
        canvas.TextAt(RowSignLeft(rect.left, indent, level, canvas.TextWidth(sign)), rect.top, sign);
    }
    // Set only after the sign is measured and drawn, so the sign keeps the normal weight.
    if (look.Bold) canvas.Font().SetStyle(canvas.Font().Style() | ui::fsBold);
    canvas.TextAt(RowTextLeft(rect.left, indent, level), rect.top, std::string(look.Text));
}
