#pragma once
// The main window on a scaled screen. The layout class follows the screen as the user
// sees it, in logical pixels (device pixels ÷ the scale, dpi ÷ 96); the window is then
// drawn in device pixels: the class's ratio times the screen's scale. At 96 DPI every
// answer is the unscaled one of FitToScreen and TreeItemHeight.
#include "app/Screen.h"

constexpr int kBaseDpi = 96;

// A length of device pixels in logical pixels, rounded as the system rounds (MulDiv).
int LogicalLength(int devicePixels, int dpi);

// The class for a screen of these device pixels at dpi, with the ratio that scales the
// base layout to device pixels and the window's outer size in device pixels.
TScreenFit FitToScreenAtDpi(int deviceWidth, int deviceHeight, int dpi);

// The section tree's item height for a class at dpi: the class's factor times the
// screen's scale, rounded to the nearest integer with halves to the even neighbour.
int TreeItemHeightAtDpi(int current, int screenClass, int dpi);

// The scale the main window's background is drawn at: the class's picture (1, 1.25 or
// 1.6 times the 640 x 480 design) times the screen's scale.
float BackgroundScale(int screenClass, int dpi);
