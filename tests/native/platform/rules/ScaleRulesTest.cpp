#include "platform/rules/ScaleRules.h"

#include <gtest/gtest.h>

namespace {

using ui::ScaleBounds;
using ui::ScaleCoordinate;
using ui::ScaledFontHeight;

TEST(ScaleRules, CoordinatesRoundToNearestWithHalvesAwayFromZero)
{
    const struct {
        int v, m, d, scaled;
    } cases[] = {
        {657, 600, 480, 821},  // 821.25
        {2, 5, 4, 3},  // 2.5
        {-2, 5, 4, -3},  // -2.5
        {6, 5, 4, 8},  // 7.5
        {3, 8, 5, 5},  // 4.8
        {7, 8, 5, 11},  // 11.2
        {2, 5, -4, -3},       {-2, -5, 4, 3}, {9, 1, 1, 9}, {9, 3, 0, 9},  // no ratio: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleCoordinate(c.v, c.m, c.d), c.scaled) << c.v << " by " << c.m << "/" << c.d;
}

// Edges are scaled, not sizes: a control keeps touching its neighbour, and its size is
// what lies between its scaled edges.
TEST(ScaleRules, BoundsScaleTheirEdges)
{
    const struct {
        int left, top, width, height, m, d;
        int sLeft, sTop, sWidth, sHeight;
    } cases[] = {
        {1, 1, 1, 1, 600, 480, 1, 1, 2, 2},  // edges 1.25 and 2.5: 1 and 3
        {10, 300, 150, 20, 600, 480, 13, 375, 187, 25},  // 12.5 .. 200: 13 .. 200
        {285, 284, 48, 15, 768, 480, 456, 454, 77, 24},
        {0, 0, 657, 497, 1024, 640, 0, 0, 1051, 795},
        {5, 5, 30, 30, 1, 1, 5, 5, 30, 30},
    };
    for (const auto& c : cases) {
        const ui::ScaledBounds b = ScaleBounds(c.left, c.top, c.width, c.height, c.m, c.d);
        EXPECT_EQ(b.Left, c.sLeft) << c.left << "," << c.top << " by " << c.m << "/" << c.d;
        EXPECT_EQ(b.Top, c.sTop) << c.left << "," << c.top << " by " << c.m << "/" << c.d;
        EXPECT_EQ(b.Width, c.sWidth) << c.left << "," << c.top << " by " << c.m << "/" << c.d;
        EXPECT_EQ(b.Height, c.sHeight) << c.left << "," << c.top << " by " << c.m << "/" << c.d;
    }
    // Neighbours that touch keep touching: the same ratio takes both to one edge.
    for (int left = 0; left < 40; ++left) {
        const ui::ScaledBounds a = ScaleBounds(left, 0, 7, 7, 5, 4), b = ScaleBounds(left + 7, 0, 9, 7, 5, 4);
        EXPECT_EQ(a.Left + a.Width, b.Left) << left;
    }
}

TEST(ScaleRules, FontHeightsGoByWholePoints)
{
    const struct {
        int height, m, d, scaled;
    } cases[] = {
        {11, 5, 4, 13},  // 8 pt -> 10 pt = 13.33 px
        {11, 8, 5, 17},  // 8 pt -> 12.8 = 13 pt = 17.33 px
        {11, 3, 2, 16},  // 8 pt -> 12 pt
        {12, 5, 4, 15},  // 9 pt -> 11.25 = 11 pt = 14.67 px
        {15, 8, 5, 24},  // 11.25 = 11 pt -> 17.6 = 18 pt
        {13, 1, 1, 13},  // 9.75 = 10 pt and back: 13.33 px
        {-11, 5, 4, -13}, {11, 5, 0, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledFontHeight(c.height, c.m, c.d), c.scaled) << c.height << " by " << c.m << "/" << c.d;
}

}  // namespace
