#pragma once
// The message dialog: a navy window with the tiled icon and a message of up to five lines.
// As a question it offers the answers "Ja" and "Nee"; as a notice, which states what
// happened and asks nothing, the one button "Sluiten". Made, run modally and destroyed
// within one call.
#include <string>

#include "platform/Form.h"

class TBaseBtn;
class TBkControl;
namespace ui {
class Label;
}

class TMessageDialog : public ui::Form {
public:
    TMessageDialog();

    ui::Label* MsgDlgMsg = nullptr;
    TBaseBtn* YesBtn = nullptr;
    TBaseBtn* NoBtn = nullptr;
    // The notice's one button, hidden in a question.
    TBaseBtn* CloseBtn = nullptr;
    TBkControl* Bk = nullptr;

    // Turns the question into a notice: "Sluiten" alone, in the middle.
    void MakeNotice();

    void YesBtnClick();
    void NoBtnClick();
    void CloseBtnClick();
    void BtnMouseIn(ui::Control& sender);
    void BtnMouseOut(ui::Control& sender);
    void FormKeyUp(WORD key, ui::ShiftState shift);

private:
    bool notice_ = false;
};

// The dialog of the call under way, none otherwise.
extern TMessageDialog* MessageDialog;

// Asks the question; true when the user answered "Ja" (button or Enter). "Nee", Escape and
// the caption bar's close box give false. Texts are Windows-1252; an "&" underlines the
// character after it.
bool ShowMessageDialog(const std::string& caption, const std::string& message);

// Shows a notice, for what asks nothing: "Sluiten", Enter, Escape and the close box all
// close it. Texts as for ShowMessageDialog.
void ShowNoticeDialog(const std::string& caption, const std::string& message);
