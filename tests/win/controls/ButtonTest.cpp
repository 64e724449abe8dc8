// The painted button: geometry and glyph rules, and its looks drawn into memory DCs.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "controls/MMBtns.h"
#include "platform/Application.h"
#include "tests/support/win/Surface.h"

namespace {

constexpr COLORREF kPaper = RGB(0, 255, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGray = RGB(128, 128, 128);

using CountingBtn = Counting<TBaseBtn>;

// The text button of the example: 60 x 20, square corners so the rectangles show exactly.
void MakeTextButton(TBaseBtn& b)
{
    b.SetBounds(0, 0, 60, 20);
    b.Brush().SetColor(ui::colors::Navy);
    b.Pen().SetColor(ui::colors::Silver);
    b.SetShadowColor(ui::colors::Black);
    b.SetFaceWidth(0.95);
    b.SetFaceHeight(0.7);
    b.SetShadowXOffset(0.01);
    b.SetShadowYOffset(0.05);
    b.SetCaptionXOffset(0.09);
    b.Font() = ui::Font("Arial", 11, ui::colors::Yellow);
}

// No face and no frame: only the caption and the glyphs show.
void Faceless(TBaseBtn& b, const std::string& caption)
{
    b.SetFaceVisible(false);
    b.Pen().SetStyle(ui::PenStyle::Clear);
    b.SetCaption(caption);
}

struct Pixel {
    int x, y;
    COLORREF colour;
};

void ExpectPixels(const Surface& s, std::initializer_list<Pixel> pixels)
{
    for (const Pixel& p : pixels) EXPECT_EQ(s.At(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
}

// What a bare caption at (x, y) looks like in the button's font and colour.
void ReferenceCaption(Surface& s, const TBaseBtn& b, int x, int y, ui::Color colour)
{
    ui::Canvas c(s.Dc());
    c.SetFont(b.Font());
    c.Font().SetColor(colour);
    c.Brush().SetStyle(ui::BrushStyle::Clear);
    c.TextAt(x, y, b.Caption());
}

}  // namespace

TEST(ButtonGeometry, RoundsHalvesToTheEvenNeighbour)
{
    const struct {
        double v;
        int r;
    } cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {3.5, 4},    {-0.5, 0},  {-1.5, -2},
                 {-2.5, -2}, {2.49, 2}, {2.51, 3}, {-2.51, -3}, {57.0, 57}, {0.0, 0}};
    for (const auto& c : cases) EXPECT_EQ(btn::Round(c.v), c.r) << c.v;
}

TEST(ButtonGeometry, TheSixtyByTwentyExample)
{
    btn::Fractions f;
    f.faceW = 0.95;
    f.faceH = 0.7;
    f.shadowX = 0.01;
    f.shadowY = 0.05;
    f.captionX = 0.09;
    auto eq = [](RECT r, RECT e) {
        return r.left == e.left && r.top == e.top && r.right == e.right && r.bottom == e.bottom;
    };
    EXPECT_TRUE(eq(btn::Face(f, 60, 20, false), RECT{0, 0, 57, 14}));
    EXPECT_TRUE(eq(btn::Face(f, 60, 20, true), RECT{1, 1, 58, 15}));
    POINT up = btn::CaptionPlace(f, 60, 20, false), down = btn::CaptionPlace(f, 60, 20, true);
    EXPECT_EQ(up.x, 5);
    EXPECT_EQ(up.y, 0);
    EXPECT_EQ(down.x, 6);
    EXPECT_EQ(down.y, 1);
    // Scaled by 1.25 the shapes follow: 75 x 25.
    EXPECT_TRUE(eq(btn::Face(f, 75, 25, false), RECT{0, 0, 71, 18}));
}

TEST(ButtonGeometry, GlyphPlaces)
{
    btn::Fractions f;
    f.glyphX = 0.1;
    f.glyphY = 0.25;
    f.shadowX = 0.05;
    f.shadowY = 0.1;
    const struct {
        bool centred, pressed;
        POINT at;
    } cases[] = {
        {true, false, {(40 - 9) / 2, (20 - 6) / 2}},  // (15, 7)
        {true, true, {15 + 2, 7 + 2}},
        {false, false, {4, 5}},
        {false, true, {btn::Round(0.15 * 40), btn::Round(0.35 * 20)}},
    };
    for (const auto& c : cases) {
        POINT p = btn::GlyphPlace(f, 40, 20, 9, 6, c.centred, c.pressed);
        EXPECT_EQ(p.x, c.at.x) << c.centred << c.pressed;
        EXPECT_EQ(p.y, c.at.y) << c.centred << c.pressed;
    }
    RECT area = btn::GlyphArea(f, 40, 20, true);
    EXPECT_EQ(area.left, 6);
    EXPECT_EQ(area.top, 7);
    EXPECT_EQ(area.right, btn::Round((0.1 + 0.2 + 0.05) * 40));
    EXPECT_EQ(area.bottom, btn::Round((0.25 + 0.8 + 0.1) * 20));
}

TEST(ButtonGeometry, GlyphChoiceHasNoFallbackForDownAndDisabled)
{
    using btn::GlyphSlot;
    using btn::Look;
    const struct {
        Look look;
        bool up, down, disabled, upIsDown;
        GlyphSlot expected;
    } cases[] = {
        {Look::Up, true, true, true, false, GlyphSlot::Up},
        {Look::Up, false, true, true, false, GlyphSlot::None},
        {Look::Pressed, true, true, true, false, GlyphSlot::Down},
        {Look::Pressed, true, false, true, false, GlyphSlot::None},
        {Look::Pressed, true, true, false, true, GlyphSlot::Up},
        {Look::Pressed, false, true, false, true, GlyphSlot::None},
        {Look::Disabled, true, true, true, false, GlyphSlot::Disabled},
        {Look::Disabled, true, true, false, false, GlyphSlot::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(btn::ChooseGlyph(c.look, c.up, c.down, c.disabled, c.upIsDown), c.expected)
            << static_cast<int>(c.look) << c.up << c.down << c.disabled << c.upIsDown;
}

TEST(TBaseBtn, StartsWithTheDocumentedValuesAndInstallsTheHandCursors)
{
    TBaseBtn b;
    EXPECT_EQ(b.Width(), 120);
    EXPECT_EQ(b.Height(), 40);
    EXPECT_EQ(b.Brush(), ui::Brush());
    EXPECT_EQ(b.Pen(), ui::Pen());
    EXPECT_FALSE(b.ButtonIsDown());
    EXPECT_FALSE(b.ButtonIsHot());
    EXPECT_EQ(b.Caption(), "");
    EXPECT_EQ(b.CaptionPenColor(), ui::colors::Black);
    EXPECT_FALSE(b.CaptionPenVisible());
    EXPECT_EQ(b.FaceHeight(), 0.5);
    EXPECT_EQ(b.FaceWidth(), 0.8);
    EXPECT_TRUE(b.FaceVisible());
    EXPECT_EQ(b.GlyphHeight(), 0.8);
    EXPECT_EQ(b.GlyphWidth(), 0.2);
    EXPECT_FALSE(b.GlyphCentered());
    EXPECT_FALSE(b.GlyphStretched());
    EXPECT_FALSE(b.GlyphUpIsGlyphDown());
    EXPECT_EQ(b.ShadowColor(), ui::colors::Gray);
    EXPECT_EQ(b.ShadowXOffset(), 0.0);
    EXPECT_TRUE(b.Enabled());
    EXPECT_TRUE(b.Visible());
    EXPECT_TRUE(b.ParentFont());
    EXPECT_TRUE(b.ParentShowHint());
    EXPECT_FALSE(b.Pressed());
    EXPECT_EQ(b.GetPalette(), ScreenPalette());

    EXPECT_EQ(b.Cursor(), crHandPoint);
    HINSTANCE self = GetModuleHandleW(nullptr);
    EXPECT_EQ(ui::Screen().CursorHandle(-19), LoadCursorW(self, L"HandCursor"));
    EXPECT_EQ(ui::Screen().CursorHandle(-20), LoadCursorW(self, L"HandNoFingersCursor"));
    EXPECT_NE(ui::Screen().CursorHandle(-19), LoadCursorW(nullptr, IDC_APPSTARTING));
}

TEST(TBaseBtn, DrawsTheExampleFaceShadowAndCaption)
{
    TBaseBtn b;
    MakeTextButton(b);
    Surface s(60, 20);
    s.Paint(b);
    ExpectPixels(s, {
                        // Face (0, 0)-(57, 14): silver outline, navy inside.
                        {0, 0, kSilver},
                        {56, 13, kSilver},
                        {1, 12, kNavy},
                        {55, 1, kNavy},
                        // Shadow (1, 1)-(58, 15) shows right of and under the face.
                        {57, 1, kBlack},
                        {57, 14, kBlack},
                        {1, 14, kBlack},
                        {57, 0, kPaper},
                        {0, 14, kPaper},
                        {58, 5, kPaper},
                        {5, 15, kPaper},
                    });
}

TEST(TBaseBtn, CaptionStandsAtItsPlaceAndMovesWhenPressed)
{
    const struct {
        bool down;
        int x, y;
    } cases[] = {{false, 5, 0}, {true, 6, 1}};
    for (const auto& c : cases) {
        TBaseBtn b;
        MakeTextButton(b);
        Faceless(b, "Afdrukken");
        b.SetButtonIsDown(c.down);
        Surface drawn(60, 20), expected(60, 20);
        drawn.Paint(b);
        ReferenceCaption(expected, b, c.x, c.y, ui::colors::Yellow);
        EXPECT_TRUE(drawn.SameAs(expected)) << "pressed " << c.down;
        EXPECT_GT(drawn.Count(RGB(255, 255, 0)), 20);
    }
}

TEST(TBaseBtn, PressedLookMovesTheFaceOntoTheShadow)
{
    TBaseBtn b;
    MakeTextButton(b);
    b.SetButtonIsDown(true);
    Surface s(60, 20);
    s.Paint(b);
    ExpectPixels(s, {{0, 0, kPaper}, {1, 1, kSilver}, {57, 14, kSilver}, {2, 2, kNavy}, {58, 15, kPaper}});
    EXPECT_EQ(s.Count(kBlack), 0);  // no shadow
}

TEST(TBaseBtn, DisabledLookKeepsFaceAndShadowAndGreysTheCaption)
{
    TBaseBtn b;
    MakeTextButton(b);
    b.SetCaption("Afdrukken");
    b.SetEnabled(false);
    Surface s(60, 20);
    s.Paint(b);
    EXPECT_EQ(s.At(0, 0), kSilver);
    EXPECT_EQ(s.At(57, 5), kBlack);
    EXPECT_EQ(s.Count(RGB(255, 255, 0)), 0);
    EXPECT_GT(s.Count(ui::ToRgb(ui::colors::GrayText)), 10);
}

TEST(TBaseBtn, DisabledWhileHeldDownKeepsTheShadowUnderAnUnshiftedFace)
{
    // The mode buttons: one is held down by the application when the panel is disabled.
    TBaseBtn up, held;
    for (TBaseBtn* b : {&up, &held}) {
        MakeTextButton(*b);
        b->SetEnabled(false);
    }
    held.SetButtonIsDown(true);
    Surface upLook(60, 20), heldLook(60, 20);
    upLook.Paint(up);
    heldLook.Paint(held);
    // Face (0, 0)-(57, 14) over its shadow (1, 1)-(58, 15), as in the disabled look.
    ExpectPixels(heldLook, {{0, 0, kSilver},
                            {56, 13, kSilver},
                            {1, 12, kNavy},
                            {57, 1, kBlack},
                            {57, 14, kBlack},
                            {1, 14, kBlack},
                            {57, 0, kPaper},
                            {0, 14, kPaper}});
    EXPECT_TRUE(heldLook.SameAs(upLook));
    EXPECT_GT(heldLook.Count(kBlack), 60);
}

TEST(TBaseBtn, ACaptionTooBigForItsScaledFaceIsFittedAPixelSmallerAtATime)
{
    const struct {
        const char* what;
        int width, height, font;
        bool face;
        bool shrinks;
    } cases[] = {
        {"the unscaled button", 25, 20, 11, true, false},
        {"scaled by 1.25, the font by 13/11", 31, 25, 13, true, true},
        {"a font far too big", 31, 25, 24, true, true},
        {"no face to fit", 31, 25, 24, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TBaseBtn b;
        MakeTextButton(b);
        b.SetBounds(0, 0, c.width, c.height);
        b.SetCaptionXOffset(0.15);
        b.SetCaption("Niet");
        b.SetFaceVisible(c.face);
        b.Font().SetHeight(c.font);
        b.FitCaptionInFace();
        EXPECT_EQ(b.Font().Height() < c.font, c.shrinks) << b.Font().Height();
        if (!c.face) continue;
        // Up and pressed, the caption's ink keeps a pixel of face inside the outline.
        for (bool down : {false, true}) {
            b.SetButtonIsDown(down);
            Surface s(c.width, c.height);
            s.Paint(b);
            btn::Fractions f;
            f.faceW = 0.95;
            f.faceH = 0.7;
            f.shadowX = 0.01;
            f.shadowY = 0.05;
            const RECT face = btn::Face(f, c.width, c.height, down);
            int inked = 0, outside = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    if (s.At(x, y) == RGB(255, 255, 0)) {
                        ++inked;
                        outside += x < face.left + 2 || x >= face.right - 2 || y < face.top + 2 || y >= face.bottom - 2;
                    }
            EXPECT_GT(inked, 10) << "pressed " << down;
            EXPECT_EQ(outside, 0) << "pressed " << down;
        }
    }
}

TEST(TBaseBtn, CaptionPenDrawsAnOffsetCopy)
{
    TBaseBtn b;
    MakeTextButton(b);
    Faceless(b, "En");
    b.SetCaptionPenVisible(true);
    b.SetCaptionPenColor(ui::colors::Red);
    Surface drawn(60, 20), expected(60, 20);
    drawn.Paint(b);
    ReferenceCaption(expected, b, 4, -1, ui::colors::Red);
    ReferenceCaption(expected, b, 5, 0, ui::colors::Yellow);
    EXPECT_TRUE(drawn.SameAs(expected));
}

TEST(TBaseBtn, FacelessButtonShowsOnlyTheFrameOfItsState)
{
    // Which colour each corner gets: the frame path runs from the top-right corner
    // along the top, down the left, along the bottom and up the right side.
    const struct {
        const char* what;
        bool hot, down, clearPen;
        COLORREF topLeft, bottomRight;
    } cases[] = {
        {"up", false, false, false, kPaper, kPaper},
        {"hot", true, false, false, kWhite, kGray},
        {"pressed", false, true, false, kGray, kWhite},
        {"hot and clear pen", true, false, true, kPaper, kPaper},
        {"pressed and clear pen", false, true, true, kPaper, kPaper},
    };
    for (const auto& c : cases) {
        TBaseBtn b;
        b.SetBounds(0, 0, 12, 8);
        b.SetFaceVisible(false);
        b.SetButtonIsHot(c.hot);
        b.SetButtonIsDown(c.down);
        if (c.clearPen) b.Pen().SetStyle(ui::PenStyle::Clear);
        Surface s(12, 8);
        s.Paint(b);
        EXPECT_EQ(s.At(0, 0), c.topLeft) << c.what;
        EXPECT_EQ(s.At(11, 0), c.topLeft) << c.what;
        EXPECT_EQ(s.At(5, 0), c.topLeft) << c.what;
        EXPECT_EQ(s.At(0, 4), c.topLeft) << c.what;
        EXPECT_EQ(s.At(0, 7), c.bottomRight) << c.what;
        EXPECT_EQ(s.At(11, 7), c.bottomRight) << c.what;
        EXPECT_EQ(s.At(11, 4), c.bottomRight) << c.what;
        EXPECT_EQ(s.Count(kPaper), c.topLeft == kPaper ? 96 : 96 - 36) << c.what;
    }
}

TEST(TBaseBtn, EachLookDrawsItsOwnGlyph)
{
    ui::Bitmap red, blue, white;
    PaintBitmap(red, 6, 4, [](int, int) { return RGB(255, 0, 0); });
    PaintBitmap(blue, 6, 4, [](int, int) { return RGB(0, 0, 255); });
    PaintBitmap(white, 6, 4, [](int, int) { return kWhite; });
    enum Setup { Up, Pressed, Disabled };
    const struct {
        const char* what;
        Setup setup;
        bool up, down, disabled, upIsDown;
        COLORREF centre;
    } cases[] = {
        {"up", Up, true, true, true, false, RGB(255, 0, 0)},
        {"pressed", Pressed, true, true, true, false, RGB(0, 0, 255)},
        {"pressed, no down glyph", Pressed, true, false, true, false, kPaper},
        {"pressed, up glyph is down glyph", Pressed, true, true, true, true, RGB(255, 0, 0)},
        {"disabled", Disabled, true, true, true, false, kWhite},
        {"disabled, no disabled glyph", Disabled, true, true, false, false, kPaper},
    };
    for (const auto& c : cases) {
        TBaseBtn b;
        b.SetBounds(0, 0, 20, 10);
        Faceless(b, "");
        b.SetGlyphCentered(true);
        if (c.up) b.SetGlyphUp(&red);
        if (c.down) b.SetGlyphDown(&blue);
        if (c.disabled) b.SetGlyphDisabled(&white);
        b.SetGlyphUpIsGlyphDown(c.upIsDown);
        if (c.setup == Pressed) b.SetButtonIsDown(true);
        if (c.setup == Disabled) b.SetEnabled(false);
        Surface s(20, 10);
        s.Paint(b);
        EXPECT_EQ(s.At(9, 4), c.centre) << c.what;
        EXPECT_EQ(s.Count(c.centre), c.centre == kPaper ? 200 : 24) << c.what;
    }
}

TEST(TBaseBtn, UnscaledAndStretchedGlyphsStandInTheirAreas)
{
    ui::Bitmap red;
    PaintBitmap(red, 2, 2, [](int, int) { return RGB(255, 0, 0); });
    TBaseBtn b;
    b.SetBounds(0, 0, 40, 20);
    Faceless(b, "");
    b.SetGlyphUp(&red);
    b.SetGlyphXOffset(0.25);
    b.SetGlyphYOffset(0.5);
    Surface s(40, 20);
    s.Paint(b);
    EXPECT_EQ(s.Count(RGB(255, 0, 0)), 4);
    EXPECT_EQ(s.At(10, 10), RGB(255, 0, 0));

    b.SetGlyphStretched(true);  // area (10, 10)-(18, 26): 8 wide, cut at the bottom
    s.Fill(kPaper);
    s.Paint(b);
    EXPECT_EQ(s.Count(RGB(255, 0, 0)), 8 * 10);
    EXPECT_EQ(s.At(17, 19), RGB(255, 0, 0));
    EXPECT_EQ(s.At(18, 19), kPaper);
}

TEST(TBaseBtn, CentredAndStretchedExcludeEachOther)
{
    TBaseBtn b;
    b.SetGlyphStretched(true);
    b.SetGlyphCentered(true);
    EXPECT_FALSE(b.GlyphStretched());
    EXPECT_TRUE(b.GlyphCentered());
    b.SetGlyphStretched(true);
    EXPECT_FALSE(b.GlyphCentered());
    EXPECT_TRUE(b.GlyphStretched());
    b.SetGlyphCentered(false);
    EXPECT_TRUE(b.GlyphStretched());
}

TEST(TBaseBtn, SettersRepaintOnlyWhenTheValueChanges)
{
    CountingBtn b;
    using Setter = std::function<void(CountingBtn&)>;
    const struct {
        const char* what;
        Setter same, other;
    } cases[] = {
        {"ButtonIsDown", [](CountingBtn& x) { x.SetButtonIsDown(false); },
         [](CountingBtn& x) { x.SetButtonIsDown(true); }},
        {"ButtonIsHot", [](CountingBtn& x) { x.SetButtonIsHot(false); },
         [](CountingBtn& x) { x.SetButtonIsHot(true); }},
        {"CaptionPenColor", [](CountingBtn& x) { x.SetCaptionPenColor(ui::colors::Black); },
         [](CountingBtn& x) { x.SetCaptionPenColor(ui::colors::Red); }},
        {"CaptionPenVisible", [](CountingBtn& x) { x.SetCaptionPenVisible(false); },
         [](CountingBtn& x) { x.SetCaptionPenVisible(true); }},
        {"CaptionXOffset", [](CountingBtn& x) { x.SetCaptionXOffset(0); },
         [](CountingBtn& x) { x.SetCaptionXOffset(0.1); }},
        {"CaptionYOffset", [](CountingBtn& x) { x.SetCaptionYOffset(0); },
         [](CountingBtn& x) { x.SetCaptionYOffset(0.1); }},
        {"CaptionXRound", [](CountingBtn& x) { x.SetCaptionXRound(0); }, [](CountingBtn& x) { x.SetCaptionXRound(2); }},
        {"CaptionYRound", [](CountingBtn& x) { x.SetCaptionYRound(0); }, [](CountingBtn& x) { x.SetCaptionYRound(2); }},
        {"FaceHeight", [](CountingBtn& x) { x.SetFaceHeight(0.5); }, [](CountingBtn& x) { x.SetFaceHeight(0.7); }},
        {"FaceVisible", [](CountingBtn& x) { x.SetFaceVisible(true); },
         [](CountingBtn& x) { x.SetFaceVisible(false); }},
        {"FaceWidth", [](CountingBtn& x) { x.SetFaceWidth(0.8); }, [](CountingBtn& x) { x.SetFaceWidth(0.95); }},
        {"FaceXOffset", [](CountingBtn& x) { x.SetFaceXOffset(0); }, [](CountingBtn& x) { x.SetFaceXOffset(0.1); }},
        {"FaceYOffset", [](CountingBtn& x) { x.SetFaceYOffset(0); }, [](CountingBtn& x) { x.SetFaceYOffset(0.1); }},
        {"GlyphCentered", [](CountingBtn& x) { x.SetGlyphCentered(false); },
         [](CountingBtn& x) { x.SetGlyphCentered(true); }},
        {"GlyphHeight", [](CountingBtn& x) { x.SetGlyphHeight(0.8); }, [](CountingBtn& x) { x.SetGlyphHeight(1); }},
        {"GlyphStretched", [](CountingBtn& x) { x.SetGlyphStretched(false); },
         [](CountingBtn& x) { x.SetGlyphStretched(true); }},
        {"GlyphUpIsGlyphDown", [](CountingBtn& x) { x.SetGlyphUpIsGlyphDown(false); },
         [](CountingBtn& x) { x.SetGlyphUpIsGlyphDown(true); }},
        {"GlyphWidth", [](CountingBtn& x) { x.SetGlyphWidth(0.2); }, [](CountingBtn& x) { x.SetGlyphWidth(1); }},
        {"GlyphXOffset", [](CountingBtn& x) { x.SetGlyphXOffset(0); }, [](CountingBtn& x) { x.SetGlyphXOffset(0.5); }},
        {"GlyphYOffset", [](CountingBtn& x) { x.SetGlyphYOffset(0); }, [](CountingBtn& x) { x.SetGlyphYOffset(0.5); }},
        {"ShadowColor", [](CountingBtn& x) { x.SetShadowColor(ui::colors::Gray); },
         [](CountingBtn& x) { x.SetShadowColor(ui::colors::Black); }},
        {"ShadowXOffset", [](CountingBtn& x) { x.SetShadowXOffset(0); },
         [](CountingBtn& x) { x.SetShadowXOffset(0.01); }},
        {"ShadowYOffset", [](CountingBtn& x) { x.SetShadowYOffset(0); },
         [](CountingBtn& x) { x.SetShadowYOffset(0.05); }},
        {"Brush", [](CountingBtn& x) { x.SetBrush(ui::Brush()); },
         [](CountingBtn& x) { x.Brush().SetColor(ui::colors::Navy); }},
        {"Pen", [](CountingBtn& x) { x.SetPen(ui::Pen()); },
         [](CountingBtn& x) { x.Pen().SetColor(ui::colors::Silver); }},
        {"Caption", [](CountingBtn& x) { x.SetCaption(""); }, [](CountingBtn& x) { x.SetCaption("Help"); }},
        {"Font colour", [](CountingBtn& x) { x.Font().SetColor(x.Font().GetColor()); },
         [](CountingBtn& x) { x.Font().SetColor(ui::colors::White); }},
        {"Enabled", [](CountingBtn& x) { x.SetEnabled(true); }, [](CountingBtn& x) { x.SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        CountingBtn fresh;
        c.same(fresh);
        EXPECT_EQ(fresh.repaints, 0) << c.what << " set to its current value";
        c.other(fresh);
        EXPECT_GE(fresh.repaints, 1) << c.what << " changed";
        int after = fresh.repaints;
        c.other(fresh);
        EXPECT_EQ(fresh.repaints, after) << c.what << " set again";
    }
}

TEST(TBaseBtn, GlyphsAreCopiedWithoutRepainting)
{
    ui::Bitmap red;
    PaintBitmap(red, 2, 2, [](int, int) { return RGB(255, 0, 0); });
    CountingBtn b;
    b.SetGlyphUp(&red);
    b.SetGlyphDown(&red);
    b.SetGlyphDisabled(&red);
    EXPECT_EQ(b.repaints, 0);
    EXPECT_NE(b.GlyphUp().GetGraphic(), &red);
    EXPECT_TRUE(b.GlyphDisabled().HasGraphic());
}

TEST(TBaseBtn, AnyButtonPressesButOnlyTheLeftOneClicks)
{
    const struct {
        ui::MouseButton button;
        int clicks;
    } cases[] = {{ui::MouseButton::Left, 1}, {ui::MouseButton::Right, 0}, {ui::MouseButton::Middle, 0}};
    for (const auto& c : cases) {
        CountingBtn b;
        b.SetBounds(0, 0, 60, 20);
        int clicks = 0, downs = 0, ups = 0;
        b.OnClick = [&](ui::Control&) { ++clicks; };
        b.OnMouseDown = [&](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) {
            EXPECT_FALSE(b.Pressed());
            ++downs;
        };
        b.OnMouseUp = [&](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) {
            EXPECT_TRUE(b.Pressed());
            ++ups;
        };
        b.repaints = 0;
        b.HandleMouseDown(c.button, 0, 5, 5, false);
        EXPECT_TRUE(b.Pressed());
        EXPECT_EQ(b.repaints, 1);
        b.HandleMouseUp(c.button, 0, 5, 5);
        EXPECT_FALSE(b.Pressed());
        EXPECT_EQ(b.repaints, 2);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(ups, 1);
    }
}

TEST(TBaseBtn, PressedLookLastsWhileHeldDownByTheApplication)
{
    TBaseBtn b;
    MakeTextButton(b);
    b.SetButtonIsDown(true);
    b.HandleMouseDown(ui::MouseButton::Left, 0, 5, 5, false);
    b.HandleMouseUp(ui::MouseButton::Left, 0, 5, 5);
    Surface s(60, 20);
    s.Paint(b);
    EXPECT_EQ(s.At(1, 1), kSilver);  // still the pressed face
    b.SetButtonIsDown(false);
    s.Fill(kPaper);
    s.Paint(b);
    EXPECT_EQ(s.At(0, 0), kSilver);
}
