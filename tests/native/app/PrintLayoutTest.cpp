#include "app/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const char* what;
    int pageWidth, pageHeight, w, h, headingWidth;
    int headingX, headingY;
    TPrintRect body, footer;
};

TEST(PrintLayout, MarginsComeFromTheLetterH)
{
    const LayoutCase cases[] = {
        // A4 at 600 dpi, 10-point Arial: "H" 43 x 46 device units.
        {"A4 600 dpi", 4960, 7015, 43, 46, 207, 4753, 46, {258, 138, 4702, 6877}, {258, 6877, 4702, 7015}},
        {"letter 300 dpi", 2550, 3300, 22, 23, 103, 2447, 23, {132, 69, 2418, 3231}, {132, 3231, 2418, 3300}},
        // Too small for the margins: empty rectangles, never turned over.
        {"tiny", 100, 100, 10, 20, 40, 60, 20, {60, 60, 60, 60}, {60, 60, 60, 100}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TPageLayout l = PageLayout(c.pageWidth, c.pageHeight, c.w, c.h, c.headingWidth);
        EXPECT_EQ(l.HeadingX, c.headingX);
        EXPECT_EQ(l.HeadingY, c.headingY);
        EXPECT_EQ(l.Body, c.body);
        EXPECT_EQ(l.Footer, c.footer);
    }
}

}  // namespace
