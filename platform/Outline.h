#pragma once
// The outline tree: shows a TSectionTree (the one copy of the tree, owned here) as a list
// with one row per shown item, drawn by the program.
//
//   auto* tree = form.Make<ui::Outline>();
//   tree->SetBounds(9, 57, 147, 233);
//   tree->SetItemHeight(13);
//   tree->OnDrawItem = [this](ui::Outline& o, int row, const RECT& r, bool selected) {
//       int item = o.ItemAtPos(r.left, (r.top + r.bottom) / 2);   // 0: none
//       o.Canvas().TextAt(r.left + 10 * o.Tree().Level(item), r.top, o.Tree().Text(item));
//   };
//   LoadSections(tree->Tree(), ...);
//
// Keys: Enter toggles the selected item, "+" expands it, "-" collapses it, "*" expands it
// with everything below; a double click toggles the item under the pointer. The list
// follows every change of the tree and the tree's selection follows the list's.
#include "platform/Control.h"
#include "sections/SectionTree.h"

#include <functional>

namespace ui {

class Outline : public WinControl {
public:
    explicit Outline(WinControl* parent);
    ~Outline() override;

    TSectionTree& Tree() { return tree_; }
    const TSectionTree& Tree() const { return tree_; }

    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    void SetBorder(bool sunken);
    bool DrawFocusRect() const { return focusRect_; }
    void SetDrawFocusRect(bool v) { focusRect_ = v; }

    // The tree's selected item index (0: none).
    int SelectedItem() const { return tree_.Selected(); }
    // The item in the row at a client point, 0 when no item shows there.
    int ItemAtPos(int x, int y) const;
    int RowCount() const;
    int TopRow() const;  // 0-based

    // The canvas of the row being drawn (attached only inside OnDrawItem).
    ui::Canvas& Canvas() { return canvas_; }
    // Draws one row: row is 0-based, rect in client coordinates.
    std::function<void(Outline& sender, int row, const RECT& rect, bool selected)> OnDrawItem;

    bool OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void TreeChanged(TSectionTree::TChange change, int index);
    void Rebuild();
    void ShowSelection();
    void DrawRow(const DRAWITEMSTRUCT& dis);
    TSectionTree tree_;
    ui::Canvas canvas_;
    int itemHeight_ = 13;
    bool focusRect_ = true;
    bool syncing_ = false;
};

}  // namespace ui
