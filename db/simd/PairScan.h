#pragma once

// The single term's scan, written once over the width of a vector of bytes: the narrow scan
// of TTermFinder::Find instantiates it for sixteen bytes, the AVX2 kernel for thirty-two.
// Everything here has internal linkage (see db/simd/Kernels.h).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "db/search/Fold.h"

// The helpers below pass byte vectors by value. They are local to each file, so how a
// processor without vector registers would pass them between files does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

using TLanes16 = uint8_t __attribute__((vector_size(16)));
using TLanes32 = uint8_t __attribute__((vector_size(32)));
// The lanes of a compared block are read back as two little-endian 64-bit halves.
static_assert(std::endian::native == std::endian::little);

// One bit per lane whose byte is not zero, lane 0 in bit 0.
inline uint32_t LaneBits(TLanes16 hit)
{
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(hit)));
#else
    uint32_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= static_cast<uint32_t>(hit[i] & 1) << i;
    return bits;
#endif
}

#if defined(__AVX2__)
inline uint32_t LaneBits(TLanes32 hit)
{
    return static_cast<uint32_t>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(hit)));
}
#endif

inline unsigned LowestBit(uint32_t bits) { return static_cast<unsigned>(__builtin_ctz(bits)); }
inline unsigned LowestBit(uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); }

// The places of a block from `at` on where both compared bytes stand.
template <class TLanes>
inline uint32_t PairHits(const unsigned char* at, size_t rare, size_t second, TLanes want1, TLanes want2, TLanes bit1,
                         TLanes bit2)
{
    TLanes x1, x2;
    std::memcpy(&x1, at + rare, sizeof(TLanes));
    std::memcpy(&x2, at + second, sizeof(TLanes));
    return LaneBits((TLanes)((x1 | bit1) == want1) & (TLanes)((x2 | bit2) == want2));
}

// Two blocks at a time from pos: a letter a to z of the term is compared with the text's
// byte with its 0x20 bit set (or1, or2), which is the letter itself exactly when the byte
// is that letter or its capital; other bytes are compared as they are. It stops at the
// first place where the whole term stands, or moves pos to the first of the fewer than two
// blocks of places left and gives -1.
template <class TLanes>
inline size_t ScanPairs(const unsigned char* t, size_t& pos, size_t last, const unsigned char* p, size_t m, size_t rare,
                        size_t second, bool fold, unsigned char or1, unsigned char or2)
{
    constexpr size_t kWidth = sizeof(TLanes);
    using TBits = std::conditional_t<2 * kWidth <= 32, uint32_t, uint64_t>;
    const TLanes want1 = TLanes{} + p[rare], want2 = TLanes{} + p[second];
    const TLanes bit1 = TLanes{} + or1, bit2 = TLanes{} + or2;
    for (; pos + 2 * kWidth - 1 <= last; pos += 2 * kWidth) {
        TBits bits = PairHits(t + pos, rare, second, want1, want2, bit1, bit2) |
                     static_cast<TBits>(PairHits(t + pos + kWidth, rare, second, want1, want2, bit1, bit2)) << kWidth;
        for (; bits; bits &= bits - 1) {
            const size_t place = pos + LowestBit(bits);
            if (SameFrom(t + place, p, m, fold)) return place;
        }
    }
    return static_cast<size_t>(-1);
}

}  // namespace
