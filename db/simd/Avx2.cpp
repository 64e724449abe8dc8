// The kernels of processors that compare 32 bytes at once: compiled with -mavx2.
#include "db/simd/Kernels.h"

#include <cstring>

#if defined(PARVEL_WIDE_SCAN)
#include <immintrin.h>

#include "db/simd/DecodeLoop.h"
#include "db/simd/PairScan.h"

// The single term's scan, 64 places at a time.
size_t ScanWide(const unsigned char* t, size_t& pos, size_t last, const unsigned char* p, size_t m, size_t rare,
                size_t second, bool fold, unsigned char or1, unsigned char or2)
{
    return ScanPairs<TLanes32>(t, pos, last, p, m, rare, second, fold, or1, or2);
}

namespace {

// Whether each of 32 bytes is a member of a set of bytes, read from two tables by the
// byte's low four bits, each giving one bit for each of eight high halves.
__attribute__((always_inline)) inline __m256i NotMembers(__m256i x, const uint8_t* low, const uint8_t* high,
                                                         __m256i bitOf)
{
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i lo = _mm256_and_si256(x, nibble);
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble);
    const __m256i row =
        _mm256_blendv_epi8(_mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(low)), lo),
                           _mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(high)), lo), x);
    return _mm256_cmpeq_epi8(_mm256_and_si256(row, _mm256_shuffle_epi8(bitOf, hi)), _mm256_setzero_si256());
}

// The byte filter, 32 places at a time: a place passes when each of its first anchor
// bytes is a member of the bytes that stand there in some anchor.
template <size_t Width>
size_t FilterWide(const unsigned char* t, size_t n, size_t pos, const uint8_t (*tables)[64], THits& hits)
{
    const __m256i bitOf = _mm256_load_si256(reinterpret_cast<const __m256i*>(tables[6]));
    for (; pos <= n && n - pos >= 32 + Width - 1; pos += 32) {
        const auto* at = reinterpret_cast<const __m256i*>(t + pos);
        __m256i none = NotMembers(_mm256_loadu_si256(at), tables[0], tables[1], bitOf);
        if constexpr (Width > 1)
            none = _mm256_or_si256(none, NotMembers(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + pos + 1)),
                                                    tables[2], tables[3], bitOf));
        if constexpr (Width > 2)
            none = _mm256_or_si256(none, NotMembers(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + pos + 2)),
                                                    tables[4], tables[5], bitOf));
        if (const uint32_t bits = ~static_cast<uint32_t>(_mm256_movemask_epi8(none)); bits && AddHits(hits, pos, bits))
            return pos + 32;
    }
    return pos;
}

// The same, 32 places at a time.
template <size_t Width, size_t Skip>
size_t AnchorsWide(const unsigned char* t, size_t n, size_t pos, const uint8_t (*anchors)[4], size_t count, THits& hits)
{
    const __m256i loose = _mm256_set1_epi8(0x20);
    __m256i want[8][Width];
    for (size_t k = 0; k < count && k < 8; ++k)
        for (size_t i = 0; i < Width; ++i) want[k][i] = _mm256_set1_epi8(static_cast<char>(anchors[k][i]));
    constexpr size_t kFirst = Skip == 0 ? 1 : 0;
    for (; pos <= n && n - pos >= 32 + Width - 1; pos += 32) {
        __m256i x[Width];
        for (size_t i = 0; i < Width; ++i)
            if (i != Skip)
                x[i] = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + pos + i)), loose);
        __m256i in = _mm256_setzero_si256();
        for (size_t k = 0; k < count && k < 8; ++k) {
            __m256i m = _mm256_cmpeq_epi8(x[kFirst], want[k][kFirst]);
            for (size_t i = kFirst + 1; i < Width; ++i)
                if (i != Skip) m = _mm256_and_si256(m, _mm256_cmpeq_epi8(x[i], want[k][i]));
            in = _mm256_or_si256(in, m);
        }
        if (const uint32_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(in)); bits && AddHits(hits, pos, bits))
            return pos + 32;
    }
    return pos;
}

}  // namespace

// The bit table read for every place, 32 at a time: the four bytes at each place as one
// key, hashed, and its bit fetched. Four loads a byte apart give the keys of the places
// 0, 4, 8, ..., 1, 5, 9, ... and so on.
size_t BitsWide(const unsigned char* t, size_t n, size_t pos, const uint32_t* table, int shift, uint32_t mask,
                uint32_t loose, THits& hits)
{
    const __m256i keep = _mm256_set1_epi32(static_cast<int>(mask)), add = _mm256_set1_epi32(static_cast<int>(loose));
    const __m256i factor = _mm256_set1_epi32(static_cast<int>(0x9E3779B1u)), low5 = _mm256_set1_epi32(31);
    const __m256i one = _mm256_set1_epi32(1);
    const __m128i by = _mm_cvtsi32_si128(shift);
    for (; pos <= n && n - pos >= 32 + 3; pos += 32) {
        uint64_t bits = 0;
        for (size_t j = 0; j < 4; ++j) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + pos + j));
            const __m256i h =
                _mm256_srl_epi32(_mm256_mullo_epi32(_mm256_or_si256(_mm256_and_si256(x, keep), add), factor), by);
            const __m256i word =
                _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), _mm256_srli_epi32(h, 5), 4);
            const __m256i bit = _mm256_and_si256(_mm256_srlv_epi32(word, _mm256_and_si256(h, low5)), one);
            for (uint32_t m =
                     static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_slli_epi32(bit, 31))));
                 m; m &= m - 1)
                bits |= uint64_t{1} << (4 * __builtin_ctz(m) + j);
        }
        if (bits && AddHits(hits, pos, bits)) return pos + 32;
    }
    return pos;
}

constexpr TFilter kFilterWide[] = {nullptr, FilterWide<1>, FilterWide<2>, FilterWide<3>};

constexpr TAnchors kAnchorsWide[][5] = {
    {},
    {AnchorsWide<1, 4>, AnchorsWide<1, 4>, AnchorsWide<1, 4>, AnchorsWide<1, 4>, AnchorsWide<1, 4>},
    {AnchorsWide<2, 4>, AnchorsWide<2, 4>, AnchorsWide<2, 4>, AnchorsWide<2, 4>, AnchorsWide<2, 4>},
    {AnchorsWide<3, 4>, AnchorsWide<3, 4>, AnchorsWide<3, 4>, AnchorsWide<3, 4>, AnchorsWide<3, 4>},
    {AnchorsWide<4, 0>, AnchorsWide<4, 1>, AnchorsWide<4, 2>, AnchorsWide<4, 3>, AnchorsWide<4, 4>}};
__attribute__((flatten)) size_t BuildRecords32(TBuildPass& pass, size_t until)
{
    return BuildRecordsAs<Lanes32>(pass, until);
}
#endif
