// Colour tables, colour reduction and the Windows picture files (BMP, ICO, CUR).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "res/draw/Raster.h"

namespace art {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

using ColourTable = std::vector<Rgb8>;

// The sixteen standard colours, in the order of the 16-colour palette bitmap.
const ColourTable& Standard16();
// The shared 256-colour table: the twenty static colours at 0..9 and 246..255,
// a 6 x 6 x 6 colour cube at 10..225, ten greys and ten dark blues at 226..245.
const ColourTable& Shared256();

// An indexed picture.
struct Indexed {
    int width = 0, height = 0;
    ColourTable table;
    std::vector<uint8_t> pixels;  // top row first
};

// A table of up to `count` colours that fits the raster (median cut).
ColourTable AdaptiveTable(const Raster& raster, int count);
// The raster in the given table; error diffusion when dither is true.
Indexed Reduce(const Raster& raster, const ColourTable& table, bool dither);

// Files as bytes.
std::vector<uint8_t> BmpIndexed(const Indexed& pic, int bitsPerPixel);
std::vector<uint8_t> Bmp24(const Raster& raster);
// A 32 x 32 icon of 16 colours; pixels with alpha below one half are transparent.
std::vector<uint8_t> Icon16(const Raster& raster);
// A 32 x 32 monochrome cursor: alpha below one half is transparent, light pixels
// are white, dark ones black.
std::vector<uint8_t> CursorMono(const Raster& raster, int hotX, int hotY);

}  // namespace art
