#pragma once
// What the intro and about windows share: a borderless square window on top of all
// others, and its picture, loaded in the "256" variant on screens of exactly 8 bits.
#include <string>

#include "platform/Form.h"

class TBkControl;

void SetUpSplashForm(ui::Form& form, int size, const ui::Font& font);

// A picture that cannot be loaded leaves the background without one.
void LoadSplashPicture(TBkControl& background, const std::string& name, HWND wnd);
