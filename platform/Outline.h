#pragma once
// The outline tree: shows the items of an OutlineSource as a list with one row per shown
// item, drawn by the program. The source holds the items, their expanded flags and the
// selection; the outline holds only the rows that show.
//
//   auto* tree = form.Make<ui::Outline>();
//   tree->SetSource(&rows);                     // not owned; rows tells of every change
//   tree->SetBounds(9, 57, 147, 233);
//   tree->SetItemHeight(13);
//   tree->OnDrawItem = [this](ui::Outline& o, int row, const RECT& r, bool selected) {
//       int item = o.ItemAtRow(row);
//       o.Canvas().TextAt(r.left + 10 * o.Source()->Level(item), r.top, o.Source()->Text(item));
//   };
//
// Keys: Enter toggles the selected item, "+" expands it, "-" collapses it, "*" expands it
// with everything below; a double click toggles the item under the pointer. The list
// follows every change of the source and the source's selection follows the list's.
#include "platform/Accessible.h"
#include "platform/WinControl.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

// The items an outline shows, 1-based in tree order (an item, then all its descendants,
// then its next sibling), counted over all items, hidden ones included; 0 means none.
// An item shows when every item above it in its line of ancestors is expanded.
class OutlineSource {
public:
    enum class Change {
        Items,  // items added or removed, or many things at once
        Text,  // the text of the item at the given index
        Expanded,  // the expanded flag of the item at the given index
        Selection,  // the selected item
    };

    virtual ~OutlineSource() = default;
    virtual int Count() const = 0;
    // 1 for a top-level item, one more per step down.
    virtual int Level(int index) const = 0;
    virtual std::string Text(int index) const = 0;
    virtual bool HasChildren(int index) const = 0;
    virtual bool Expanded(int index) const = 0;
    virtual void SetExpanded(int index, bool expanded) = 0;
    // Expands the item and everything below it.
    virtual void ExpandAll(int index) = 0;
    virtual int Selected() const = 0;
    virtual void Select(int index) = 0;

    // Set by the outline that shows the source; the source calls it after every change
    // with the kind of change and the item concerned (0 for Items).
    std::function<void(Change change, int index)> OnChange;
};

class Outline : public WinControl, public Accessible {
public:
    explicit Outline(WinControl* parent);
    ~Outline() override;

    // The items to show (nullptr: none). Not owned; it must outlive the outline or be
    // replaced first.
    void SetSource(OutlineSource* source);
    OutlineSource* Source() const { return source_; }

    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    void SetBorder(bool sunken);
    bool DrawFocusRect() const { return focusRect_; }
    void SetDrawFocusRect(bool v) { focusRect_ = v; }

    // The source's selected item index (0: none).
    int SelectedItem() const;
    // The item in the row at a client point, 0 when no item shows there.
    int ItemAtPos(int x, int y) const;
    // The item that a row (0-based) shows, 0 for none; the row of an item, -1 when hidden.
    int ItemAtRow(int row) const;
    int RowOfItem(int item) const;
    int RowCount() const;
    int TopRow() const;  // 0-based

    // The canvas of the row being drawn (attached only inside OnDrawItem).
    ui::Canvas& Canvas() { return canvas_; }
    // Draws one row: row is 0-based, rect in client coordinates.
    std::function<void(Outline& sender, int row, const RECT& rect, bool selected)> OnDrawItem;

    bool OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Read as an outline whose items are the shown rows (item n is row n - 1), each named by
    // ItemCaption, its level the value; the item's action does what a click on its row does.
    AccRole AccessibleRole() const override { return AccRole::Outline; }
    int AccessibleItemCount() const override { return static_cast<int>(rows_.size()); }
    AccItem AccessibleItem(int index) const override;
    std::string AccessibleItemAction() const override { return itemAction_; }
    bool DoAccessibleItemAction(int index) override;
    int AccessibleFocusedItem() const override;
    void SetAccessibleItemAction(const std::string& action) { itemAction_ = action; }
    // The text an item is read by (default: the source's text).
    virtual std::string ItemCaption(int item) const;

private:
    void AnnounceSelection();
    void SourceChanged(OutlineSource::Change change, int index);
    void Rebuild();
    void ShowSelection();
    void Toggle(int item);
    void DrawRow(const DRAWITEMSTRUCT& dis);
    OutlineSource* source_ = nullptr;
    std::vector<int> rows_;  // the shown items, top to bottom
    ui::Canvas canvas_;
    int itemHeight_ = 13;
    bool focusRect_ = true;
    bool syncing_ = false;
    std::string itemAction_ = "Openen";
};

}  // namespace ui
