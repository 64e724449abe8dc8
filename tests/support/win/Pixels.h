#pragma once
// Reading drawn pixels back in the tests.
#include <windows.h>

// How many pixels of the rectangle have exactly this colour.
inline int CountPixels(HDC dc, COLORREF c, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += GetPixel(dc, x, y) == c;
    return n;
}
