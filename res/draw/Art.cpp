#include "res/draw/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "res/draw/Font.h"

namespace art {
namespace {

// Colours. The flat ones are entries of the shared 256-colour table, so that
// the 256-colour pictures show them without dithering.
const Rgb kCream = Hex(0xFFFFCC);
const Rgb kGold = Hex(0xCC9933);
const Rgb kGoldLight = Hex(0xFFCC66);
const Rgb kBlack = Hex(0x000000);
const Rgb kNightTop = Hex(0x0E1A44);
const Rgb kNightBottom = Hex(0x02040E);

Rgb GoldGradient(float t) { return Mix(Hex(0xFFEFA8), Hex(0xD08A28), std::clamp(t, 0.0f, 1.0f)); }

// The night-blue backdrop with a soft glow around (gx, gy).
Paint Night(float height, float gx, float gy, float glowRadius)
{
    return [=](float x, float y) {
        Rgb base = Mix(kNightTop, kNightBottom, std::clamp(y / height, 0.0f, 1.0f));
        float d = std::hypot(x - gx, y - gy) / glowRadius;
        float glow = std::max(0.0f, 1.0f - d);
        glow = glow * glow;
        Rgb c{base.r + 26 * glow, base.g + 30 * glow, base.b + 52 * glow};
        // A faint weave keeps large areas from looking flat.
        float weave = 1.5f * std::sin((x + y) * 0.7f) * std::sin((x - y) * 0.7f);
        return Rgb{c.r + weave, c.g + weave, c.b + weave * 1.5f};
    };
}

// One comma of a quotation mark; opening commas have the tail upwards.
float SdComma(float x, float y, float cx, float cy, float r, bool opening)
{
    float circle = SdCircle(x, y, cx, cy, r);
    float s = opening ? -1.0f : 1.0f;
    float tail = SdPolygon(x, y,
                           {{cx + s * r, cy + s * r * 0.1f},
                            {cx - s * r * 0.9f, cy + s * r * 2.7f},
                            {cx - s * r * 0.85f, cy + s * r * 0.5f}});
    return std::min(circle, tail);
}

void QuoteMark(Raster& r, float x, float y, float size, bool opening, const Paint& paint, float opacity)
{
    float rad = size * 0.2f;
    float cy = opening ? y + size - rad : y + rad;
    float c1 = x + rad, c2 = x + size * 0.58f + rad;
    Box b{x - size * 0.2f, y - size * 0.2f, x + size * 1.2f, y + size * 1.2f};
    r.Fill(
        b,
        [=](float px, float py) {
            return std::min(SdComma(px, py, c1, cy, rad, opening), SdComma(px, py, c2, cy, rad, opening));
        },
        paint, opacity);
}

// A light card with a gold edge.
void Card(Raster& r, Box b, float radius)
{
    r.Fill(
        b, [=](float x, float y) { return SdRoundRect(x, y, b, radius); }, kCream);
    r.Stroke(
        b, [=](float x, float y) { return SdRoundRect(x, y, b, radius); }, 1.2f, kGold);
}

// A dark plate with a gold edge.
void Plate(Raster& r, Box b, float radius)
{
    r.Fill(
        b, [=](float x, float y) { return SdRoundRect(x, y, b, radius); },
        [=](float, float y) { return Mix(Hex(0x101A4A), Hex(0x03050F), (y - b.y0) / (b.y1 - b.y0)); });
    r.Stroke(
        b, [=](float x, float y) { return SdRoundRect(x, y, b, radius); }, 1.0f, kGold, 0.9f);
}

void Title(Raster& r, float cx, float y, float cell, const std::string& text)
{
    float h = kCapRows * cell;
    float shadow = std::max(1.0f, cell * 0.35f);
    r.Text(cx - TextCells(text) * cell / 2 + shadow, y + shadow, cell, text, kBlack, 0.75f);
    r.TextCentred(cx, y, cell, text, [=](float, float py) { return GoldGradient((py - y) / h); });
}

void GoldRule(Raster& r, float x0, float x1, float y)
{
    float mid = (x0 + x1) / 2, half = (x1 - x0) / 2;
    r.Fill(
        {x0, y - 1, x1, y + 1}, [=](float x, float yy) { return SdSegment(x, yy, x0, y, x1, y) - 0.5f; },
        [=](float x, float) {
            float t = 1.0f - std::fabs(x - mid) / half;
            return Mix(Hex(0x03050F), kGoldLight, std::clamp(t * 1.6f, 0.0f, 1.0f));
        });
}

}  // namespace

int ScaledSize(int design, float k) { return static_cast<int>(std::lround(design * k)); }

Raster MainBackground(float k, Band band)
{
    Raster r(ScaledSize(640, k), ScaledSize(480, k), k, {}, 1.0f, band);
    r.Shade(Night(480, 324, 20, 300));

    Title(r, 324, 9, 3.2f, "Parvel");

    // Left: the section tree on a card; its header holds the "Rubrieken" label.
    Card(r, {6, 31, 159, 293}, 6);
    r.Fill(
        {9, 57, 156, 290},
        [](float x, float y) {
            return SdRoundRect(x, y, {9, 57, 156, 290}, 0.01f);
        },
        kBlack);

    // Middle: the quotation in a gold frame, the navigation plate and the web plate.
    Box memo{212, 43, 436, 274};
    r.Fill(
        memo, [=](float x, float y) { return SdRoundRect(x, y, memo, 6); }, kBlack);
    r.Stroke(
        memo, [=](float x, float y) { return SdRoundRect(x, y, memo, 6); }, 1.4f, kGold);
    Box inner{215.5f, 46.5f, 432.5f, 270.5f};
    r.Stroke(
        inner, [=](float x, float y) { return SdRoundRect(x, y, inner, 4); }, 0.6f, kGold, 0.45f);
    QuoteMark(
        r, 170, 48, 34, true, [](float, float) { return kGoldLight; }, 0.55f);
    QuoteMark(
        r, 442, 232, 34, false, [](float, float) { return kGoldLight; }, 0.55f);

    Plate(r, {252, 302, 400, 342}, 7);
    Plate(r, {185, 409, 275, 434}, 5);
    r.TextCentred(230, 414.5f, 2, "Tesmar", [](float, float y) { return GoldGradient((y - 414.5f) / 14); });

    // Right: the search panel, whose labels are black text on the card. The window shows
    // 634 of the 640 columns (its frame takes the rest), so the card's right edge is column
    // 632, where the spin buttons stand on it; the card is centred under the labels.
    Card(r, {486, 31, 632.5f, 385}, 6);
    for (float y : {151.5f, 195.5f, 238.5f, 282.5f, 326.5f})
        r.Fill(
            {494, y - 1, 625, y + 1}, [=](float x, float yy) { return SdSegment(x, yy, 496, y, 622.5f, y) - 0.3f; },
            kGold, 0.5f);

    GoldRule(r, 20, 150, 450);
    GoldRule(r, 490, 636, 450);
    return r;
}

Raster IntroPicture(float k, Band band)
{
    Raster r(ScaledSize(280, k), ScaledSize(280, k), k, {}, 1.0f, band);
    r.Shade(Night(280, 140, 100, 190));
    QuoteMark(
        r, 24, 26, 56, true, [](float, float) { return kGold; }, 0.35f);
    QuoteMark(
        r, 200, 150, 56, false, [](float, float) { return kGold; }, 0.35f);
    Title(r, 140, 78, 6, "Parvel");
    GoldRule(r, 50, 230, 136);
    r.TextCentred(140, 148, 1, "Citaten zoeken, lezen en bewaren", [](float, float) { return kCream; });
    // A dark strip for the white loading text and the progress bar.
    r.Fill(
        {0, 246, 280, 280}, [](float, float y) { return 246 - y; },
        [](float, float y) { return Mix(Hex(0x03050F), kBlack, (y - 246) / 34); });
    return r;
}

Raster AboutPicture(float k, Band band)
{
    Raster r(ScaledSize(325, k), ScaledSize(325, k), k, {}, 1.0f, band);
    r.Shade(Night(325, 162, 90, 220));
    Box frame{6, 6, 319, 319};
    r.Stroke(
        frame, [=](float x, float y) { return SdRoundRect(x, y, frame, 10); }, 1.4f, kGold);
    Title(r, 162.5f, 30, 5, "Parvel");
    GoldRule(r, 50, 275, 82);
    r.TextCentred(162.5f, 94, 1, "Versie 2.0 release 2", [](float, float) { return kCream; });
    QuoteMark(
        r, 34, 130, 30, true, [](float, float) { return kGoldLight; }, 0.7f);
    QuoteMark(
        r, 262, 178, 30, false, [](float, float) { return kGoldLight; }, 0.7f);
    r.TextCentred(162.5f, 146, 1, "Een goed citaat zegt", [](float, float) { return kCream; });
    r.TextCentred(162.5f, 162, 1, "meer dan duizend woorden.", [](float, float) { return kCream; });
    r.TextCentred(162.5f, 210, 1, "Citaten zoeken, lezen en bewaren", [](float, float) { return Hex(0xCCCCCC); });
    // The web button lies over this plate (its place in the window is 2 pixels further).
    Plate(r, {91, 262, 221, 302}, 6);
    r.TextCentred(156, 267, 2, "Tesmar", [](float, float y) { return GoldGradient((y - 267) / 14); });
    r.TextCentred(156, 287, 1, "www.tesmar.example", [](float, float) { return kCream; });
    r.Text(16, 304, 1, "\xA9 Tesmar Software", Hex(0x999999));
    return r;
}

Raster WindowIcon()
{
    Raster r(32, 32, 1, {}, 0.0f);
    Box b{1, 1, 31, 31};
    r.Fill(
        b, [=](float x, float y) { return SdRoundRect(x, y, b, 5); }, Hex(0xC0C0C0));
    Box in{2.5f, 2.5f, 29.5f, 29.5f};
    r.Fill(
        in, [=](float x, float y) { return SdRoundRect(x, y, in, 4); }, Hex(0x000080));
    QuoteMark(
        r, 7.5f, 8.5f, 17, true, [](float, float) { return kBlack; }, 1);
    QuoteMark(
        r, 6.5f, 7.5f, 17, true, [](float, float) { return Hex(0xFFFF00); }, 1);
    return r;
}

Raster DialogTile(float k)
{
    Raster r(ScaledSize(32, k), ScaledSize(32, k), k, Hex(0x000080), 1.0f);
    // A diamond lattice in black with teal studs: quiet under the white labels.
    for (auto [ax, ay, bx, by] :
         {std::array<float, 4>{0, 16, 16, 0}, {16, 0, 32, 16}, {32, 16, 16, 32}, {16, 32, 0, 16}})
        r.Fill(
            {0, 0, 32, 32}, [=](float x, float y) { return SdSegment(x, y, ax, ay, bx, by) - 0.5f; }, kBlack);
    for (auto [cx, cy] : {std::pair<float, float>{16, 16}, {0, 0}, {32, 0}, {0, 32}, {32, 32}})
        r.Fill(
            {cx - 3, cy - 3, cx + 3, cy + 3}, [=](float x, float y) { return SdCircle(x, y, cx, cy, 1.6f); },
            Hex(0x008080));
    return r;
}

Raster NavGlyph(NavKind kind, NavLook look, float k)
{
    Raster r(ScaledSize(32, k), ScaledSize(32, k), k, {}, 0.0f);
    float shift = look == NavLook::Down ? 1.0f : 0.0f;
    bool left = kind == NavKind::First || kind == NavKind::Previous;
    bool bar = kind == NavKind::First || kind == NavKind::Last;
    // Drawn pointing left, mirrored for next and last.
    auto mx = [=](float x) { return (left ? x : 32 - x) + shift; };
    float oy = shift;
    std::vector<std::pair<float, float>> tri;
    float tip = bar ? 11.0f : 8.0f, back = bar ? 25.0f : 23.0f;
    tri = {{mx(tip), 16 + oy}, {mx(back), 6 + oy}, {mx(back), 26 + oy}};
    Box barBox{std::min(mx(6), mx(9.5f)), 6 + oy, std::max(mx(6), mx(9.5f)), 26 + oy};
    auto shape = [=](float x, float y) {
        float d = SdPolygon(x, y, tri);
        if (bar) d = std::min(d, SdRoundRect(x, y, barBox, 0.5f));
        return d;
    };
    Rgb fill = look == NavLook::Up ? Hex(0xFFFF00) : look == NavLook::Down ? Hex(0xFFFFFF) : Hex(0x808080);
    Rgb edge = look == NavLook::Disabled ? Hex(0x000000) : Hex(0x000080);
    r.Fill(
        {0, 0, 32, 32}, [=](float x, float y) { return shape(x, y) - 1.3f; }, edge);
    r.Fill(
        {0, 0, 32, 32}, [=](float x, float y) { return shape(x, y) + 0.2f; }, fill);
    return r;
}

Raster SpinGlyph(bool up, SpinLook look, float k)
{
    // Silver paper (the bottom-left pixel tells a transparent-drawing caller which
    // colour to leave out) with a four-row arrow.
    Raster r(ScaledSize(9, k), ScaledSize(6, k), k, Hex(0xC0C0C0), 1.0f);
    Rgb ink = look == SpinLook::Hot ? Hex(0x000080) : look == SpinLook::Disabled ? Hex(0x808080) : kBlack;
    int drop = look == SpinLook::Pressed ? 1 : 0;
    for (int row = 0; row < 4; ++row) {
        int half = up ? row : 3 - row;
        int y = 1 + row + drop;
        if (y > 5) continue;
        for (int x = 4 - half; x <= 4 + half; ++x) {
            if (look == SpinLook::Disabled && y + 1 <= 5 && x + 1 <= 8)
                r.Fill(
                    {float(x + 1), float(y + 1), float(x + 2), float(y + 2)},
                    [=](float px, float py) {
                        return SdRoundRect(px, py, {float(x + 1), float(y + 1), float(x + 2), float(y + 2)}, 0);
                    },
                    Hex(0xFFFFFF));
        }
        for (int x = 4 - half; x <= 4 + half; ++x)
            r.Fill(
                {float(x), float(y), float(x + 1), float(y + 1)},
                [=](float px, float py) {
                    return SdRoundRect(px, py, {float(x), float(y), float(x + 1), float(y + 1)}, 0);
                },
                ink);
    }
    return r;
}

namespace {

// Palm, curled fingers and thumb of a hand; with `pointing` the index finger stands up.
void Hand(Raster& r, bool pointing)
{
    struct Part {
        std::function<float(float, float)> sdf;
    };
    std::vector<Part> parts;
    Box palm{8.5f, 14.5f, 24.5f, 29.5f};
    parts.push_back({[=](float x, float y) { return SdRoundRect(x, y, palm, 4); }});
    if (pointing)
        parts.push_back({[](float x, float y) { return SdSegment(x, y, 11.5f, 3.5f, 11.5f, 16) - 2.3f; }});
    else
        parts.push_back({[](float x, float y) { return SdCircle(x, y, 11.2f, 14.6f, 2.6f); }});
    for (float cx : {15.8f, 19.2f, 22.3f})
        parts.push_back({[=](float x, float y) { return SdCircle(x, y, cx, 15.0f + (cx - 15.8f) * 0.12f, 2.6f); }});
    parts.push_back({[](float x, float y) { return SdSegment(x, y, 9.5f, 22, 5, 16.5f) - 2.2f; }});
    auto all = [parts](float x, float y) {
        float d = 1e9f;
        for (const Part& p : parts) d = std::min(d, p.sdf(x, y));
        return d;
    };
    r.Fill(
        {0, 0, 32, 32}, [=](float x, float y) { return all(x, y) - 1.0f; }, kBlack);
    r.Fill({0, 0, 32, 32}, all, Hex(0xFFFFFF));
    // Creases between the fingers.
    for (float cx : {13.6f, 17.5f, 20.8f})
        r.Fill(
            {0, 0, 32, 32}, [=](float x, float y) { return SdSegment(x, y, cx, 13.2f, cx, 16.6f) - 0.45f; }, kBlack);
    r.Fill(
        {0, 0, 32, 32}, [](float x, float y) { return SdSegment(x, y, 12, 24, 15, 24) - 0.4f; }, kBlack);
}

}  // namespace

Raster HandCursor()
{
    Raster r(32, 32, 1, {}, 0.0f);
    Hand(r, true);
    return r;
}

Raster HandNoFingersCursor()
{
    Raster r(32, 32, 1, {}, 0.0f);
    Hand(r, false);
    return r;
}

}  // namespace art
