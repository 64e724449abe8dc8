#include "app/Screen.h"

TScreenFit FitToScreen(int w, int h)
{
    TScreenFit fit;
    auto scale = [&](int cls, int m, int d, int width, int height) {
        fit.ScreenClass = cls;
        fit.ScaleM = m;
        fit.ScaleD = d;
        fit.Width = width;
        fit.Height = height;
    };
    // W / 640 >= H / 480, compared without rounding.
    if (static_cast<long long>(w) * 480 >= static_cast<long long>(h) * 640) {
        if (h < 480)
            fit.TooSmall = true;
        else if (h >= 864)
            scale(2, 768, 480, 1024, 768);
        else if (h >= 768)
            scale(1, 600, 480, 800, 600);
    } else {
        if (w < 640)
            fit.TooSmall = true;
        else if (w >= 1152)
            scale(2, 1024, 640, 1024, 768);
        else if (w >= 1024)
            scale(1, 800, 640, 800, 600);
    }
    return fit;
}

int TreeItemHeight(int current, int screenClass)
{
    int m = 1, d = 1;
    if (screenClass == 1) {
        m = 5;
        d = 4;
    } else if (screenClass == 2) {
        m = 8;
        d = 5;
    }
    long long num = static_cast<long long>(current) * m;
    long long q = num / d, r = num % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return static_cast<int>(q);
}

const char* BackgroundName(int screenClass, int bitsPerPixel)
{
    switch (screenClass) {
    case 1:
        return PictureVariant("Bk8x6", "Bk8x6256", bitsPerPixel);
    case 2:
        return PictureVariant("Bk10x7", "Bk10x7256", bitsPerPixel);
    default:
        return PictureVariant("Bk6x4", "Bk6x4256", bitsPerPixel);
    }
}

const char* PlainBackgroundName(int screenClass) { return BackgroundName(screenClass, 0); }

const char* PictureVariant(const char* plain, const char* eightBit, int bitsPerPixel)
{
    return bitsPerPixel == 8 ? eightBit : plain;
}
