#include "app/DpiScale.h"

#include <numeric>

#include "platform/rules/ScaleRules.h"

namespace {

// The ratio of a class: the factor of its window over the 640 x 480 one.
void ClassRatio(int screenClass, int& m, int& d)
{
    m = screenClass == 1 ? 5 : screenClass == 2 ? 8 : 1;
    d = screenClass == 1 ? 4 : screenClass == 2 ? 5 : 1;
}

}  // namespace

int LogicalLength(int devicePixels, int dpi)
{
    return dpi > 0 ? ui::ScaleCoordinate(devicePixels, kBaseDpi, dpi) : devicePixels;
}

TScreenFit FitToScreenAtDpi(int deviceWidth, int deviceHeight, int dpi)
{
    if (dpi <= 0) dpi = kBaseDpi;
    TScreenFit fit = FitToScreen(LogicalLength(deviceWidth, dpi), LogicalLength(deviceHeight, dpi));
    if (fit.TooSmall || dpi == kBaseDpi) return fit;
    long long m = static_cast<long long>(fit.ScaleM) * dpi, d = static_cast<long long>(fit.ScaleD) * kBaseDpi;
    const long long g = std::gcd(m, d);
    fit.ScaleM = static_cast<int>(m / g);
    fit.ScaleD = static_cast<int>(d / g);
    fit.Width = ui::ScaleCoordinate(fit.Width, dpi, kBaseDpi);
    fit.Height = ui::ScaleCoordinate(fit.Height, dpi, kBaseDpi);
    return fit;
}

int TreeItemHeightAtDpi(int current, int screenClass, int dpi)
{
    if (dpi <= 0) dpi = kBaseDpi;
    int m = 1, d = 1;
    ClassRatio(screenClass, m, d);
    const long long num = static_cast<long long>(current) * m * dpi, den = static_cast<long long>(d) * kBaseDpi;
    long long q = num / den, r = num % den;
    if (2 * r > den || (2 * r == den && (q & 1))) ++q;
    return static_cast<int>(q);
}

float BackgroundScale(int screenClass, int dpi)
{
    int m = 1, d = 1;
    ClassRatio(screenClass, m, d);
    return static_cast<float>(m) / static_cast<float>(d) * static_cast<float>(dpi) / kBaseDpi;
}
