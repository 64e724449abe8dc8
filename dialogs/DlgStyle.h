#pragma once
// What the program's small modal dialogs share: a navy window with a dialog frame,
// centred on the screen, the tiled icon as background and painted text buttons.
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
