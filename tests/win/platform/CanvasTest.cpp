// Drawing through the canvas into a memory bitmap, read back pixel by pixel.
#include "platform/Canvas.h"
#include "tests/support/win/Pixels.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

// A 32-bit DIB section in a memory DC: pixels read back exactly as drawn.
class Surface {
public:
    Surface(int w, int h) : w_(w), h_(h)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bitmap_.reset(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0));
        old_ = SelectObject(dc_.Get(), bitmap_.get());
        RECT r{0, 0, w, h};
        FillRect(dc_.Get(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Surface() { SelectObject(dc_.Get(), old_); }
    HDC Dc() const { return dc_.Get(); }
    COLORREF At(int x, int y) const { return GetPixel(dc_.Get(), x, y); }
    // Number of pixels of a colour in a rectangle.
    int Count(COLORREF c, RECT r) const { return CountPixels(dc_.Get(), c, r); }
    int Count(COLORREF c) const { return Count(c, RECT{0, 0, w_, h_}); }

private:
    MemoryDc dc_;
    GdiPtr<HBITMAP> bitmap_;
    void* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int w_, h_;
};

constexpr COLORREF kWhite = RGB(255, 255, 255), kNavy = RGB(0, 0, 128), kSilver = RGB(192, 192, 192),
                   kRed = RGB(255, 0, 0), kBlack = RGB(0, 0, 0);

TEST(Canvas, RectangleFillsWithBrushAndOutlinesWithPen)
{
    Surface s(20, 20);
    Canvas c(s.Dc());
    c.Brush().SetColor(colors::Navy);
    c.Pen().SetColor(colors::Silver);
    c.Rectangle(2, 3, 12, 10);
    EXPECT_EQ(s.At(2, 3), kSilver);
    EXPECT_EQ(s.At(11, 9), kSilver);
    EXPECT_EQ(s.At(5, 5), kNavy);
    EXPECT_EQ(s.At(12, 10), kWhite) << "right and bottom are exclusive";
    EXPECT_EQ(s.Count(kSilver), 2 * 10 + 2 * 5);
}

TEST(Canvas, ClearStylesDrawNothing)
{
    Surface s(20, 20);
    Canvas c(s.Dc());
    c.Brush().SetStyle(BrushStyle::Clear);
    c.Pen().SetStyle(PenStyle::Clear);
    c.Rectangle(0, 0, 20, 20);
    c.RoundRect(0, 0, 20, 20, 4, 4);
    EXPECT_EQ(s.Count(kWhite), 400);
    // With the pen back, only the outline shows.
    c.Pen().SetStyle(PenStyle::Solid);
    c.Rectangle(0, 0, 20, 20);
    EXPECT_EQ(s.Count(kBlack), 76);
    EXPECT_EQ(s.At(10, 10), kWhite);
}

TEST(Canvas, LinesFollowThePenPosition)
{
    Surface s(10, 10);
    Canvas c(s.Dc());
    c.Pen().SetColor(colors::Red);
    c.MoveTo(9, 0);
    c.LineTo(0, 0);
    c.LineTo(0, 9);
    EXPECT_EQ(s.Count(kRed), 18);
    EXPECT_EQ(c.PenPos().y, 9);
}

TEST(Canvas, TextWithClearBrushLeavesTheBackground)
{
    Surface s(60, 20);
    Canvas c(s.Dc());
    c.Font() = Font("Arial", 11, colors::Red, fsBold);
    c.Brush().SetStyle(BrushStyle::Clear);
    c.TextAt(2, 2, "Afdrukken");
    SIZE ext = c.TextExtent("Afdrukken");
    EXPECT_GT(ext.cx, 30);
    EXPECT_GE(ext.cy, 11);
    EXPECT_GT(s.Count(kRed, RECT{2, 2, 2 + ext.cx, 2 + ext.cy}), 20);
    EXPECT_EQ(s.Count(kRed, RECT{2 + ext.cx + 1, 0, 60, 20}), 0);
    // An opaque brush paints the text cell.
    c.Brush().SetStyle(BrushStyle::Solid);
    c.Brush().SetColor(colors::Navy);
    c.TextAt(0, 0, "i");
    EXPECT_EQ(s.At(0, 0), kNavy);
}

TEST(Canvas, Cp1252TextIsWidenedAtTheBoundary)
{
    Surface s(10, 10);
    Canvas c(s.Dc());
    // "kopiëren": the e with diaeresis is byte EB in Windows-1252.
    EXPECT_EQ(Widen("kopi\xEBren"), L"kopi\u00EBren");
    EXPECT_EQ(Narrow(L"\u20AC"), "\x80");
    EXPECT_EQ(c.TextWidth("\xEB"), c.TextWidth("e")) << "one glyph, not two bytes";
}

TEST(Canvas, DrawTextBreaksWordsInsideTheRectangle)
{
    Surface s(80, 80);
    Canvas c(s.Dc());
    c.Font() = Font("Arial", 11, colors::Black);
    c.Brush().SetStyle(BrushStyle::Clear);
    RECT one{0, 0, 1000, 100};
    int lineHeight = c.DrawTextIn("woord", one, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    RECT r{0, 0, 80, 80};
    int h = c.DrawTextIn("een twee drie vier vijf zes zeven acht", r, DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_GE(h, 3 * lineHeight) << "broken into several lines";
    EXPECT_GT(s.Count(kBlack, RECT{0, 2 * lineHeight, 80, 3 * lineHeight}), 0);
}

TEST(Canvas, DetachRestoresTheDcsOwnObjects)
{
    Surface s(10, 10);
    HGDIOBJ pen = GetCurrentObject(s.Dc(), OBJ_PEN), brush = GetCurrentObject(s.Dc(), OBJ_BRUSH),
            font = GetCurrentObject(s.Dc(), OBJ_FONT);
    {
        Canvas c(s.Dc());
        c.Pen().SetColor(colors::Red);
        c.Brush().SetColor(colors::Navy);
        c.Rectangle(0, 0, 5, 5);
        c.TextWidth("x");
        c.Pen().SetWidth(3);  // a second pen replaces the first while drawing
        c.LineTo(9, 9);
        EXPECT_NE(GetCurrentObject(s.Dc(), OBJ_PEN), pen);
    }
    EXPECT_EQ(GetCurrentObject(s.Dc(), OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(s.Dc(), OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(s.Dc(), OBJ_FONT), font);
}

TEST(Gdi, SelectGuardPutsThePreviousObjectBack)
{
    Surface s(4, 4);
    HGDIOBJ before = GetCurrentObject(s.Dc(), OBJ_BRUSH);
    GdiPtr<HBRUSH> navy(CreateSolidBrush(kNavy));
    {
        SelectGuard keep(s.Dc(), navy.get());
        EXPECT_EQ(GetCurrentObject(s.Dc(), OBJ_BRUSH), navy.get());
        GdiPtr<HBRUSH> red(CreateSolidBrush(kRed));
        {
            SelectGuard inner(s.Dc(), red.get());
            EXPECT_EQ(GetCurrentObject(s.Dc(), OBJ_BRUSH), red.get());
        }
        EXPECT_EQ(GetCurrentObject(s.Dc(), OBJ_BRUSH), navy.get());
    }
    EXPECT_EQ(GetCurrentObject(s.Dc(), OBJ_BRUSH), before);
}

TEST(Gdi, BackBufferCopiesWhatWasDrawn)
{
    Surface s(10, 10);
    {
        BackBuffer buf(s.Dc(), 4, 4);
        ASSERT_TRUE(buf.Ok());
        Canvas c(buf.Dc());
        c.Brush().SetColor(colors::Red);
        c.FillRect(RECT{0, 0, 4, 4});
        buf.CopyTo(s.Dc(), 3, 3);
    }
    EXPECT_EQ(s.Count(kRed), 16);
    EXPECT_EQ(s.At(3, 3), kRed);
    EXPECT_EQ(s.At(7, 7), kWhite);
}

TEST(Graphics, BitmapDrawsAndStretchesWithTheCopyMode)
{
    Surface s(40, 20);
    Bitmap bm;
    ASSERT_TRUE(bm.SetSize(4, 2));
    bm.GetCanvas().Brush().SetColor(colors::Navy);
    bm.GetCanvas().FillRect(RECT{0, 0, 4, 2});
    Canvas c(s.Dc());
    c.Draw(1, 1, bm);
    EXPECT_EQ(s.Count(kNavy), 8);
    EXPECT_EQ(s.At(1, 1), kNavy);
    c.SetStretchMode(COLORONCOLOR);
    c.StretchDraw(RECT{10, 0, 30, 10}, bm);
    EXPECT_EQ(s.Count(kNavy, RECT{10, 0, 30, 10}), 200);
    // NOTSRCCOPY inverts: navy becomes (255, 255, 127).
    c.SetCopyMode(NOTSRCCOPY);
    c.Draw(35, 0, bm);
    EXPECT_EQ(s.At(35, 0), RGB(255, 255, 127));
}

TEST(Graphics, PictureCopiesOnAssignAndReportsChanges)
{
    Bitmap bm;
    ASSERT_TRUE(bm.SetSize(3, 5));
    Picture a, b;
    int changes = 0;
    b.OnChange = [&] { ++changes; };
    a.Assign(&bm);
    b = a;
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(b.HasGraphic());
    EXPECT_NE(b.AsBitmap()->Handle(), bm.Handle()) << "a copy, not the same handle";
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 5);
    b.Clear();
    EXPECT_FALSE(b.HasGraphic());
    EXPECT_EQ(changes, 2);
}

TEST(Graphics, IconKeepsItsTransparentParts)
{
    Surface s(40, 40);
    Icon icon;
    icon.SetHandle(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
    ASSERT_FALSE(icon.Empty());
    EXPECT_EQ(icon.Width(), GetSystemMetrics(SM_CXICON));
    Canvas c(s.Dc());
    c.Draw(0, 0, icon);
    EXPECT_GT(s.Count(kWhite), 0);
    EXPECT_LT(s.Count(kWhite), 40 * 40);
}

TEST(Graphics, SettersReportOnlyRealChanges)
{
    int changes = 0;
    Pen p;
    p.OnChange = [&] { ++changes; };
    p.SetColor(colors::Black);  // the initial value
    p.SetWidth(1);
    EXPECT_EQ(changes, 0);
    p.SetColor(colors::Silver);
    Pen other;
    other.SetColor(colors::Silver);
    p = other;  // same values
    EXPECT_EQ(changes, 1);
    other.SetStyle(PenStyle::Clear);
    p = other;
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(static_cast<bool>(Pen(p).OnChange)) << "copies never take the callback";
}

}  // namespace
