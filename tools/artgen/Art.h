// The program's artwork, drawn in design units so that every size comes from
// the same drawing.
#pragma once

#include "tools/artgen/Raster.h"

namespace artgen {

// Main window background: the 640 x 480 design scaled by `scale`.
Raster MainBackground(float scale);
Raster IntroPicture();   // 280 x 280
Raster AboutPicture();   // 325 x 325

Raster WindowIcon();     // 32 x 32
Raster DialogTile();     // 32 x 32

enum class NavKind { First, Previous, Next, Last };
enum class NavLook { Up, Down, Disabled };
Raster NavGlyph(NavKind kind, NavLook look);  // 32 x 32

enum class SpinLook { Normal, Hot, Pressed, Disabled };
Raster SpinGlyph(bool up, SpinLook look);  // 9 x 6

Raster HandCursor();            // 32 x 32, hot spot at HandHotSpot
Raster HandNoFingersCursor();   // 32 x 32, hot spot at FistHotSpot
constexpr int kHandHotX = 11, kHandHotY = 1;
constexpr int kFistHotX = 14, kFistHotY = 12;

}  // namespace artgen
