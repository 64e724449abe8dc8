#pragma once
// The input dialog: a prompt, one edit line and, when asked for, a check box with a label,
// with the buttons "Klaar" and "Stoppen". Made, run modally and destroyed within one call.
#include <string>

#include "platform/Form.h"

class TBaseBtn;
class TBkControl;
namespace ui {
class CheckBox;
class Edit;
class Label;
}  // namespace ui

class TNewDialog : public ui::Form {
public:
    TNewDialog();

    ui::Edit* NewDlgEdit = nullptr;
    ui::Label* NewDlgMsg = nullptr;
    TBaseBtn* OkBtn = nullptr;
    TBaseBtn* CancelBtn = nullptr;
    TBkControl* Bk = nullptr;
    ui::CheckBox* CheckBox = nullptr;
    ui::Label* CheckBoxLbl = nullptr;

    void OkBtnClick();
    void CancelBtnClick();
    void BtnMouseIn(ui::Control& sender);
    void BtnMouseOut(ui::Control& sender);
    void FormKeyUp(WORD key, ui::ShiftState shift);
};

// The dialog of the call under way, none otherwise.
extern TNewDialog* NewDialog;

// Asks for a name. text is the typed text after "Klaar" (or Enter) and empty otherwise.
// With a non-empty checkLabel the check box shows, starting at checkState, and checkState
// takes its final state after "Klaar"; otherwise checkState is left alone.
void ShowNewDialog(const std::string& caption, const std::string& prompt, const std::string& checkLabel,
                   bool& checkState, std::string& text);
