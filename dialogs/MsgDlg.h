#pragma once
// The yes/no dialog: a navy window with the tiled icon, a message of up to five lines and
// the answers "Ja" and "Nee". Made, run modally and destroyed within one call.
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
    TBkControl* Bk = nullptr;

    void YesBtnClick();
    void NoBtnClick();
    void BtnMouseIn(ui::Control& sender);
    void BtnMouseOut(ui::Control& sender);
    void FormKeyUp(WORD key, ui::ShiftState shift);
};

// The dialog of the call under way, none otherwise.
extern TMessageDialog* MessageDialog;

// Asks the question; true when the user answered "Ja" (button or Enter). "Nee", Escape and
// the caption bar's close box give false. Texts are Windows-1252; an "&" underlines the
// character after it.
bool ShowMessageDialog(const std::string& caption, const std::string& message);
