// A small bitmap font of our own for the text drawn into the pictures.
// Glyphs are 5 cells wide (some narrower) and 9 rows high: rows 0..6 hold the
// capitals, rows 7..8 the descenders.
#pragma once

#include <string>
#include <vector>

namespace art {

struct Glyph {
    int width = 0;  // cells
    std::vector<std::string> rows;  // 9 rows of '#' (ink) and '.' (paper)
};

constexpr int kGlyphRows = 9;
constexpr int kCapRows = 7;

// The glyph of a Windows-1252 character; an unknown character gives a blank.
const Glyph& GlyphOf(unsigned char c);

// Width of a text in cells, with one empty cell between characters.
int TextCells(const std::string& text);

}  // namespace art
