// The background control drawn into a memory DC and read back.
#include <gtest/gtest.h>

#include "controls/Bk.h"
#include "tests/support/win/Surface.h"

namespace {

constexpr COLORREF kPaper = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

using CountingBk = Counting<TBkControl>;

// A background control of w x h with neither frame nor fill, so only the picture shows.
class BkFixture : public ::testing::Test {
protected:
    void SetUpControl(int w, int h, TImageDrawStyle style)
    {
        bk.SetBounds(0, 0, w, h);
        bk.Background().Pen().SetStyle(ui::PenStyle::Clear);
        bk.Background().Brush().SetStyle(ui::BrushStyle::Clear);
        bk.Background().SetImageDrawStyle(style);
    }
    CountingBk bk;
};

}  // namespace

TEST_F(BkFixture, AlongsideTilesWholeCopiesFromTheTopLeft)
{
    // A 32 x 32 picture whose top-left pixel marks each copy.
    ui::Bitmap tile;
    PaintBitmap(tile, 32, 32, [](int x, int y) { return x == 0 && y == 0 ? kRed : kBlue; });
    SetUpControl(312, 113, idsAlongside);
    bk.Background().Image().Assign(&tile);
    Surface s(312, 113);
    s.Paint(bk);
    // 10 columns (x = 0 .. 288) of 4 copies (y = 0 .. 96), the last ones cut off.
    EXPECT_EQ(s.Count(kRed), 40);
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 4; ++row) EXPECT_EQ(s.At(col * 32, row * 32), kRed) << col << "," << row;
    EXPECT_EQ(s.Count(kPaper), 0);
}

TEST_F(BkFixture, CenterCutsALargerPictureOffOnAllSides)
{
    ui::Bitmap big;
    PaintBitmap(big, 40, 30, [](int x, int y) { return RGB(x * 5, y * 5, 0); });
    SetUpControl(20, 10, idsCenter);
    bk.Background().Image().Assign(&big);
    Surface s(20, 10);
    s.Paint(bk);
    // Placed at (-10, -10).
    EXPECT_EQ(s.At(0, 0), RGB(50, 50, 0));
    EXPECT_EQ(s.At(19, 9), RGB(145, 95, 0));
}

TEST_F(BkFixture, CenterAndTopLeftPlaceOneUnscaledCopy)
{
    ui::Bitmap red;
    PaintBitmap(red, 4, 2, [](int, int) { return kRed; });
    const struct {
        TImageDrawStyle style;
        int x, y;
    } cases[] = {{idsCenter, 3, 4}, {idsTopLeft, 0, 0}};
    for (const auto& c : cases) {
        SetUpControl(11, 10, c.style);
        bk.Background().Image().Assign(&red);
        Surface s(11, 10);
        s.Paint(bk);
        EXPECT_EQ(s.Count(kRed), 8) << c.style;
        EXPECT_EQ(s.At(c.x, c.y), kRed) << c.style;
        EXPECT_EQ(s.At(c.x + 3, c.y + 1), kRed) << c.style;
    }
}

TEST_F(BkFixture, StretchLeavesTheLastColumnAndRowUncovered)
{
    ui::Bitmap red;
    PaintBitmap(red, 3, 3, [](int, int) { return kRed; });
    SetUpControl(20, 12, idsStretch);
    bk.Background().Image().Assign(&red);
    Surface s(20, 12);
    s.Paint(bk);
    EXPECT_EQ(s.Count(kRed), 19 * 11);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(s.At(x, 11), kPaper);
    for (int y = 0; y < 12; ++y) EXPECT_EQ(s.At(19, y), kPaper);
}

TEST_F(BkFixture, HideShowsOnlyTheBrushAndTheFrame)
{
    ui::Bitmap red;
    PaintBitmap(red, 3, 3, [](int, int) { return kRed; });
    SetUpControl(10, 8, idsHide);
    bk.Background().Image().Assign(&red);
    bk.Background().Pen().SetStyle(ui::PenStyle::Solid);
    bk.Background().Brush().SetStyle(ui::BrushStyle::Solid);
    bk.Background().Brush().SetColor(ui::colors::Yellow);
    Surface s(10, 8);
    s.Paint(bk);
    EXPECT_EQ(s.Count(kRed), 0);
    EXPECT_EQ(s.Count(RGB(0, 0, 0)), 2 * 10 + 2 * 6);  // one-pixel black frame
    EXPECT_EQ(s.Count(RGB(255, 255, 0)), 8 * 6);
}

TEST_F(BkFixture, FrameIsDrawnWithoutAPictureAndWithThePenWidth)
{
    SetUpControl(10, 8, idsAlongside);
    bk.Background().Pen().SetStyle(ui::PenStyle::Solid);
    bk.Background().Pen().SetWidth(2);
    Surface s(10, 8);
    s.Paint(bk);
    EXPECT_EQ(s.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(s.At(9, 7), RGB(0, 0, 0));
    EXPECT_EQ(s.At(5, 4), kPaper);  // clear brush
}

TEST_F(BkFixture, AlongsideDoesNotTileAnEmptyPicture)
{
    ui::Bitmap empty;
    SetUpControl(10, 8, idsAlongside);
    bk.Background().Image().Assign(&empty);
    Surface s(10, 8);
    s.Paint(bk);
    EXPECT_EQ(s.Count(kPaper), 80);
}

TEST(TBkControl, StartsAt100By100WithAnAlongsideBackgroundAndPlatformTools)
{
    TBkControl bk;
    EXPECT_EQ(bk.Width(), 100);
    EXPECT_EQ(bk.Height(), 100);
    EXPECT_EQ(bk.Background().ImageDrawStyle(), idsAlongside);
    EXPECT_EQ(bk.Background().Brush(), ui::Brush());
    EXPECT_EQ(bk.Background().Pen(), ui::Pen());
    EXPECT_FALSE(bk.Background().Image().HasGraphic());
    EXPECT_EQ(bk.GetPalette(), ScreenPalette());
}

TEST(TBackground, DrawStyleChangesCallOnChangeOnlyWhenTheValueDiffers)
{
    TBackground bg;
    TBackground* sender = nullptr;
    int changes = 0;
    bg.OnChange = [&](TBackground& s) {
        ++changes;
        sender = &s;
    };
    bg.SetImageDrawStyle(idsAlongside);
    EXPECT_EQ(changes, 0);
    bg.SetImageDrawStyle(idsCenter);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sender, &bg);
    bg.Pen().SetWidth(3);  // the pen reports through its own notification
    EXPECT_EQ(changes, 1);
}

TEST(TBkControl, EveryRealChangeOfTheBackgroundRepaints)
{
    CountingBk bk;
    bk.Background().SetImageDrawStyle(idsAlongside);
    EXPECT_EQ(bk.repaints, 0);
    bk.Background().SetImageDrawStyle(idsCenter);
    EXPECT_EQ(bk.repaints, 1);

    bk.repaints = 0;
    bk.Background().Pen().SetWidth(2);
    bk.Background().Brush().SetColor(ui::colors::Navy);
    ui::Bitmap tile;
    PaintBitmap(tile, 2, 2, [](int, int) { return kRed; });
    bk.Background().Image().Assign(&tile);
    EXPECT_EQ(bk.repaints, 3);
    bk.Background().Pen().SetWidth(2);
    bk.Background().Brush().SetColor(ui::colors::Navy);
    bk.Background().SetImageDrawStyle(idsCenter);
    EXPECT_EQ(bk.repaints, 3);
}

TEST(TBkControl, AssigningABackgroundCopiesIt)
{
    ui::Bitmap tile;
    PaintBitmap(tile, 5, 6, [](int, int) { return kRed; });
    TBackground other;
    other.Pen().SetStyle(ui::PenStyle::Clear);
    other.Brush().SetColor(ui::colors::Navy);
    other.Image().Assign(&tile);
    other.SetImageDrawStyle(idsStretch);

    CountingBk bk;
    bk.SetBackground(other);
    EXPECT_GE(bk.repaints, 4);
    EXPECT_EQ(bk.Background().Pen().Style(), ui::PenStyle::Clear);
    EXPECT_EQ(bk.Background().Brush().GetColor(), ui::colors::Navy);
    EXPECT_EQ(bk.Background().ImageDrawStyle(), idsStretch);
    ASSERT_TRUE(bk.Background().Image().HasGraphic());
    EXPECT_NE(bk.Background().Image().GetGraphic(), other.Image().GetGraphic());
    EXPECT_EQ(bk.Background().Image().Width(), 5);

    other.Pen().SetStyle(ui::PenStyle::Solid);
    other.SetImageDrawStyle(idsHide);
    other.Image().Clear();
    EXPECT_EQ(bk.Background().Pen().Style(), ui::PenStyle::Clear);
    EXPECT_EQ(bk.Background().ImageDrawStyle(), idsStretch);
    EXPECT_TRUE(bk.Background().Image().HasGraphic());
}

TEST(TBkControl, APaintThatStartsDuringAPaintIsDropped)
{
    // A picture whose drawing paints the control again, as a nested paint would.
    struct Reentrant : ui::Graphic {
        TBkControl* bk = nullptr;
        HDC dc = nullptr;
        mutable int draws = 0;
        int Width() const override { return 4; }
        int Height() const override { return 4; }
        bool Empty() const override { return false; }
        void Draw(ui::Canvas&, int, int) const override
        {
            if (++draws == 1) bk->PaintTo(dc, 0, 0);
        }
        void StretchDraw(ui::Canvas&, const RECT&) const override {}
        std::unique_ptr<ui::Graphic> Clone() const override
        {
            auto c = std::make_unique<Reentrant>();
            c->bk = bk;
            c->dc = dc;
            return c;
        }
    };
    TBkControl bk;
    bk.SetBounds(0, 0, 4, 4);
    bk.Background().SetImageDrawStyle(idsTopLeft);
    Surface s(4, 4);
    auto picture = std::make_unique<Reentrant>();
    picture->bk = &bk;
    picture->dc = s.Dc();
    bk.Background().Image().Take(std::move(picture));
    s.Paint(bk);
    auto* drawn = dynamic_cast<const Reentrant*>(bk.Background().Image().GetGraphic());
    EXPECT_EQ(drawn->draws, 1);
}
