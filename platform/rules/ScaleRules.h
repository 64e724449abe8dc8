#pragma once
// How a window scales as a whole by a ratio m/d, as rules free of any window: each edge of
// a control moves to its scaled place (so neighbours that touch keep touching) and a font
// keeps a size in whole points. The scaling of a made window and the making of a window
// at a known scale both go by these, so that both give the same pixels.

namespace ui {

// v * m / d rounded to the nearest integer, halves away from zero (as the system's MulDiv).
// A zero d leaves v as it is.
int ScaleCoordinate(int v, int m, int d);

struct ScaledBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// A control's place and size scaled by m/d: its four edges are scaled, the size is what
// lies between them.
ScaledBounds ScaleBounds(int left, int top, int width, int height, int m, int d);

// A font's height scaled by m/d as windows scale their fonts: by its size in whole points
// at 96 pixels per inch, not by its pixel height. The program's 11 pixels are 8 points,
// which become 10 or 13 points, that is 13 or 17 pixels for the ratios 1.25 and 1.6, less
// than the 14 and 18 of its pixel height scaled: captions stay inside their buttons.
int ScaledFontHeight(int height, int m, int d);

}  // namespace ui
