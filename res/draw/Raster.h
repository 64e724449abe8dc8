// A floating-point RGBA raster with anti-aliased drawing in design units.
// Shapes are given as signed distance functions in design coordinates; one
// design unit is `scale` pixels, so one drawing serves every picture size.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb Hex(uint32_t rrggbb);
Rgb Mix(Rgb a, Rgb b, float t);

struct Box {
    float x0, y0, x1, y1;
};

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Rgb(float x, float y)>;

// Distance functions, negative inside.
float SdRoundRect(float x, float y, Box b, float radius);
float SdCircle(float x, float y, float cx, float cy, float r);
float SdSegment(float x, float y, float ax, float ay, float bx, float by);
float SdPolygon(float x, float y, const std::vector<std::pair<float, float>>& pts);

// A run of rows of a picture. Every pixel comes out the same whether the picture is
// drawn whole or band by band, so a large picture can be drawn in little memory.
struct Band {
    int first = 0;
    int count = -1;  // -1: to the last row
};

class Raster {
public:
    Raster(int width, int height, float scale, Rgb fill = {}, float alpha = 1.0f, Band band = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The rows held: [FirstRow(), EndRow()); At and AlphaAt take rows of the whole picture.
    int FirstRow() const { return rowBegin_; }
    int EndRow() const { return rowEnd_; }
    float Scale() const { return scale_; }
    Rgb At(int x, int y) const { return rgb_[Index(x, y)]; }
    float AlphaAt(int x, int y) const { return alpha_[Index(x, y)]; }

    // Every pixel from paint (design coordinates of the pixel centre).
    void Shade(const Paint& paint);
    // Anti-aliased fill of the inside of sdf within bounds (design units).
    void Fill(Box bounds, const Sdf& sdf, const Paint& paint, float opacity = 1.0f);
    void Fill(Box bounds, const Sdf& sdf, Rgb colour, float opacity = 1.0f);
    // An outline of the given width (design units) along the zero line of sdf.
    void Stroke(Box bounds, const Sdf& sdf, float width, Rgb colour, float opacity = 1.0f);

    // Text of the built-in font; cell = design units per font cell. The top-left
    // corner of the capitals is (x, y). Large cells are drawn with smoothed
    // outlines, cells of one pixel or less as plain pixels.
    void Text(float x, float y, float cell, const std::string& text, const Paint& paint, float opacity = 1.0f);
    void Text(float x, float y, float cell, const std::string& text, Rgb colour, float opacity = 1.0f);
    // Same, horizontally centred on cx.
    void TextCentred(float cx, float y, float cell, const std::string& text, const Paint& paint);

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y - rowBegin_) * width_ + x; }
    void Blend(int x, int y, Rgb c, float a);

    int width_, height_;
    int rowBegin_, rowEnd_;
    float scale_;
    std::vector<Rgb> rgb_;
    std::vector<float> alpha_;
};

// Deterministic noise in [-1, 1] for a texture point.
float Noise(int x, int y, uint32_t seed);

}  // namespace art
