// The pair filter, for processors that permute bytes across a register of 64: compiled
// with -mavx512bw -mavx512vbmi.
#include "db/simd/Kernels.h"

#include <cstdint>

#if defined(PARVEL_WIDE_SCAN)
#include <immintrin.h>

// GCC 12's own intrinsics for the widest registers start from values that it then reports
// as maybe unset.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

namespace {

// The pair filter, 64 places at a time, where the processor permutes bytes across the
// whole register: each pair of neighbouring anchor bytes is taken by its low five bits
// (a letter and its capital alike), and a table of 1,024 bits, 128 bytes, says whether
// some anchor has that pair there. A place passes when all its pairs do.
__attribute__((always_inline)) inline __mmask64 PairIn(__m512i a, __m512i b, const uint8_t* table, __m512i bitOf)
{
    const __m512i index =
        _mm512_or_si512(_mm512_slli_epi16(a, 2), _mm512_and_si512(_mm512_srli_epi16(b, 3), _mm512_set1_epi8(3)));
    const __m512i row = _mm512_permutex2var_epi8(_mm512_load_si512(table), index, _mm512_load_si512(table + 64));
    // The bit of b's low three bits: bitOf repeats every eight bytes, so a shuffle within
    // each sixteen bytes, cheaper than a permute across the register, reads it.
    return _mm512_test_epi8_mask(row, _mm512_shuffle_epi8(bitOf, b));
}

// The places of a block whose pairs all pass in one group; x[i] holds the bytes i places on.
template <size_t Pairs, size_t Groups>
__attribute__((always_inline)) inline __mmask64 PairsPassed(const __m512i (&x)[Pairs + 1], const uint8_t (*tables)[128],
                                                            __m512i bitOf)
{
    const __m512i five = _mm512_set1_epi8(31);
    __m512i b[Pairs + 1];
    for (size_t i = 0; i <= Pairs; ++i) b[i] = _mm512_and_si512(x[i], five);
    __mmask64 in = 0;
    for (size_t g = 0; g < Groups; ++g) {
        __mmask64 all = PairIn(b[0], b[1], tables[g * kMaxPairs], bitOf);
        for (size_t i = 1; i < Pairs; ++i) all &= PairIn(b[i], b[i + 1], tables[g * kMaxPairs + i], bitOf);
        in |= all;
    }
    return in;
}

template <size_t Pairs, size_t Groups>
size_t PairsWider(const unsigned char* t, size_t n, size_t pos, const uint8_t (*tables)[128], THits& hits)
{
    alignas(64) static constexpr uint8_t kBitOf[64] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128,
                                                       1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128,
                                                       1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128,
                                                       1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const __m512i bitOf = _mm512_load_si512(kBitOf);
    // Many terms pass places in blocks that come and go at random, where a branch on
    // whether a block holds any would be guessed wrong often: every block is written, and
    // the count grows only for those that hold some.
    size_t count = hits.count;
    const auto note = [&hits, &count](size_t at, __mmask64 in) {  // true when the notes are full
        hits.base[count] = at;
        hits.bits[count] = in;
        count += in != 0;
        if (count < THits::kMax) return false;
        hits.count = count;
        return true;
    };
    // The bytes one to four places on are made from this block and the next in registers,
    // which costs less than a load that crosses a cache line; the next block is this one's
    // second load.
    if (pos <= n && n - pos >= 192) {
        // The first places up to a cache line's start on their own, so that every load
        // of the loop below reads one line.
        if (const size_t ahead = -reinterpret_cast<uintptr_t>(t + pos) & 63) {
            __m512i x[Pairs + 1];
            for (size_t i = 0; i <= Pairs; ++i) x[i] = _mm512_loadu_si512(t + pos + i);
            const bool full = note(pos, PairsPassed<Pairs, Groups>(x, tables, bitOf) & ((uint64_t{1} << ahead) - 1));
            pos += ahead;
            if (full) return pos;
        }
        __m512i next = _mm512_load_si512(t + pos);
        for (; n - pos >= 128; pos += 64) {
            const __m512i here = next;
            next = _mm512_load_si512(t + pos + 64);
            const __m512i ahead16 = _mm512_alignr_epi64(next, here, 2);
            __m512i x[Pairs + 1];
            x[0] = here;
            if constexpr (Pairs >= 1) x[1] = _mm512_alignr_epi8(ahead16, here, 1);
            if constexpr (Pairs >= 2) x[2] = _mm512_alignr_epi8(ahead16, here, 2);
            if constexpr (Pairs >= 3) x[3] = _mm512_alignr_epi8(ahead16, here, 3);
            if constexpr (Pairs >= 4) x[4] = _mm512_alignr_epi32(next, here, 1);
            if (note(pos, PairsPassed<Pairs, Groups>(x, tables, bitOf))) return pos + 64;
        }
    }
    for (; pos <= n && n - pos >= 64 + Pairs; pos += 64) {
        __m512i x[Pairs + 1];
        for (size_t i = 0; i <= Pairs; ++i) x[i] = _mm512_loadu_si512(t + pos + i);
        if (note(pos, PairsPassed<Pairs, Groups>(x, tables, bitOf))) return pos + 64;
    }
    hits.count = count;
    return pos;
}

}  // namespace

// By the number of groups, then by the number of pairs.
constexpr TPairs kPairsWider[kMaxGroups][kMaxPairs + 1] = {
    {nullptr, PairsWider<1, 1>, PairsWider<2, 1>, PairsWider<3, 1>, PairsWider<4, 1>},
    {nullptr, PairsWider<1, 2>, PairsWider<2, 2>, PairsWider<3, 2>, PairsWider<4, 2>}};

#pragma GCC diagnostic pop
#endif
