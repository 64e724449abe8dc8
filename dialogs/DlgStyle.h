#pragma once
// What the program's small modal dialogs share: a navy window with a dialog frame,
// centred on the screen, the tiled icon as background and painted text buttons.
#include <memory>

#include "platform/Form.h"

class TBaseBtn;
class TBkControl;

// Border, client size, colour, font, key preview and palette of a question dialog.
void SetUpDialogForm(ui::Form& form, int clientWidth, int clientHeight);

// The background control over the whole client area, below every other control: the
// 32 x 32 tile icon side by side, framed by a black line.
TBkControl* MakeDialogBackground(ui::Form& form);

// A 110 x 20 text button in the dialogs' style: navy face, silver outline, black
// shadow, yellow caption that turns white under the pointer while enabled.
TBaseBtn* MakeDialogButton(ui::Form& form, int left, int top, const char* caption);

// The ends of a dialog's keys: Enter and Escape count only when released with no
// modifier key and no mouse button held.
enum class TDialogKey { None, Confirm, Cancel };
TDialogKey DialogKey(WORD key, ui::ShiftState shift);

// One call's dialog: made on construction and held in the unit's reference, destroyed
// and forgotten when the call ends, however it ends.
template <class T>
class TDialogCall {
public:
    explicit TDialogCall(T*& unitDialog) : unitDialog_(unitDialog), dialog_(std::make_unique<T>())
    {
        unitDialog_ = dialog_.get();
    }
    ~TDialogCall()
    {
        dialog_.reset();
        unitDialog_ = nullptr;
    }
    TDialogCall(const TDialogCall&) = delete;
    TDialogCall& operator=(const TDialogCall&) = delete;
    T* operator->() const { return dialog_.get(); }

private:
    T*& unitDialog_;
    std::unique_ptr<T> dialog_;
};
