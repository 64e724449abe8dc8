#pragma once
// Adapting the main window to the screen: one of three layout classes, chosen once at
// start-up from the screen size, with the scaling ratio, the outer window size and the
// background picture that go with it.

struct TScreenFit {
    bool TooSmall = false;  // the program ends with exit code 1
    int ScreenClass = 0;  // 0 = 640 x 480, 1 = 800 x 600, 2 = 1024 x 768
    int ScaleM = 1;  // scale the window by ScaleM / ScaleD (1/1: not scaled)
    int ScaleD = 1;
    int Width = 640;  // outer size of the window
    int Height = 480;
};

TScreenFit FitToScreen(int screenWidth, int screenHeight);

// The section tree's item height for a class: x 1.25 in class 1, x 1.6 in class 2,
// rounded to the nearest integer with halves to the even neighbour.
int TreeItemHeight(int current, int screenClass);

// Resource name of the main window's background for a class and colour depth.
const char* BackgroundName(int screenClass, int bitsPerPixel);
// The same picture's plain name, whatever the screen's depth.
const char* PlainBackgroundName(int screenClass);

// Resource name of a picture with its "256" variant on screens of exactly 8 bits.
// Returned text is NAME or NAME + "256".
const char* PictureVariant(const char* plain, const char* eightBit, int bitsPerPixel);
