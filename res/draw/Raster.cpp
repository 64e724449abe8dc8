#include "res/draw/Raster.h"

#include <algorithm>
#include <cmath>

#include "res/draw/Font.h"

namespace art {

Rgb Hex(uint32_t v)
{
    return {static_cast<float>((v >> 16) & 0xFF), static_cast<float>((v >> 8) & 0xFF), static_cast<float>(v & 0xFF)};
}

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

float SdRoundRect(float x, float y, Box b, float radius)
{
    float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    float hx = (b.x1 - b.x0) / 2 - radius, hy = (b.y1 - b.y0) / 2 - radius;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float SdSegment(float x, float y, float ax, float ay, float bx, float by)
{
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float h = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * h, py - dy * h);
}

float SdPolygon(float x, float y, const std::vector<std::pair<float, float>>& v)
{
    size_t n = v.size();
    float d = 1e30f, s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
        float wx = x - v[i].first, wy = y - v[i].second;
        float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        bool c1 = y >= v[i].second, c2 = y<v[j].second, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Noise(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

Raster::Raster(int width, int height, float scale, Rgb fill, float alpha, Band band)
    : width_(width), height_(height), rowBegin_(std::clamp(band.first, 0, height)),
      rowEnd_(band.count < 0 ? height : std::clamp(band.first + band.count, rowBegin_, height)), scale_(scale),
      rgb_(static_cast<size_t>(width) * (rowEnd_ - rowBegin_), fill),
      alpha_(static_cast<size_t>(width) * (rowEnd_ - rowBegin_), alpha)
{
}

void Raster::Blend(int x, int y, Rgb c, float a)
{
    if (x < 0 || y < rowBegin_ || x >= width_ || y >= rowEnd_ || a <= 0) return;
    a = std::min(a, 1.0f);
    size_t i = Index(x, y);
    Rgb& p = rgb_[i];
    float old = alpha_[i];
    float out = a + old * (1 - a);
    if (out <= 0) return;
    p.r = (c.r * a + p.r * old * (1 - a)) / out;
    p.g = (c.g * a + p.g * old * (1 - a)) / out;
    p.b = (c.b * a + p.b * old * (1 - a)) / out;
    alpha_[i] = out;
}

void Raster::Shade(const Paint& paint)
{
    for (int y = rowBegin_; y < rowEnd_; ++y)
        for (int x = 0; x < width_; ++x) {
            rgb_[Index(x, y)] = paint((x + 0.5f) / scale_, (y + 0.5f) / scale_);
            alpha_[Index(x, y)] = 1.0f;
        }
}

void Raster::Fill(Box b, const Sdf& sdf, const Paint& paint, float opacity)
{
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0 * scale_)) - 1);
    int y0 = std::max(rowBegin_, static_cast<int>(std::floor(b.y0 * scale_)) - 1);
    int x1 = std::min(width_, static_cast<int>(std::ceil(b.x1 * scale_)) + 1);
    int y1 = std::min(rowEnd_, static_cast<int>(std::ceil(b.y1 * scale_)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float dx = (x + 0.5f) / scale_, dy = (y + 0.5f) / scale_;
            float cover = std::clamp(0.5f - sdf(dx, dy) * scale_, 0.0f, 1.0f);
            if (cover > 0) Blend(x, y, paint(dx, dy), cover * opacity);
        }
}

void Raster::Fill(Box b, const Sdf& sdf, Rgb colour, float opacity)
{
    Fill(
        b, sdf, [colour](float, float) { return colour; }, opacity);
}

void Raster::Stroke(Box b, const Sdf& sdf, float width, Rgb colour, float opacity)
{
    Box grown{b.x0 - width, b.y0 - width, b.x1 + width, b.y1 + width};
    Fill(
        grown, [&](float x, float y) { return std::fabs(sdf(x, y)) - width / 2; }, colour, opacity);
}

namespace {

struct Segment {
    float ax, ay, bx, by;
};

// A glyph as strokes through the centres of its ink cells: straight neighbours are
// joined, and diagonal ones too where no straight cell already turns the corner.
std::vector<Segment> Strokes(const Glyph& g, float x, float y, float cell)
{
    auto ink = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < g.width && cy < kGlyphRows && g.rows[cy][cx] == '#';
    };
    auto centre = [&](int cx, int cy) { return std::pair{x + (cx + 0.5f) * cell, y + (cy + 0.5f) * cell}; };
    std::vector<Segment> out;
    for (int cy = 0; cy < kGlyphRows; ++cy)
        for (int cx = 0; cx < g.width; ++cx) {
            if (!ink(cx, cy)) continue;
            auto [ax, ay] = centre(cx, cy);
            out.push_back({ax, ay, ax, ay});
            const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
            for (const auto& d : steps) {
                int nx = cx + d[0], ny = cy + d[1];
                if (!ink(nx, ny)) continue;
                bool diagonal = d[0] != 0 && d[1] != 0;
                if (diagonal && (ink(nx, cy) || ink(cx, ny))) continue;
                auto [bx, by] = centre(nx, ny);
                out.push_back({ax, ay, bx, by});
            }
        }
    return out;
}

}  // namespace

void Raster::Text(float x, float y, float cell, const std::string& text, const Paint& paint, float opacity)
{
    float px = cell * scale_;  // pixels per cell
    float left = x;
    for (char ch : text) {
        const Glyph& g = GlyphOf(static_cast<unsigned char>(ch));
        if (px <= 1.01f) {
            // One pixel per cell: the plain bitmap, crisp.
            for (int cy = 0; cy < kGlyphRows; ++cy)
                for (int cx = 0; cx < g.width; ++cx)
                    if (g.rows[cy][cx] == '#') {
                        int pxl = static_cast<int>(std::lround((left + cx * cell) * scale_));
                        int py = static_cast<int>(std::lround((y + cy * cell) * scale_));
                        Blend(pxl, py, paint((pxl + 0.5f) / scale_, (py + 0.5f) / scale_), opacity);
                    }
        } else {
            std::vector<Segment> strokes = Strokes(g, left, y, cell);
            float radius = cell * 0.5f;
            Box bounds{left - cell, y - cell, left + (g.width + 1) * cell, y + (kGlyphRows + 1) * cell};
            Fill(
                bounds,
                [&](float sx, float sy) {
                    float d = 1e30f;
                    for (const Segment& s : strokes) d = std::min(d, SdSegment(sx, sy, s.ax, s.ay, s.bx, s.by));
                    return d - radius;
                },
                paint, opacity);
        }
        left += (g.width + 1) * cell;
    }
}

void Raster::Text(float x, float y, float cell, const std::string& text, Rgb colour, float opacity)
{
    Text(
        x, y, cell, text, [colour](float, float) { return colour; }, opacity);
}

void Raster::TextCentred(float cx, float y, float cell, const std::string& text, const Paint& paint)
{
    Text(cx - TextCells(text) * cell / 2, y, cell, text, paint);
}

}  // namespace art
