#include "app/DpiScale.h"

#include <gtest/gtest.h>

namespace {

struct DpiFitCase {
    int w, h, dpi;
    bool tooSmall;
    int cls;
    double ratio;  // device pixels per pixel of the base layout
    int width, height;  // outer size in device pixels
};

TEST(DpiScale, ClassFromTheScreenAsSeenAndWindowInDevicePixels)
{
    const DpiFitCase cases[] = {
        {1920, 1080, 96, false, 2, 1.6, 1024, 768},
        {1920, 1080, 144, false, 0, 1.5, 960, 720},  // seen as 1280 x 720
        {1920, 1080, 120, false, 2, 2, 1280, 960},  // 1536 x 864: height limits, 864 and more
        {1366, 768, 120, false, 0, 1.25, 800, 600},  // 1093 x 614
        {1024, 768, 120, false, 0, 1.25, 800, 600},  // 819 x 614
        {1024, 768, 144, false, 0, 1.5, 960, 720},  // 683 x 512
        {1024, 768, 192, true, 0, 1, 0, 0},  // 512 x 384
        {2560, 1440, 192, false, 0, 2, 1280, 960},  // 1280 x 720
        {2048, 1536, 192, false, 1, 2.5, 1600, 1200},  // 1024 x 768
        {3840, 2160, 192, false, 2, 3.2, 2048, 1536},  // 1920 x 1080
        {1280, 1024, 120, false, 1, 1.5625, 1000, 750},  // 1024 x 819: width limits
        {1600, 1200, 240, false, 0, 2.5, 1600, 1200},  // 640 x 480, just large enough
        {1599, 1200, 240, false, 0, 2.5, 1600, 1200},  // 639.6 x 480 rounds to 640, as the system rounds
        {1500, 1200, 240, true, 0, 1, 0, 0},  // 625 x 480
    };
    for (const DpiFitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.dpi);
        const TScreenFit f = FitToScreenAtDpi(c.w, c.h, c.dpi);
        EXPECT_EQ(f.TooSmall, c.tooSmall);
        if (c.tooSmall || f.TooSmall) continue;
        EXPECT_EQ(f.ScreenClass, c.cls);
        EXPECT_DOUBLE_EQ(static_cast<double>(f.ScaleM) / f.ScaleD, c.ratio);
        EXPECT_EQ(f.Width, c.width);
        EXPECT_EQ(f.Height, c.height);
    }
}

// At 96 DPI the answers are those of the unscaled rules, ratio included.
TEST(DpiScale, At96EverythingIsAsUnscaled)
{
    for (auto [w, h] : {std::pair{640, 480},
                        {800, 600},
                        {1024, 768},
                        {1280, 720},
                        {1280, 1024},
                        {1920, 1080},
                        {1151, 900},
                        {639, 480}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const TScreenFit a = FitToScreen(w, h), b = FitToScreenAtDpi(w, h, 96);
        EXPECT_EQ(a.TooSmall, b.TooSmall);
        EXPECT_EQ(a.ScreenClass, b.ScreenClass);
        EXPECT_EQ(a.ScaleM, b.ScaleM);
        EXPECT_EQ(a.ScaleD, b.ScaleD);
        EXPECT_EQ(a.Width, b.Width);
        EXPECT_EQ(a.Height, b.Height);
    }
    for (int cls : {0, 1, 2})
        for (int h : {10, 13, 14, 15})
            EXPECT_EQ(TreeItemHeightAtDpi(h, cls, 96), TreeItemHeight(h, cls)) << h << " in class " << cls;
}

TEST(DpiScale, TreeItemHeightRoundsTheWholeProduct)
{
    EXPECT_EQ(TreeItemHeightAtDpi(13, 0, 144), 20);  // 19.5 -> even
    EXPECT_EQ(TreeItemHeightAtDpi(13, 0, 192), 26);
    EXPECT_EQ(TreeItemHeightAtDpi(13, 0, 120), 16);  // 16.25
    EXPECT_EQ(TreeItemHeightAtDpi(13, 1, 120), 20);  // 20.3125, not 16 x 1.25
    EXPECT_EQ(TreeItemHeightAtDpi(13, 2, 144), 31);  // 31.2
    EXPECT_EQ(TreeItemHeightAtDpi(10, 1, 192), 25);
}

TEST(DpiScale, LogicalLengthsAndBackgroundScale)
{
    EXPECT_EQ(LogicalLength(1920, 144), 1280);
    EXPECT_EQ(LogicalLength(1366, 120), 1093);  // 1092.8
    EXPECT_EQ(LogicalLength(768, 120), 614);  // 614.4
    EXPECT_EQ(LogicalLength(1024, 96), 1024);
    EXPECT_FLOAT_EQ(BackgroundScale(0, 96), 1.0f);
    EXPECT_FLOAT_EQ(BackgroundScale(1, 96), 1.25f);
    EXPECT_FLOAT_EQ(BackgroundScale(2, 96), 1.6f);
    EXPECT_FLOAT_EQ(BackgroundScale(0, 144), 1.5f);
    EXPECT_FLOAT_EQ(BackgroundScale(2, 192), 3.2f);
}

}  // namespace
