#include "app/PrintLayout.h"

#include <algorithm>

namespace {

TPrintRect Rect(int left, int top, int right, int bottom)
{
    return {left, top, std::max(left, right), std::max(top, bottom)};
}

}  // namespace

TPageLayout PageLayout(int pageWidth, int pageHeight, int letterWidth, int letterHeight, int headingWidth)
{
    const int w = letterWidth, h = letterHeight;
    TPageLayout l;
    l.HeadingX = pageWidth - headingWidth;
    l.HeadingY = h;
    l.Body = Rect(6 * w, 3 * h, pageWidth - 6 * w, pageHeight - 3 * h);
    l.Footer = Rect(6 * w, std::max(l.Body.Bottom, pageHeight - 3 * h), pageWidth - 6 * w, pageHeight);
    return l;
}
