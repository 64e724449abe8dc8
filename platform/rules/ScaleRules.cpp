#include "platform/rules/ScaleRules.h"

#include <cstdlib>

namespace ui {

int ScaleCoordinate(int v, int m, int d)
{
    if (d == 0) return v;
    const long long num = static_cast<long long>(v) * m;
    const long long den = std::llabs(static_cast<long long>(d));
    const long long q = (std::llabs(num) * 2 + den) / (2 * den);
    return static_cast<int>((num < 0) != (d < 0) ? -q : q);
}

ScaledBounds ScaleBounds(int left, int top, int width, int height, int m, int d)
{
    ScaledBounds b;
    b.Left = ScaleCoordinate(left, m, d);
    b.Top = ScaleCoordinate(top, m, d);
    b.Width = ScaleCoordinate(left + width, m, d) - b.Left;
    b.Height = ScaleCoordinate(top + height, m, d) - b.Top;
    return b;
}

int ScaledFontHeight(int height, int m, int d)
{
    if (d == 0) return height;
    const int points = ScaleCoordinate(height, 72, 96);
    return ScaleCoordinate(ScaleCoordinate(points, m, d), 96, 72);
}

}  // namespace ui
