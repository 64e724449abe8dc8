#pragma once
// The about window: the about picture with an invisible web button over the maker's
// name and a close button. It hides when it loses the activation, on Enter or Escape,
// by its buttons; it is made once and destroyed at the end of the run.
#include <string>

#include "platform/Form.h"

class TBaseBtn;
class TBkControl;

class TAboutBox : public ui::Form {
public:
    TAboutBox();  // runs FormCreate
    ~TAboutBox() override;  // runs FormDestroy

    TBaseBtn* TesmarSBtn = nullptr;
    TBkControl* AboutboxImg = nullptr;
    TBaseBtn* CloseBtn = nullptr;

    void FormCloseQuery(bool& canClose);
    void FormCreate();
    void FormDeactivate();
    void FormKeyUp(WORD key, unsigned shift);
    void FormShow();
    void TesmarSBtnClick();
    void FormDestroy();
    void CloseBtnClick();
    void CloseBtnMouseIn(ui::Control& sender);
    void CloseBtnMouseOut(ui::Control& sender);
};

extern TAboutBox* AboutBox;
extern bool AboutBoxExists;
// The maker's home page, which the web button opens; the program sets it from its settings.
extern std::string AboutHomePage;

// Shows the about window (not modal), making it first if there is none.
void ShowAboutBox();
// Destroys the about window at the end of the run.
void DestroyAboutBox();
