#pragma once
// The intro window: the intro picture with a progress bar, shown on top while the main
// window loads its data, and destroyed by the main window once it is ready.
#include "platform/Form.h"

namespace ui {
class Gauge;
class Label;
}  // namespace ui
class TBkControl;

class TIntroForm : public ui::Form {
public:
    TIntroForm();  // runs FormCreate
    ~TIntroForm() override;  // runs FormDestroy

    ui::Gauge* Gauge = nullptr;
    ui::Label* Text = nullptr;
    TBkControl* IntroFormImg = nullptr;

    void FormCloseQuery(bool& canClose);
    void FormCreate();
    void FormDestroy();
};

// The one intro window while it exists, and whether it does.
extern TIntroForm* IntroForm;
extern bool IntroFormExists;

// Shows the intro window, making it first if there is none.
void ShowIntroForm();
// Destroys the intro window if there is one.
void DestroyIntroForm();
