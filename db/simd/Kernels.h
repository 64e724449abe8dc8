#pragma once

// The vector kernels of the search and the loader, one file for each instruction set
// (Avx2.cpp, Avx512Bw.cpp, Avx512Vbmi.cpp), each compiled with its own target options by
// db/CMakeLists.txt. Only the code that VectorWidth and HasBytePermute allow calls them.
// What the kernel files share is plain data, or has internal linkage, or is always inlined
// (GetInt32, GetUInt16, TLinkRun::Fill): an inline function with external linkage that a
// kernel file emitted would hold its wider instructions, and the linker could keep that
// copy for callers on any processor.

#include <cstddef>
#include <cstdint>

#include "db/simd/TextDecode.h"

#if defined(__x86_64__) || defined(__i386__)
#define PARVEL_WIDE_SCAN 1
#endif

// The pair filter's most pairs (of a run of five bytes) and groups of terms.
constexpr size_t kMaxPairs = 4, kMaxGroups = 2;

// The vector scans of TTermSet: each goes block by block from pos and notes the blocks
// that hold places that pass, with a bit for each such place, until the notes are full;
// it gives the place where it stopped, which the plain scan takes over when the notes
// are not full.
struct THits {
    // Chosen by the bench/run rows "Search 80 Of words" and "Search 80 Of phrases".
    static constexpr size_t kMax = 256;
    size_t count = 0;
    size_t base[kMax];
    uint64_t bits[kMax];
};

// Notes a block; true when the notes are full.
static inline bool AddHits(THits& hits, size_t at, uint64_t b)
{
    hits.base[hits.count] = at;
    hits.bits[hits.count] = b;
    return ++hits.count == THits::kMax;
}

#if defined(PARVEL_WIDE_SCAN)
using TPairs = size_t (*)(const unsigned char*, size_t, size_t, const uint8_t (*)[128], THits&);
using TAnchors = size_t (*)(const unsigned char*, size_t, size_t, const uint8_t (*)[4], size_t, THits&);
using TFilter = size_t (*)(const unsigned char*, size_t, size_t, const uint8_t (*)[64], THits&);

// AVX2, 32 places at a time.
// The byte filter, by the number of anchor bytes it looks at.
extern const TFilter kFilterWide[4];
// The anchors compared, by their width, then by the place left out (the last: none).
extern const TAnchors kAnchorsWide[5][5];
// The bit table of the anchors read for every place.
size_t BitsWide(const unsigned char* t, size_t n, size_t pos, const uint32_t* table, int shift, uint32_t mask,
                uint32_t loose, THits& hits);
// The single term's scan, 64 places at a time: the first place from pos where the term
// stands, or npos with pos moved to the first of the fewer than 64 places left.
size_t ScanWide(const unsigned char* t, size_t& pos, size_t last, const unsigned char* p, size_t m, size_t rare,
                size_t second, bool fold, unsigned char or1, unsigned char or2);
size_t BuildRecords32(TBuildPass& pass, size_t until);

// AVX-512 BW, 64 places at a time: the same as above.
extern const TFilter kFilterWider[4];
extern const TAnchors kAnchorsWider[5][5];
size_t BuildRecords64(TBuildPass& pass, size_t until);

// AVX-512 VBMI: the pair filter, by the number of groups, then by the number of pairs.
extern const TPairs kPairsWider[kMaxGroups][kMaxPairs + 1];
#endif
