#pragma once

// The section tree: an ordered tree of items, each with a text, a level and an expanded
// flag. Items are addressed by 1-based indices in tree order (an item, then all its
// descendants, then its next sibling), counted over all items, hidden ones included;
// 0 means no item. Every insertion or removal renumbers the items behind it, so callers
// never keep indices across changes.
//
// This is the one copy of the tree: the window that draws it reads the items from here
// and redraws when the change handler tells it to. The tree also keeps the selected item,
// since insertions, removals and collapsing move it.
//
// The items are held flat, in tree order, with their levels; parents, children and
// subtrees follow from the levels. Every operation is at most linear in the item count,
// which suits trees of a few hundred items.

#include <functional>
#include <string>
#include <vector>

class TSectionTree {
public:
    enum class TChange {
        Items,  // items added or removed, or many things at once (after EndUpdate)
        Text,  // the text of the item at the given index
        Expanded,  // the expanded flag of the item at the given index
        Selection,  // the selected item
    };
    // Called after every change with its kind and the item concerned (0 for Items).
    using TChangeHandler = std::function<void(TChange change, int index)>;

    TSectionTree() = default;
    // A copy holds the same items, flags and selection, but not the change handler.
    TSectionTree(const TSectionTree& other);
    TSectionTree& operator=(const TSectionTree& other);

    // --- Reading --------------------------------------------------------------------
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsValid(int index) const { return index >= 1 && index <= Count(); }
    // An empty text, level 0 and false for an invalid index.
    const std::string& Text(int index) const;
    int Level(int index) const;
    bool Expanded(int index) const;
    bool HasChildren(int index) const;

    // Relations; 0 where there is none. Parent of a top-level item is 0; FirstChild(0)
    // is the first top-level item.
    int Parent(int index) const;
    int FirstChild(int index) const;
    int NextSibling(int index) const;
    // The last item of the subtree of index (index itself when it has no children).
    int LastDescendant(int index) const;
    // True when ancestor lies above index (an item is not its own ancestor).
    bool IsAncestor(int ancestor, int index) const;

    // An item shows when all its ancestors are expanded.
    bool IsVisible(int index) const;

    // The shown items, top to bottom: row r (1-based) shows VisibleItems()[r - 1].
    std::vector<int> VisibleItems() const;
    int VisibleCount() const;
    int ItemAtRow(int row) const;  // 0 when no item shows in that row
    int RowOfItem(int index) const;  // 0 when the item is hidden or invalid

    // --- Changing -------------------------------------------------------------------
    // New items are collapsed. Each adding operation returns the new item's index,
    // or 0 (and changes nothing) when its arguments name no place in the tree.
    void Clear();
    // As the last item in tree order, at a level from 1 to one below the last item's.
    int Append(int level, std::string text);
    // As the last child of parent; parent 0 adds a top-level item.
    int AddChild(int parent, std::string text);
    // As the last child of the parent of index.
    int AddSibling(int index, std::string text);
    // Before the item at index, under the same parent; the new item takes that index.
    int Insert(int index, std::string text);
    // Removes the item with all its descendants. A selection inside the removed items
    // passes to the item that now shows in the removed item's row, or to the last shown
    // item when no row remains there; a hidden removed item passes it to its nearest
    // shown ancestor.
    bool Delete(int index);
    bool SetText(int index, std::string text);

    bool SetExpanded(int index, bool expanded);
    bool Expand(int index) { return SetExpanded(index, true); }
    // Collapsing an item above the selected one moves the selection to that item.
    bool Collapse(int index) { return SetExpanded(index, false); }
    bool Toggle(int index) { return SetExpanded(index, !Expanded(index)); }
    // Expands the item and everything below it.
    bool ExpandAll(int index);
    // Collapses every item; the selection moves to its top-level item.
    void CollapseAll();

    int Selected() const { return selected_; }
    // 0 clears the selection; an invalid index changes nothing and gives false.
    bool Select(int index);

    // --- Notification ---------------------------------------------------------------
    void SetOnChange(TChangeHandler handler) { onChange_ = std::move(handler); }
    // Holds back notifications; the outermost EndUpdate sends one Items change if
    // anything changed in between.
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();

private:
    struct TItem {
        std::string text;
        int level = 1;
        bool expanded = false;
    };

    const TItem& At(int index) const { return items_[static_cast<size_t>(index - 1)]; }
    TItem& At(int index) { return items_[static_cast<size_t>(index - 1)]; }
    int InsertAt(int index, int level, std::string text);
    void Notify(TChange change, int index);

    std::vector<TItem> items_;
    int selected_ = 0;
    TChangeHandler onChange_;
    int updateDepth_ = 0;
    bool pendingChange_ = false;
};
