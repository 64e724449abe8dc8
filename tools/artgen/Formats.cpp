#include "tools/artgen/Formats.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace art {
namespace {

Rgb8 FromHex(uint32_t v)
{
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

uint8_t Clamp8(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

class Writer {
public:
    void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v);
        U16(v >> 16);
    }
    void Colour(Rgb8 c)
    {
        U8(c.b);
        U8(c.g);
        U8(c.r);
        U8(0);
    }
    void InfoHeader(int w, int h, int bits, uint32_t imageSize, uint32_t coloursUsed)
    {
        U32(40);
        U32(w);
        U32(h);
        U16(1);
        U16(bits);
        U32(0);
        U32(imageSize);
        U32(2835);
        U32(2835);
        U32(coloursUsed);
        U32(0);
    }
    std::vector<uint8_t> bytes;
};

int Stride(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Rows bottom-up, packed at `bits` per pixel, each padded to 4 bytes.
std::vector<uint8_t> PackRows(int w, int h, int bits, const std::vector<uint8_t>& pixels)
{
    int stride = Stride(w, bits);
    std::vector<uint8_t> out(static_cast<size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &out[static_cast<size_t>(h - 1 - y) * stride];
        for (int x = 0; x < w; ++x) {
            uint8_t v = pixels[static_cast<size_t>(y) * w + x];
            int bit = x * bits;
            row[bit / 8] |= static_cast<uint8_t>(v << (8 - bits - bit % 8));
        }
    }
    return out;
}

int Nearest(const ColourTable& table, float r, float g, float b)
{
    int best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < table.size(); ++i) {
        // Weighted distance: the eye is most sensitive to green, least to blue.
        float dr = r - table[i].r, dg = g - table[i].g, db = b - table[i].b;
        float d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace

const ColourTable& Standard16()
{
    static const ColourTable table = [] {
        ColourTable t;
        for (uint32_t v : {0x000000u, 0x800000u, 0x008000u, 0x808000u, 0x000080u, 0x800080u, 0x008080u, 0x808080u,
                           0xC0C0C0u, 0xFF0000u, 0x00FF00u, 0xFFFF00u, 0x0000FFu, 0xFF00FFu, 0x00FFFFu, 0xFFFFFFu})
            t.push_back(FromHex(v));
        return t;
    }();
    return table;
}

const ColourTable& Shared256()
{
    static const ColourTable table = [] {
        ColourTable t;
        for (uint32_t v : {0x000000u, 0x800000u, 0x008000u, 0x808000u, 0x000080u, 0x800080u, 0x008080u, 0x808080u,
                           0xC0DCC0u, 0xA6CAF0u})
            t.push_back(FromHex(v));
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    t.push_back(
                        {static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)});
        // Greys between the cube's levels.
        for (int i = 1; i <= 10; ++i) {
            auto v = static_cast<uint8_t>(i * 255 / 11);
            t.push_back({v, v, v});
        }
        // Dark blues for the night-blue backgrounds.
        for (int i = 1; i <= 10; ++i)
            t.push_back({static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 4), static_cast<uint8_t>(10 + i * 9)});
        for (uint32_t v : {0xFFFBF0u, 0xA0A0A4u, 0x808080u, 0xFF0000u, 0x00FF00u, 0xFFFF00u, 0x0000FFu, 0xFF00FFu,
                           0x00FFFFu, 0xFFFFFFu})
            t.push_back(FromHex(v));
        return t;
    }();
    return table;
}

ColourTable AdaptiveTable(const Raster& raster, int count)
{
    struct Bucket {
        std::vector<Rgb8> colours;
    };
    std::vector<Rgb8> all;
    all.reserve(static_cast<size_t>(raster.Width()) * raster.Height());
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x) {
            Rgb c = raster.At(x, y);
            all.push_back({Clamp8(c.r), Clamp8(c.g), Clamp8(c.b)});
        }
    std::vector<Bucket> buckets{{std::move(all)}};
    while (static_cast<int>(buckets.size()) < count) {
        // Split the bucket with the widest channel range, weighted by its size.
        int pick = -1, channel = 0;
        double bestScore = 0;
        for (size_t i = 0; i < buckets.size(); ++i) {
            const auto& cs = buckets[i].colours;
            if (cs.size() < 2) continue;
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (const Rgb8& c : cs) {
                int v[3] = {c.r, c.g, c.b};
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], v[k]);
                    hi[k] = std::max(hi[k], v[k]);
                }
            }
            for (int k = 0; k < 3; ++k) {
                double score = (hi[k] - lo[k]) * std::sqrt(static_cast<double>(cs.size()));
                if (score > bestScore) {
                    bestScore = score;
                    pick = static_cast<int>(i);
                    channel = k;
                }
            }
        }
        if (pick < 0) break;
        auto& cs = buckets[pick].colours;
        auto key = [channel](const Rgb8& c) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; };
        size_t mid = cs.size() / 2;
        std::nth_element(cs.begin(), cs.begin() + mid, cs.end(),
                         [&](const Rgb8& a, const Rgb8& b) { return key(a) < key(b); });
        Bucket upper{std::vector<Rgb8>(cs.begin() + mid, cs.end())};
        cs.resize(mid);
        buckets.push_back(std::move(upper));
    }
    ColourTable table;
    for (const Bucket& b : buckets) {
        double r = 0, g = 0, bl = 0;
        for (const Rgb8& c : b.colours) {
            r += c.r;
            g += c.g;
            bl += c.b;
        }
        double n = static_cast<double>(b.colours.size());
        table.push_back(
            {Clamp8(static_cast<float>(r / n)), Clamp8(static_cast<float>(g / n)), Clamp8(static_cast<float>(bl / n))});
    }
    while (static_cast<int>(table.size()) < count) table.push_back({0, 0, 0});
    return table;
}

Indexed Reduce(const Raster& raster, const ColourTable& table, bool dither)
{
    Indexed out;
    out.width = raster.Width();
    out.height = raster.Height();
    out.table = table;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    // Colours of the table map to themselves, so flat areas stay clean; any other
    // colour takes the nearest entry, remembered per 6-bit cell of the colour space.
    std::unordered_map<uint32_t, int> exact;
    for (size_t i = table.size(); i-- > 0;)
        exact[uint32_t(table[i].r) << 16 | uint32_t(table[i].g) << 8 | table[i].b] = static_cast<int>(i);
    std::vector<int16_t> cache(1 << 18, -1);
    auto nearest = [&](float r, float g, float b) {
        uint8_t r8 = Clamp8(r), g8 = Clamp8(g), b8 = Clamp8(b);
        auto hit = exact.find(uint32_t(r8) << 16 | uint32_t(g8) << 8 | b8);
        if (hit != exact.end()) return hit->second;
        int key = (r8 >> 2) << 12 | (g8 >> 2) << 6 | (b8 >> 2);
        if (cache[key] < 0)
            cache[key] = static_cast<int16_t>(Nearest(table, (r8 & ~3) + 2.0f, (g8 & ~3) + 2.0f, (b8 & ~3) + 2.0f));
        return static_cast<int>(cache[key]);
    };
    std::vector<Rgb> err(static_cast<size_t>(out.width + 2) * 2);
    auto errAt = [&](int row, int x) -> Rgb& { return err[static_cast<size_t>(row & 1) * (out.width + 2) + x + 1]; };
    for (int y = 0; y < out.height; ++y) {
        for (int x = -1; x <= out.width; ++x) errAt(y + 1, x) = {};
        for (int x = 0; x < out.width; ++x) {
            Rgb c = raster.At(x, y);
            Rgb e = errAt(y, x);
            float r = c.r + e.r, g = c.g + e.g, b = c.b + e.b;
            int idx = nearest(r, g, b);
            out.pixels[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(idx);
            if (!dither) continue;
            Rgb q{r - table[idx].r, g - table[idx].g, b - table[idx].b};
            auto spread = [&](int row, int xx, float w) {
                Rgb& t = errAt(row, xx);
                t.r += q.r * w;
                t.g += q.g * w;
                t.b += q.b * w;
            };
            spread(y, x + 1, 7 / 16.0f);
            spread(y + 1, x - 1, 3 / 16.0f);
            spread(y + 1, x, 5 / 16.0f);
            spread(y + 1, x + 1, 1 / 16.0f);
        }
    }
    return out;
}

std::vector<uint8_t> BmpIndexed(const Indexed& pic, int bits)
{
    std::vector<uint8_t> rows = PackRows(pic.width, pic.height, bits, pic.pixels);
    uint32_t tableBytes = static_cast<uint32_t>(pic.table.size()) * 4;
    Writer w;
    w.U8('B');
    w.U8('M');
    w.U32(14 + 40 + tableBytes + static_cast<uint32_t>(rows.size()));
    w.U32(0);
    w.U32(14 + 40 + tableBytes);
    w.InfoHeader(pic.width, pic.height, bits, static_cast<uint32_t>(rows.size()),
                 static_cast<uint32_t>(pic.table.size()));
    for (const Rgb8& c : pic.table) w.Colour(c);
    w.bytes.insert(w.bytes.end(), rows.begin(), rows.end());
    return w.bytes;
}

std::vector<uint8_t> Bmp24(const Raster& raster)
{
    int w = raster.Width(), h = raster.Height(), stride = Stride(w, 24);
    Writer out;
    out.U8('B');
    out.U8('M');
    out.U32(14 + 40 + stride * h);
    out.U32(0);
    out.U32(14 + 40);
    out.InfoHeader(w, h, 24, stride * h, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            Rgb c = raster.At(x, y);
            out.U8(Clamp8(c.b));
            out.U8(Clamp8(c.g));
            out.U8(Clamp8(c.r));
        }
        for (int p = w * 3; p < stride; ++p) out.U8(0);
    }
    return out.bytes;
}

namespace {

// The image part of an icon or cursor entry: header (height doubled), table,
// colour bits and the AND mask.
std::vector<uint8_t> IconImage(int bits, const ColourTable& table, const std::vector<uint8_t>& colour,
                               const std::vector<uint8_t>& mask)
{
    std::vector<uint8_t> xorRows = PackRows(32, 32, bits, colour);
    std::vector<uint8_t> andRows = PackRows(32, 32, 1, mask);
    Writer w;
    w.InfoHeader(32, 64, bits, static_cast<uint32_t>(xorRows.size() + andRows.size()), 0);
    for (const Rgb8& c : table) w.Colour(c);
    w.bytes.insert(w.bytes.end(), xorRows.begin(), xorRows.end());
    w.bytes.insert(w.bytes.end(), andRows.begin(), andRows.end());
    return w.bytes;
}

std::vector<uint8_t> IconFile(int type, int colours, int field1, int field2, const std::vector<uint8_t>& image)
{
    Writer w;
    w.U16(0);
    w.U16(type);
    w.U16(1);
    w.U8(32);
    w.U8(32);
    w.U8(colours);
    w.U8(0);
    w.U16(field1);
    w.U16(field2);
    w.U32(static_cast<uint32_t>(image.size()));
    w.U32(6 + 16);
    w.bytes.insert(w.bytes.end(), image.begin(), image.end());
    return w.bytes;
}

}  // namespace

std::vector<uint8_t> Icon16(const Raster& raster)
{
    std::vector<uint8_t> colour(32 * 32), mask(32 * 32);
    const ColourTable& t = Standard16();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool opaque = raster.AlphaAt(x, y) >= 0.5f;
            Rgb c = raster.At(x, y);
            colour[y * 32 + x] = opaque ? static_cast<uint8_t>(Nearest(t, c.r, c.g, c.b)) : 0;
            mask[y * 32 + x] = opaque ? 0 : 1;
        }
    return IconFile(1, 16, 1, 4, IconImage(4, t, colour, mask));
}

std::vector<uint8_t> CursorMono(const Raster& raster, int hotX, int hotY)
{
    std::vector<uint8_t> colour(32 * 32), mask(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool opaque = raster.AlphaAt(x, y) >= 0.5f;
            Rgb c = raster.At(x, y);
            bool light = c.r + c.g + c.b > 3 * 127;
            colour[y * 32 + x] = opaque && light ? 1 : 0;
            mask[y * 32 + x] = opaque ? 0 : 1;
        }
    return IconFile(2, 2, hotX, hotY, IconImage(1, {{0, 0, 0}, {255, 255, 255}}, colour, mask));
}

}  // namespace art
