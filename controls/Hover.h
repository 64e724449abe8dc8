#pragma once
// The hover look of the program's text buttons: the caption turns white while the pointer
// is over an enabled painted button and back to yellow when it leaves; a disabled button
// keeps its colour.
#include "controls/MMBtns.h"

inline void SetHoverColor(ui::Control& sender, bool pointerOver)
{
    if (auto* b = dynamic_cast<TBaseBtn*>(&sender); b && b->Enabled())
        b->Font().SetColor(pointerOver ? ui::colors::White : ui::colors::Yellow);
}
