#include "sections/SectionTree.h"

#include <algorithm>

TSectionTree::TSectionTree(const TSectionTree& other) : items_(other.items_), selected_(other.selected_) {}

TSectionTree& TSectionTree::operator=(const TSectionTree& other)
{
    if (this != &other) {
        items_ = other.items_;
        selected_ = other.selected_;
        Notify(TChange::Items, 0);
    }
    return *this;
}

const std::string& TSectionTree::Text(int index) const
{
    static const std::string empty;
    return IsValid(index) ? At(index).text : empty;
}

int TSectionTree::Level(int index) const { return IsValid(index) ? At(index).level : 0; }

bool TSectionTree::Expanded(int index) const { return IsValid(index) && At(index).expanded; }

bool TSectionTree::HasChildren(int index) const
{
    return IsValid(index) && index < Count() && At(index + 1).level > At(index).level;
}

int TSectionTree::Parent(int index) const
{
    if (!IsValid(index)) return 0;
    // Levels rise by at most one from item to item, so the first item above with a
    // smaller level is the parent.
    const int level = At(index).level;
    for (int i = index - 1; i >= 1; --i)
        if (At(i).level < level) return i;
    return 0;
}

int TSectionTree::FirstChild(int index) const
{
    if (index == 0) return Count() > 0 ? 1 : 0;
    return HasChildren(index) ? index + 1 : 0;
}

int TSectionTree::NextSibling(int index) const
{
    if (!IsValid(index)) return 0;
    const int next = LastDescendant(index) + 1;
    return next <= Count() && At(next).level == At(index).level ? next : 0;
}

int TSectionTree::LastDescendant(int index) const
{
    if (!IsValid(index)) return 0;
    const int level = At(index).level;
    int last = index;
    while (last < Count() && At(last + 1).level > level) ++last;
    return last;
}

bool TSectionTree::IsAncestor(int ancestor, int index) const
{
    return IsValid(ancestor) && IsValid(index) && ancestor < index && index <= LastDescendant(ancestor);
}

bool TSectionTree::IsVisible(int index) const
{
    if (!IsValid(index)) return false;
    // Walk up through the ancestors in one backward pass.
    int level = At(index).level;
    for (int i = index - 1; i >= 1 && level > 1; --i) {
        if (At(i).level < level) {
            if (!At(i).expanded) return false;
            level = At(i).level;
        }
    }
    return true;
}

std::vector<int> TSectionTree::VisibleItems() const
{
    std::vector<int> rows;
    int i = 1;
    while (i <= Count()) {
        rows.push_back(i);
        i = At(i).expanded ? i + 1 : LastDescendant(i) + 1;
    }
    return rows;
}

int TSectionTree::VisibleCount() const { return static_cast<int>(VisibleItems().size()); }

int TSectionTree::ItemAtRow(int row) const
{
    const std::vector<int> rows = VisibleItems();
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row - 1)] : 0;
}

int TSectionTree::RowOfItem(int index) const
{
    const std::vector<int> rows = VisibleItems();
    auto it = std::find(rows.begin(), rows.end(), index);
    return it == rows.end() ? 0 : static_cast<int>(it - rows.begin()) + 1;
}

void TSectionTree::Clear()
{
    items_.clear();
    selected_ = 0;
    Notify(TChange::Items, 0);
}

int TSectionTree::InsertAt(int index, int level, std::string text)
{
    items_.insert(items_.begin() + (index - 1), TItem{std::move(text), level, false});
    if (selected_ >= index) ++selected_;
    Notify(TChange::Items, 0);
    return index;
}

int TSectionTree::Append(int level, std::string text)
{
    const int highest = Count() == 0 ? 1 : At(Count()).level + 1;
    if (level < 1 || level > highest) return 0;
    return InsertAt(Count() + 1, level, std::move(text));
}

int TSectionTree::AddChild(int parent, std::string text)
{
    if (parent == 0) return InsertAt(Count() + 1, 1, std::move(text));
    if (!IsValid(parent)) return 0;
    return InsertAt(LastDescendant(parent) + 1, At(parent).level + 1, std::move(text));
}

int TSectionTree::AddSibling(int index, std::string text)
{
    if (!IsValid(index)) return 0;
    return AddChild(Parent(index), std::move(text));
}

int TSectionTree::Insert(int index, std::string text)
{
    if (!IsValid(index)) return 0;
    return InsertAt(index, At(index).level, std::move(text));
}

bool TSectionTree::Delete(int index)
{
    if (!IsValid(index)) return false;
    const int last = LastDescendant(index);
    const bool selectionRemoved = selected_ >= index && selected_ <= last;

    // Where a removed selection goes is decided before the items are gone: the removed
    // item's row if it shows, else its nearest shown ancestor (top-level items always show).
    int standIn = index;
    int row = 0;
    if (selectionRemoved) {
        while (!IsVisible(standIn)) standIn = Parent(standIn);
        row = RowOfItem(standIn);
    }

    items_.erase(items_.begin() + (index - 1), items_.begin() + last);

    if (selectionRemoved) {
        if (standIn != index) {
            selected_ = standIn;  // lies before the removed items, so its index stays
        } else {
            const std::vector<int> rows = VisibleItems();
            if (rows.empty())
                selected_ = 0;
            else
                selected_ = rows[static_cast<size_t>(std::min(row, static_cast<int>(rows.size())) - 1)];
        }
    } else if (selected_ > last) {
        selected_ -= last - index + 1;
    }
    Notify(TChange::Items, 0);
    return true;
}

bool TSectionTree::SetText(int index, std::string text)
{
    if (!IsValid(index)) return false;
    if (At(index).text != text) {
        At(index).text = std::move(text);
        Notify(TChange::Text, index);
    }
    return true;
}

bool TSectionTree::SetExpanded(int index, bool expanded)
{
    if (!IsValid(index)) return false;
    if (At(index).expanded == expanded) return true;
    At(index).expanded = expanded;
    if (!expanded && IsAncestor(index, selected_)) {
        BeginUpdate();
        Notify(TChange::Expanded, index);
        Select(index);
        EndUpdate();
    } else {
        Notify(TChange::Expanded, index);
    }
    return true;
}

bool TSectionTree::ExpandAll(int index)
{
    if (!IsValid(index)) return false;
    BeginUpdate();
    const int last = LastDescendant(index);
    for (int i = index; i <= last; ++i) SetExpanded(i, true);
    EndUpdate();
    return true;
}

void TSectionTree::CollapseAll()
{
    BeginUpdate();
    for (TItem& item : items_) {
        if (item.expanded) {
            item.expanded = false;
            Notify(TChange::Expanded, 0);
        }
    }
    int top = selected_;
    while (Parent(top) != 0) top = Parent(top);
    Select(top);
    EndUpdate();
}

bool TSectionTree::Select(int index)
{
    if (index != 0 && !IsValid(index)) return false;
    if (selected_ != index) {
        selected_ = index;
        Notify(TChange::Selection, index);
    }
    return true;
}

void TSectionTree::EndUpdate()
{
    if (updateDepth_ > 0 && --updateDepth_ == 0 && pendingChange_) {
        pendingChange_ = false;
        Notify(TChange::Items, 0);
    }
}

void TSectionTree::Notify(TChange change, int index)
{
    if (updateDepth_ > 0) {
        pendingChange_ = true;
        return;
    }
    if (onChange_) onChange_(change, index);
}
