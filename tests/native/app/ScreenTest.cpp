#include "app/Screen.h"
#include "platform/rules/ScaleRules.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int w, h;
    bool tooSmall;
    int cls, m, d, width, height;
};

TEST(ScreenFit, ClassesFromBothTables)
{
    const FitCase cases[] = {
        {640, 480, false, 0, 1, 1, 640, 480},         {800, 600, false, 0, 1, 1, 640, 480},
        {1024, 768, false, 1, 600, 480, 800, 600},  // equal ratios: height limits
        {1280, 720, false, 0, 1, 1, 640, 480},  // height limits, 720 < 768
        {1280, 1024, false, 2, 1024, 640, 1024, 768},  // width limits
        {1920, 1080, false, 2, 768, 480, 1024, 768},  {1152, 864, false, 2, 768, 480, 1024, 768},
        {1151, 900, false, 1, 800, 640, 800, 600},  // width limits, 1024..1151
        {1366, 767, false, 0, 1, 1, 640, 480},        {1366, 768, false, 1, 600, 480, 800, 600},
        {640, 400, true, 0, 1, 1, 640, 480},          {639, 480, true, 0, 1, 1, 640, 480},  // width limits, below 640
        {700, 479, true, 0, 1, 1, 640, 480},          {799, 1000, false, 0, 1, 1, 640, 480},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        TScreenFit f = FitToScreen(c.w, c.h);
        EXPECT_EQ(f.TooSmall, c.tooSmall);
        if (c.tooSmall) continue;
        EXPECT_EQ(f.ScreenClass, c.cls);
        EXPECT_EQ(f.ScaleM, c.m);
        EXPECT_EQ(f.ScaleD, c.d);
        EXPECT_EQ(f.Width, c.width);
        EXPECT_EQ(f.Height, c.height);
    }
}

TEST(ScreenFit, TreeItemHeightRoundsHalvesToEven)
{
    EXPECT_EQ(TreeItemHeight(13, 0), 13);
    EXPECT_EQ(TreeItemHeight(13, 1), 16);  // 16.25
    EXPECT_EQ(TreeItemHeight(13, 2), 21);  // 20.8
    EXPECT_EQ(TreeItemHeight(10, 1), 12);  // 12.5 -> even
    EXPECT_EQ(TreeItemHeight(14, 1), 18);  // 17.5 -> even
    EXPECT_EQ(TreeItemHeight(15, 2), 24);
}

TEST(ScreenFit, ScaledCoordinateRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(ui::ScaleCoordinate(657, 600, 480), 821);  // 821.25
    EXPECT_EQ(ui::ScaleCoordinate(10, 600, 480), 13);  // 12.5
    EXPECT_EQ(ui::ScaleCoordinate(-10, 600, 480), -13);
    EXPECT_EQ(ui::ScaleCoordinate(497, 768, 480), 795);  // 795.2
    EXPECT_EQ(ui::ScaleCoordinate(5, 1, 1), 5);
}

TEST(ScreenFit, BackgroundByClassAndDepth)
{
    EXPECT_STREQ(BackgroundName(0, 32), "Bk6x4");
    EXPECT_STREQ(BackgroundName(1, 24), "Bk8x6");
    EXPECT_STREQ(BackgroundName(2, 16), "Bk10x7");
    EXPECT_STREQ(BackgroundName(0, 8), "Bk6x4256");
    EXPECT_STREQ(BackgroundName(1, 8), "Bk8x6256");
    EXPECT_STREQ(BackgroundName(2, 8), "Bk10x7256");
    EXPECT_STREQ(BackgroundName(1, 4), "Bk8x6");
}

}  // namespace
