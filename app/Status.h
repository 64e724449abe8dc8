#pragma once
// The command-availability rules of the main window as a pure function: the state of
// the tree, the store and the search mode in, the state of every governed control out.
// The form applies the result; it writes a caption only when it differs from the shown one.
#include <string>

struct TStatusInput {
    int SelectedItem = 0;  // 1-based index of the selected tree item, 0 = none
    std::string SelectedText;  // text of the selected item
    int ItemCount = 0;  // items in the tree
    int NextListNumber = 1;  // above 1: at least one numbered subsection exists
    bool StoreExists = false;
    int CurPos = 0;
    int SelCount = 0;
    bool AnywhereMode = true;
    std::string TotalItemsCaption;  // the caption TotalItemsLbl shows now
    bool FillingList = false;  // a lookup list is being filled
};

struct TStatusOutput {
    bool AddSectionEnabled = false;
    bool DelSectionEnabled = false;
    bool RenameSectionEnabled = false;
    std::string DelSectionCaption;
    std::string RenameSectionCaption;
    bool DelFromSectionEnabled = false;
    bool AddToSectionEnabled = false;
    std::string CurItemText;
    std::string TotalItemsCaption;
    bool FirstPreviousEnabled = false;  // FirstBtn, PreviousBtn
    bool NextLastEnabled = false;  // NextBtn, LastBtn
    bool SearchEnabled = false;  // SearchEdit, the operator and mode buttons, the field panel
    bool AnywhereDown = false;
    bool ExactDown = false;
    bool QuoteCommandsEnabled = false;  // ToClipBrdBtn, PrintBtn
};

TStatusOutput EvaluateStatus(const TStatusInput& in);

// "van " + n: the caption up to and including its first blank, a blank, the number.
std::string TotalCaption(const std::string& present, int count);
