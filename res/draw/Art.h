// The program's artwork, drawn in design units so that every size comes from
// the same drawing: the generator writes the pictures of the resources with it, and
// the program draws them at the scale of the screen (k) where they are shown larger.
// A band draws only those rows of the picture.
#pragma once

#include "res/draw/Raster.h"

namespace art {

// Main window background: the 640 x 480 design scaled by `scale`.
Raster MainBackground(float scale, Band band = {});
Raster IntroPicture(float k = 1, Band band = {});  // 280 x 280
Raster AboutPicture(float k = 1, Band band = {});  // 325 x 325

Raster WindowIcon();  // 32 x 32
Raster DialogTile(float k = 1);  // 32 x 32

enum class NavKind { First, Previous, Next, Last };
enum class NavLook { Up, Down, Disabled };
Raster NavGlyph(NavKind kind, NavLook look, float k = 1);  // 32 x 32

enum class SpinLook { Normal, Hot, Pressed, Disabled };
Raster SpinGlyph(bool up, SpinLook look, float k = 1);  // 9 x 6

// Pixels across a design length at a scale.
int ScaledSize(int design, float k);

Raster HandCursor();  // 32 x 32, hot spot at HandHotSpot
Raster HandNoFingersCursor();  // 32 x 32, hot spot at FistHotSpot
constexpr int kHandHotX = 11, kHandHotY = 1;
constexpr int kFistHotX = 14, kFistHotY = 12;

}  // namespace art
