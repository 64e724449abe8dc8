#pragma once
// The section tree's rows in a list box: each shown item of the tree model, indented by
// its level. The tree model stays the one copy of the tree; the list follows its changes.
#include "platform/Control.h"
#include "sections/SectionTree.h"

class TSectionList : public ui::WinControl {
public:
    TSectionList(ui::WinControl* parent, TSectionTree* tree);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    // Rebuilds the rows from the tree.
    void Refresh();
    bool OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    ui::NotifyEvent OnSelect;

private:
    TSectionTree* tree_;
    int itemHeight_ = 13;
};
