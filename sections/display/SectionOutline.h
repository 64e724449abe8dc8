#pragma once
// The section tree on the screen: an outline that owns a section tree and shows it, and
// the one routine that draws a row of either tree (the main window's and the picker's).
// Built on the platform layer and the section model only.
//
//   auto* lst = form.Make<TSectionOutline>();
//   LoadSections(lst->Tree(), base);
//   lst->OnDrawItem = [this](ui::Outline& o, int row, const RECT& r, bool selected) {
//       DrawSectionRow(o, row, r, selected, 10);
//   };
#include "platform/Outline.h"
#include "sections/SectionTree.h"

// The section tree as the outline's items; the tree's changes reach the outline.
class TSectionRows : public ui::OutlineSource {
public:
    explicit TSectionRows(TSectionTree& tree);
    ~TSectionRows() override;
    TSectionRows(const TSectionRows&) = delete;
    TSectionRows& operator=(const TSectionRows&) = delete;

    int Count() const override { return tree_.Count(); }
    int Level(int index) const override { return tree_.Level(index); }
    std::string Text(int index) const override { return tree_.Text(index); }
    bool HasChildren(int index) const override { return tree_.HasChildren(index); }
    bool Expanded(int index) const override { return tree_.Expanded(index); }
    void SetExpanded(int index, bool expanded) override { tree_.SetExpanded(index, expanded); }
    void ExpandAll(int index) override { tree_.ExpandAll(index); }
    int Selected() const override { return tree_.Selected(); }
    void Select(int index) override { tree_.Select(index); }

private:
    TSectionTree& tree_;
};

// An outline showing the section tree that it holds.
class TSectionOutline : public ui::Outline {
public:
    explicit TSectionOutline(ui::WinControl* parent);
    ~TSectionOutline() override;

    TSectionTree& Tree() { return tree_; }
    const TSectionTree& Tree() const { return tree_; }
    // Read as the row shows it: without the markers.
    std::string ItemCaption(int item) const override;

private:
    TSectionTree tree_;
    TSectionRows rows_{tree_};
};

// Draws one row (0-based) of a section outline: the background (navy with white text
// when selected, else the outline's colour and font), the sign of an item with children
// and the shown text, bold for a section, indent pixels per level.
void DrawSectionRow(ui::Outline& outline, int row, const RECT& rect, bool selected, int indent);
