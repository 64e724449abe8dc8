/*
 * Compares text bytes with a term through a compile-time table that lowers A to Z; only the text
 * is folded, so terms must come already lowercased.
 */
#pragma once

#include <cstddef>

namespace {

struct TFoldTable {
    unsigned char map[256];
    constexpr TFoldTable() : map()
    {
        for (int c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
};
constexpr TFoldTable kFold;

inline bool SameFrom(const unsigned char* text, const unsigned char* term, size_t m, bool fold)
{
    for (size_t j = 0; j < m; ++j)
        if ((fold ? kFold.map[text[j]] : text[j]) != term[j]) return false;
    return true;
}

}  // namespace
