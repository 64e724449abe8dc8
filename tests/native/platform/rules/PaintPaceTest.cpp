#include "platform/rules/PaintPace.h"

#include <gtest/gtest.h>

namespace {

using ui::PaintPace;
constexpr uint64_t F = PaintPace::kFrameMs;

TEST(PaintPace, DrawsAtOnceAfterAQuietFrameAndOwesWithinOne)
{
    // Each step: a change at `at`; whether it is drawn at once, and if not, when it is due.
    const struct {
        uint64_t at;
        bool drawNow;
        uint64_t dueIn;
    } steps[] = {
        {1000, true, 0},  // the first change
        {1001, false, F - 1},  // within the frame of that drawing
        {1000 + F - 1, false, 1},
        {1000 + F, true, 0},  // a frame later: drawn, nothing owed any more
        {1000 + F + 5, false, F - 5},
        {1000 + 3 * F, true, 0},  // long after
        {10, true, 0},  // a clock that went back does not hold the drawing
    };
    PaintPace pace;
    for (const auto& s : steps) {
        EXPECT_EQ(pace.Changed(s.at), s.drawNow) << s.at;
        EXPECT_EQ(pace.Owed(), !s.drawNow) << s.at;
        EXPECT_EQ(pace.DueIn(s.at), s.dueIn) << s.at;
    }
}

TEST(PaintPace, AnOwedDrawingIsPaidByDrawingAndForgottenOutOfSight)
{
    PaintPace pace;
    ASSERT_TRUE(pace.Changed(100));
    ASSERT_FALSE(pace.Changed(105));
    EXPECT_EQ(pace.DueIn(100 + F), 0u);  // due one frame after the last drawing
    pace.Drawn(100 + F);
    EXPECT_FALSE(pace.Owed());
    EXPECT_FALSE(pace.Changed(100 + F + 1)) << "the owed drawing counts as a drawing";

    pace.Forget();  // hidden: nothing is owed, and the next showing draws at once
    EXPECT_FALSE(pace.Owed());
    EXPECT_TRUE(pace.Changed(100 + F + 2));
}

TEST(PaintPace, ABurstOfChangesCostsOneDrawingPerFrameAndOwesTheLast)
{
    // A hundred changes a millisecond apart, each owed drawing paid as soon as it is due.
    PaintPace pace;
    int drawings = 0;
    for (uint64_t t = 0; t < 100; ++t) {
        if (pace.Owed() && pace.DueIn(t) == 0) {
            pace.Drawn(t);
            ++drawings;
        }
        if (pace.Changed(t)) ++drawings;
    }
    EXPECT_LE(drawings, static_cast<int>(100 / F) + 1);
    EXPECT_GE(drawings, static_cast<int>(100 / F));
    EXPECT_TRUE(pace.Owed());
    EXPECT_LE(pace.DueIn(99), F);
}

}  // namespace
