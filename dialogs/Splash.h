#pragma once
// What the intro and about windows share: a borderless square window on top of all
// others, and its picture, loaded in the "256" variant on screens of exactly 8 bits.
#include <functional>
#include <string>

#include "platform/Form.h"
#include "res/draw/Raster.h"

class TBkControl;

void SetUpSplashForm(ui::Form& form, int size, const ui::Font& font);

// A picture that cannot be loaded leaves the background without one. At another DPI than
// 96 the picture is drawn at its scale (draw gives the picture at a scale, band by band).
void LoadSplashPicture(TBkControl& background, const std::string& name, HWND wnd, int dpi,
                       const std::function<art::Raster(float, art::Band)>& draw);

// The window at the scale of the monitor it shows on, centred on the screen.
void ScaleSplashToMonitor(ui::Form& form);
