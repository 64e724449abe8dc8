#pragma once

#include <cstddef>
#include <cstdint>

#include "db/search/TermHash.h"
#include "db/simd/VectorWidth.h"

#if defined(PARVEL_WIDE_SCAN)
// The vector scans of TTermSet: each goes block by block from pos and notes the blocks
// that hold places that pass, with a bit for each such place, until the notes are full;
// it gives the place where it stopped, which the plain scan takes over when the notes
// are not full.
struct THits {
    static constexpr size_t kMax = 256;
    size_t count = 0;
    size_t base[kMax];
    uint64_t bits[kMax];
    bool Add(size_t at, uint64_t b) {  // true when full
        base[count] = at;
        bits[count] = b;
        return ++count == kMax;
    }
};

using TPairs = size_t (*)(const unsigned char*, size_t, size_t, const uint8_t (*)[128], THits&);
using TAnchors = size_t (*)(const unsigned char*, size_t, size_t, const uint8_t (*)[4], size_t, THits&);
using TFilter = size_t (*)(const unsigned char*, size_t, size_t, const uint8_t (*)[64], THits&);
extern const TPairs kPairsWider[kMaxGroups][kMaxPairs + 1];
extern const TAnchors kAnchorsWider[5][5];
extern const TAnchors kAnchorsWide[5][5];
extern const TFilter kFilterWide[4];
extern const TFilter kFilterWider[4];
size_t BitsWide(const unsigned char* t, size_t n, size_t pos, const uint32_t* table, int shift, uint32_t mask, uint32_t loose, THits& hits);
size_t ScanWide(const unsigned char* t, size_t& pos, size_t last, const unsigned char* p, size_t m, size_t rare, size_t second, bool fold, unsigned char or1, unsigned char or2);
#endif
