// The kernels of processors that compare 64 bytes at once: compiled with -mavx512bw.
#include "db/simd/Kernels.h"

#if defined(PARVEL_WIDE_SCAN)
#include <immintrin.h>

#include "db/simd/DecodeLoop.h"

// GCC 12's own intrinsics for the widest registers start from values that it then reports
// as maybe unset.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

namespace {

__attribute__((always_inline)) inline __mmask64 Members(__m512i x, const uint8_t* low, const uint8_t* high,
                                                        __m512i bitOf)
{
    const __m512i nibble = _mm512_set1_epi8(0x0f);
    const __m512i lo = _mm512_and_si512(x, nibble);
    const __m512i hi = _mm512_and_si512(_mm512_srli_epi16(x, 4), nibble);
    const __m512i row = _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), _mm512_shuffle_epi8(_mm512_load_si512(low), lo),
                                               _mm512_shuffle_epi8(_mm512_load_si512(high), lo));
    return _mm512_test_epi8_mask(row, _mm512_shuffle_epi8(bitOf, hi));
}

// The same, 64 places at a time.
template <size_t Width>
size_t FilterWider(const unsigned char* t, size_t n, size_t pos, const uint8_t (*tables)[64], THits& hits)
{
    const __m512i bitOf = _mm512_load_si512(tables[6]);
    for (; pos <= n && n - pos >= 64 + Width - 1; pos += 64) {
        __mmask64 in = Members(_mm512_loadu_si512(t + pos), tables[0], tables[1], bitOf);
        if constexpr (Width > 1) in &= Members(_mm512_loadu_si512(t + pos + 1), tables[2], tables[3], bitOf);
        if constexpr (Width > 2) in &= Members(_mm512_loadu_si512(t + pos + 2), tables[4], tables[5], bitOf);
        if (in && AddHits(hits, pos, in)) return pos + 64;
    }
    return pos;
}

// The anchors compared, 64 places at a time: a place passes when its Width bytes, each
// with its 0x20 bit set, are those of some anchor. Every anchor reads the same loads, so
// a few anchors cost little more than one; nearly every place that passes is one where
// an anchor stands. Anchors of four bytes leave one place of the four out (Skip; four:
// none), the one the sample says tells least: three compares an anchor instead of four,
// and the key of a place that passes tells the rest. Each anchor's bytes are told apart
// by their differences, ORed into one byte a place, and the least of those over the
// anchors is zero where one stands: one test for them all instead of a compare into a
// mask for each byte of each, which costs more.
template <size_t Width, size_t Skip>
size_t AnchorsWider(const unsigned char* t, size_t n, size_t pos, const uint8_t (*anchors)[4], size_t count,
                    THits& hits)
{
    const __m512i loose = _mm512_set1_epi8(0x20);
    __m512i want[8][Width];
    for (size_t k = 0; k < count && k < 8; ++k)
        for (size_t i = 0; i < Width; ++i) want[k][i] = _mm512_set1_epi8(static_cast<char>(anchors[k][i]));
    constexpr size_t kFirst = Skip == 0 ? 1 : 0;
    for (; pos <= n && n - pos >= 64 + Width - 1; pos += 64) {
        __m512i x[Width];
        for (size_t i = 0; i < Width; ++i)
            if (i != Skip) x[i] = _mm512_or_si512(_mm512_loadu_si512(t + pos + i), loose);
        __m512i least = _mm512_set1_epi8(-1);
        for (size_t k = 0; k < count && k < 8; ++k) {
            __m512i d = _mm512_xor_si512(x[kFirst], want[k][kFirst]);
            for (size_t i = kFirst + 1; i < Width; ++i)  // d | (x ^ want), in one instruction
                if (i != Skip) d = _mm512_ternarylogic_epi32(d, x[i], want[k][i], 0xF6);
            least = _mm512_min_epu8(least, d);
        }
        const __mmask64 in = _mm512_testn_epi8_mask(least, least);
        if (in && AddHits(hits, pos, in)) return pos + 64;
    }
    return pos;
}

}  // namespace

// By width, then by the place left out (the last: none).
constexpr TAnchors kAnchorsWider[][5] = {
    {},
    {AnchorsWider<1, 4>, AnchorsWider<1, 4>, AnchorsWider<1, 4>, AnchorsWider<1, 4>, AnchorsWider<1, 4>},
    {AnchorsWider<2, 4>, AnchorsWider<2, 4>, AnchorsWider<2, 4>, AnchorsWider<2, 4>, AnchorsWider<2, 4>},
    {AnchorsWider<3, 4>, AnchorsWider<3, 4>, AnchorsWider<3, 4>, AnchorsWider<3, 4>, AnchorsWider<3, 4>},
    {AnchorsWider<4, 0>, AnchorsWider<4, 1>, AnchorsWider<4, 2>, AnchorsWider<4, 3>, AnchorsWider<4, 4>}};

#pragma GCC diagnostic pop

constexpr TFilter kFilterWider[] = {nullptr, FilterWider<1>, FilterWider<2>, FilterWider<3>};
__attribute__((flatten)) size_t BuildRecords64(TBuildPass& pass, size_t until)
{
    return BuildRecordsAs<Lanes64>(pass, until);
}
#endif
