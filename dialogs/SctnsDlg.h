#pragma once
// The subsection picker: a copy of the section tree, all collapsed, in which the user
// chooses one subsection. Made, run modally and destroyed within one call.
#include <string>

#include "platform/Form.h"

class TBaseBtn;
class TBkControl;
class TSectionOutline;
class TSectionTree;

class TSectionsDialog : public ui::Form {
public:
    TSectionsDialog();  // runs FormCreate

    TBaseBtn* OkBtn = nullptr;
    TBaseBtn* CancelBtn = nullptr;
    TBkControl* Bk = nullptr;
    TSectionOutline* SectionLst = nullptr;
    // The one item that may not be chosen; -1 for none.
    int ExcludedItem = -1;

    void FormCreate();
    void OkBtnClick();
    void CancelBtnClick();
    void BtnMouseIn(ui::Control& sender);
    void BtnMouseOut(ui::Control& sender);
    void SectionLstDrawItem(int row, const RECT& rect, bool selected);
    void SectionLstKeyUp();
    void SectionLstMouseUp();
    void FormKeyUp(WORD key, ui::ShiftState shift);

    // Enables "Selecteren" exactly for a subsection with a list file (strict test, digits
    // alone) other than the excluded item; an index outside the tree changes nothing.
    void UpdateOkBtn(int index);
};

// The dialog of the call under way, none otherwise.
extern TSectionsDialog* SectionsDialog;

// Shows a copy of the tree's items (same order and levels, so indices agree) and gives the
// full text of the chosen subsection, markers included, or "" when the user stopped. The
// item at excludedItem, and every item that is not a subsection with a list file, cannot
// be chosen.
std::string ShowSectionsDialog(const std::string& caption, const TSectionTree& lines, int excludedItem);
