#include "db/Search.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PARVEL_WIDE_SCAN 1
#endif

#include "db/BigBlock.h"
#include "db/Bytes.h"
#include "db/Collate.h"
#include "db/GaugeRun.h"

namespace {

struct TFoldTable {
    unsigned char map[256];
    constexpr TFoldTable() : map() {
        for (int c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
};
constexpr TFoldTable kFold;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void KeepOnly(std::string& s, bool keepSlash) {
    s.erase(std::remove_if(s.begin(), s.end(),
                           [keepSlash](char c) { return !(IsDigit(c) || c == '-' || (keepSlash && c == '/')); }),
            s.end());
}

void CutToTermLength(std::string& s) {
    if (s.size() > kMaxTermLength) s.resize(kMaxTermLength);
}

}  // namespace

namespace {

struct TWordCharTable {
    bool word[256];
    constexpr TWordCharTable() : word() {
        for (int c = 0; c < 256; ++c)
            word[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      (c >= 192 && c != 215 && c != 247);
        for (int c : {138, 140, 142, 154, 156, 158, 159, 170, 181, 186}) word[c] = true;
    }
};
constexpr TWordCharTable kWordChars;

}  // namespace

bool IsWordChar(unsigned char c) { return kWordChars.word[c]; }

void LowerCaseAscii(char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(kFold.map[static_cast<unsigned char>(text[i])]);
}

bool TTermList::Add(const std::string& term) {
    // Terms match byte for byte once A to Z are lowered, so only the same bytes are the same
    // term: "été" and "Été" find different records and both stay.
    if (!seen_.insert(term).second) return false;
    terms_.emplace_back(CollationKey(term), term);
    sorted_ = false;
    return true;
}

const std::vector<std::string>& TTermList::Items() const {
    if (!sorted_) {
        auto byKey = terms_;
        std::sort(byKey.begin(), byKey.end());
        items_.clear();
        items_.reserve(byKey.size());
        for (auto& [key, term] : byKey) items_.push_back(std::move(term));
        sorted_ = true;
    }
    return items_;
}

void ParseKeywords(const char* keywords, size_t n, TSearchTerms& terms) {
    if (!keywords) return;
    size_t i = 0;
    while (i < n) {
        const char op = keywords[i++];
        TTermList* words;
        TTermList* phrases;
        if (op == '+') {
            words = &terms.AndWords;
            phrases = &terms.AndPhrases;
        } else if (op == '%') {
            words = &terms.OrWords;
            phrases = &terms.OrPhrases;
        } else if (op == '-') {
            words = &terms.NotWords;
            phrases = &terms.NotPhrases;
        } else {
            continue;
        }
        std::string term;
        if (i < n && keywords[i] == '"') {
            ++i;
            for (; i < n && keywords[i] != '"'; ++i)
                if (term.size() < kMaxTermLength) term.push_back(keywords[i]);
            if (i < n) ++i;  // the closing quote
            if (!term.empty()) phrases->Add(term);
        } else {
            for (; i < n && !std::strchr("\"+-%", keywords[i]); ++i)
                if (term.size() < kMaxTermLength) term.push_back(keywords[i]);
            if (i < n && keywords[i] == '"') ++i;
            if (!term.empty()) words->Add(term);
        }
    }
}

// How common a byte is in Dutch text, roughly: the scan looks for the least common byte
// of a term, which keeps the places where the whole term must be compared few.
int Commonness(unsigned char c) {
    static const char kByFrequency[] = " enatirodslgvhkmubpwjzcf";
    if (const char* at = std::strchr(kByFrequency, c); at && c) return 100 - static_cast<int>(at - kByFrequency);
    if (c == ',' || c == '.') return 70;
    return 0;
}

TTermFinder::TTermFinder(const std::string& term, bool foldText) : term_(term), fold_(foldText) {
    const auto commonness = [this](size_t i) { return Commonness(static_cast<unsigned char>(term_[i])); };
    for (size_t i = 1; i < term_.size(); ++i)
        if (commonness(i) < commonness(rare_)) rare_ = i;
    second_ = rare_ == 0 && term_.size() > 1 ? 1 : 0;
    for (size_t i = 0; i < term_.size(); ++i)
        if (i != rare_ && (second_ == rare_ || commonness(i) < commonness(second_))) second_ = i;
}

namespace {

// The helpers below pass byte vectors by value. They are local to this file, so how a
// processor without vector registers would pass them between files does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

using TBlock = uint8_t __attribute__((vector_size(16)));
// The lanes of a compared block are read back as two little-endian 64-bit halves.
static_assert(std::endian::native == std::endian::little);

bool SameFrom(const unsigned char* text, const unsigned char* term, size_t m, bool fold) {
    for (size_t j = 0; j < m; ++j)
        if ((fold ? kFold.map[text[j]] : text[j]) != term[j]) return false;
    return true;
}

TBlock Broadcast(unsigned char c) { return TBlock{} + c; }

TBlock LoadBlock(const unsigned char* at) {
    TBlock b;
    std::memcpy(&b, at, 16);
    return b;
}

// One bit per lane whose byte is not zero, lane 0 in bit 0.
uint32_t LaneBits(TBlock hit) {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(hit)));
#else
    uint32_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= static_cast<uint32_t>(hit[i] & 1) << i;
    return bits;
#endif
}

#if defined(PARVEL_WIDE_SCAN)
using TWide = uint8_t __attribute__((vector_size(32)));

// The places of 32 in a row where both compared bytes stand.
__attribute__((target("avx2"))) inline uint32_t WideHits(const unsigned char* at, size_t rare, size_t second,
                                                         TWide want1, TWide want2, TWide bit1, TWide bit2) {
    TWide x1, x2;
    std::memcpy(&x1, at + rare, 32);
    std::memcpy(&x2, at + second, 32);
    const TWide hit = (TWide)((x1 | bit1) == want1) & (TWide)((x2 | bit2) == want2);
    return static_cast<uint32_t>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(hit)));
}

// The bulk of a long scan, 64 places at a time, on processors that compare 32 bytes at
// once; the same test as the narrow scan below. It stops at the first place where the
// whole term stands, or moves pos to the first of the fewer than 64 places left.
__attribute__((target("avx2"))) size_t ScanWide(const unsigned char* t, size_t& pos, size_t last,
                                                const unsigned char* p, size_t m, size_t rare, size_t second,
                                                bool fold, unsigned char or1, unsigned char or2) {
    const TWide want1 = TWide{} + p[rare], want2 = TWide{} + p[second];
    const TWide bit1 = TWide{} + or1, bit2 = TWide{} + or2;
    for (; pos + 63 <= last; pos += 64) {
        uint64_t bits = WideHits(t + pos, rare, second, want1, want2, bit1, bit2) |
                        static_cast<uint64_t>(WideHits(t + pos + 32, rare, second, want1, want2, bit1, bit2)) << 32;
        for (; bits; bits &= bits - 1) {
            const size_t place = pos + static_cast<size_t>(__builtin_ctzll(bits));
            if (SameFrom(t + place, p, m, fold)) return place;
        }
    }
    return static_cast<size_t>(-1);
}

// The widest compare this processor has: 0 sixteen bytes, 1 thirty-two, 2 sixty-four.
int ProcessorScanWidth() {
    static const int width = __builtin_cpu_supports("avx512bw") ? 2 : __builtin_cpu_supports("avx2") ? 1 : 0;
    return width;
}
#endif

int g_scanWidthLimit = 2;

int ScanWidth() {
#if defined(PARVEL_WIDE_SCAN)
    return std::min(ProcessorScanWidth(), g_scanWidthLimit);
#else
    return 0;
#endif
}

bool HasWideScan() { return ScanWidth() >= 1; }

}  // namespace

// The scan compares two bytes of the term at once in sixteen places at a time. A letter a
// to z of the term is compared with the text's byte with its 0x20 bit set, which is the
// letter itself exactly when the byte is that letter or its capital; other bytes are
// compared as they are.
size_t TTermFinder::Find(const char* text, size_t n, size_t from) const {
    const size_t m = term_.size();
    if (m == 0 || !text || n < m || from > n - m) return npos;
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const auto* p = reinterpret_cast<const unsigned char*>(term_.data());
    const size_t last = n - m;  // the last place the term can start
    const auto caseBit = [this](unsigned char c) -> unsigned char { return fold_ && c >= 'a' && c <= 'z' ? 0x20 : 0; };
    const TBlock want1 = Broadcast(p[rare_]), want2 = Broadcast(p[second_]);
    const TBlock or1 = Broadcast(caseBit(p[rare_])), or2 = Broadcast(caseBit(p[second_]));
    const auto hits = [&](size_t at) -> uint32_t {
        const TBlock x1 = LoadBlock(t + at + rare_) | or1;
        const TBlock x2 = LoadBlock(t + at + second_) | or2;
        return LaneBits((TBlock)(x1 == want1) & (TBlock)(x2 == want2));
    };
    // The places whose bit is set in bits, from at on, compared in full.
    const auto verify = [&](size_t at, uint32_t bits) -> size_t {
        for (; bits; bits &= bits - 1) {
            const size_t place = at + static_cast<size_t>(__builtin_ctz(bits));
            if (place >= from && place <= last && SameFrom(t + place, p, m, fold_)) return place;
        }
        return npos;
    };
    size_t pos = from;
#if defined(PARVEL_WIDE_SCAN)
    if (last - pos >= 64 && HasWideScan()) {
        const size_t at = ScanWide(t, pos, last, p, m, rare_, second_, fold_, caseBit(p[rare_]), caseBit(p[second_]));
        if (at != npos) return at;
    }
#endif
    if (last - pos + 1 >= 16) {
        for (; pos + 31 <= last; pos += 32) {
            const uint32_t bits = hits(pos) | hits(pos + 16) << 16;
            if (bits)
                if (const size_t at = verify(pos, bits); at != npos) return at;
        }
        for (; pos + 15 <= last; pos += 16)
            if (const uint32_t bits = hits(pos))
                if (const size_t at = verify(pos, bits); at != npos) return at;
        // The rest as one block that overlaps places already looked at.
        return pos <= last ? verify(last - 15, hits(last - 15) & ~((1u << (pos - (last - 15))) - 1)) : npos;
    }
    for (; pos <= last; ++pos)
        if (SameFrom(t + pos, p, m, fold_)) return pos;
    return npos;
}

int TTermFinder::ScanWidth() { return ::ScanWidth(); }

void TTermFinder::LimitScanWidth(int width) { g_scanWidthLimit = width; }

bool TTermFinder::StandsAlone(const char* text, size_t n, size_t k, size_t m) {
    // Lowercasing keeps a byte a word character or not, so the text's own bytes serve.
    const bool startsWord = k == 0 || !IsWordChar(static_cast<unsigned char>(text[k - 1]));
    const bool endsWord = k + m == n || !IsWordChar(static_cast<unsigned char>(text[k + m]));
    return startsWord && endsWord;
}

bool TTermFinder::OccursAsWholeWords(const char* text, size_t n) const {
    const size_t m = term_.size();
    for (size_t k = Find(text, n, 0); k != npos; k = Find(text, n, k + 1))
        if (StandsAlone(text, n, k, m)) return true;
    return false;
}

namespace {

// Fibonacci hashing of an anchor's bytes: the top bits of the product.
inline uint32_t HashKey(uint32_t key, int shift) { return (key * 0x9E3779B1u) >> shift; }
inline uint64_t HashLong(uint64_t key, int shift) { return (key * 0x9E3779B97F4A7C15u) >> shift; }

// The first `width` bytes (up to eight) from `at` with their 0x20 bit set, as one key.
inline uint64_t LongKeyAt(const unsigned char* at, size_t width) {
    uint64_t key = 0;
    for (size_t i = 0; i < width; ++i) key |= static_cast<uint64_t>(at[i] | 0x20) << (8 * i);
    return key;
}

int BitsFor(size_t n) {
    int bits = 0;
    while ((size_t{1} << bits) < n) ++bits;
    return bits;
}

// The bytes of an anchor with their 0x20 bit set: the same for a letter and its capital,
// so a text's bytes give the key of a term they match; what else shares it the full
// compare tells apart.
constexpr uint32_t kLooseBits = 0x20202020u;
constexpr uint64_t kLooseLong = 0x2020202020202020u;

// The pair filter's most pairs (of a run of five bytes) and groups of terms.
constexpr size_t kMaxPairs = 4, kMaxGroups = 2;

#if defined(PARVEL_WIDE_SCAN)
// GCC 12's own intrinsics for the widest registers start from values that it then reports
// as maybe unset.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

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

// Whether each of 32 bytes is a member of a set of bytes, read from two tables by the
// byte's low four bits, each giving one bit for each of eight high halves.
__attribute__((target("avx2"), always_inline)) inline __m256i NotMembers(__m256i x, const uint8_t* low,
                                                                        const uint8_t* high, __m256i bitOf) {
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i lo = _mm256_and_si256(x, nibble);
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble);
    const __m256i row = _mm256_blendv_epi8(_mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(low)), lo),
                                           _mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(high)), lo), x);
    return _mm256_cmpeq_epi8(_mm256_and_si256(row, _mm256_shuffle_epi8(bitOf, hi)), _mm256_setzero_si256());
}

// The byte filter, 32 places at a time: a place passes when each of its first anchor
// bytes is a member of the bytes that stand there in some anchor.
template <size_t Width>
__attribute__((target("avx2"))) size_t FilterWide(const unsigned char* t, size_t n, size_t pos,
                                                  const uint8_t (*tables)[64], THits& hits) {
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
        if (const uint32_t bits = ~static_cast<uint32_t>(_mm256_movemask_epi8(none)); bits && hits.Add(pos, bits))
            return pos + 32;
    }
    return pos;
}

__attribute__((target("avx512bw"), always_inline)) inline __mmask64 Members(__m512i x, const uint8_t* low,
                                                                           const uint8_t* high, __m512i bitOf) {
    const __m512i nibble = _mm512_set1_epi8(0x0f);
    const __m512i lo = _mm512_and_si512(x, nibble);
    const __m512i hi = _mm512_and_si512(_mm512_srli_epi16(x, 4), nibble);
    const __m512i row = _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), _mm512_shuffle_epi8(_mm512_load_si512(low), lo),
                                               _mm512_shuffle_epi8(_mm512_load_si512(high), lo));
    return _mm512_test_epi8_mask(row, _mm512_shuffle_epi8(bitOf, hi));
}

// The same, 64 places at a time.
template <size_t Width>
__attribute__((target("avx512bw"))) size_t FilterWider(const unsigned char* t, size_t n, size_t pos,
                                                      const uint8_t (*tables)[64], THits& hits) {
    const __m512i bitOf = _mm512_load_si512(tables[6]);
    for (; pos <= n && n - pos >= 64 + Width - 1; pos += 64) {
        __mmask64 in = Members(_mm512_loadu_si512(t + pos), tables[0], tables[1], bitOf);
        if constexpr (Width > 1) in &= Members(_mm512_loadu_si512(t + pos + 1), tables[2], tables[3], bitOf);
        if constexpr (Width > 2) in &= Members(_mm512_loadu_si512(t + pos + 2), tables[4], tables[5], bitOf);
        if (in && hits.Add(pos, in)) return pos + 64;
    }
    return pos;
}

// The bit table read for every place, 32 at a time: the four bytes at each place as one
// key, hashed, and its bit fetched. Four loads a byte apart give the keys of the places
// 0, 4, 8, ..., 1, 5, 9, ... and so on.
__attribute__((target("avx2"))) size_t BitsWide(const unsigned char* t, size_t n, size_t pos, const uint32_t* table,
                                                int shift, uint32_t mask, uint32_t loose, THits& hits) {
    const __m256i keep = _mm256_set1_epi32(static_cast<int>(mask)), add = _mm256_set1_epi32(static_cast<int>(loose));
    const __m256i factor = _mm256_set1_epi32(static_cast<int>(0x9E3779B1u)), low5 = _mm256_set1_epi32(31);
    const __m256i one = _mm256_set1_epi32(1);
    const __m128i by = _mm_cvtsi32_si128(shift);
    for (; pos <= n && n - pos >= 32 + 3; pos += 32) {
        uint64_t bits = 0;
        for (size_t j = 0; j < 4; ++j) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + pos + j));
            const __m256i h = _mm256_srl_epi32(_mm256_mullo_epi32(_mm256_or_si256(_mm256_and_si256(x, keep), add), factor), by);
            const __m256i word = _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), _mm256_srli_epi32(h, 5), 4);
            const __m256i bit = _mm256_and_si256(_mm256_srlv_epi32(word, _mm256_and_si256(h, low5)), one);
            for (uint32_t m = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_slli_epi32(bit, 31)))); m;
                 m &= m - 1)
                bits |= uint64_t{1} << (4 * std::countr_zero(m) + j);
        }
        if (bits && hits.Add(pos, bits)) return pos + 32;
    }
    return pos;
}

// The pair filter, 64 places at a time, where the processor permutes bytes across the
// whole register: each pair of neighbouring anchor bytes is taken by its low five bits
// (a letter and its capital alike), and a table of 1,024 bits, 128 bytes, says whether
// some anchor has that pair there. A place passes when all its pairs do.
__attribute__((target("avx512bw,avx512vbmi"), always_inline)) inline __mmask64 PairIn(__m512i a, __m512i b,
                                                                                     const uint8_t* table,
                                                                                     __m512i bitOf) {
    const __m512i index = _mm512_or_si512(_mm512_slli_epi16(a, 2), _mm512_and_si512(_mm512_srli_epi16(b, 3),
                                                                                     _mm512_set1_epi8(3)));
    const __m512i row = _mm512_permutex2var_epi8(_mm512_load_si512(table), index, _mm512_load_si512(table + 64));
    // The bit of b's low three bits: bitOf repeats every eight bytes, so a shuffle within
    // each sixteen bytes, cheaper than a permute across the register, reads it.
    return _mm512_test_epi8_mask(row, _mm512_shuffle_epi8(bitOf, b));
}

// The places of a block whose pairs all pass in one group; x[i] holds the bytes i places on.
template <size_t Pairs, size_t Groups>
__attribute__((target("avx512bw,avx512vbmi"), always_inline)) inline __mmask64 PairsPassed(
    const __m512i (&x)[Pairs + 1], const uint8_t (*tables)[128], __m512i bitOf) {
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
__attribute__((target("avx512bw,avx512vbmi"))) size_t PairsWider(const unsigned char* t, size_t n, size_t pos,
                                                                const uint8_t (*tables)[128], THits& hits) {
    alignas(64) static constexpr uint8_t kBitOf[64] = {
        1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128,
        1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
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

bool HasPairScan() {
    static const bool has = __builtin_cpu_supports("avx512vbmi");
    return has;
}

using TPairs = size_t (*)(const unsigned char*, size_t, size_t, const uint8_t (*)[128], THits&);
// By the number of groups, then by the number of pairs.
constexpr TPairs kPairsWider[kMaxGroups][kMaxPairs + 1] = {
    {nullptr, PairsWider<1, 1>, PairsWider<2, 1>, PairsWider<3, 1>, PairsWider<4, 1>},
    {nullptr, PairsWider<1, 2>, PairsWider<2, 2>, PairsWider<3, 2>, PairsWider<4, 2>}};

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
__attribute__((target("avx512bw"))) size_t AnchorsWider(const unsigned char* t, size_t n, size_t pos,
                                                       const uint8_t (*anchors)[4], size_t count, THits& hits) {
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
        if (in && hits.Add(pos, in)) return pos + 64;
    }
    return pos;
}

using TAnchors = size_t (*)(const unsigned char*, size_t, size_t, const uint8_t (*)[4], size_t, THits&);
// By width, then by the place left out (the last: none).
constexpr TAnchors kAnchorsWider[][5] = {
    {},
    {AnchorsWider<1, 4>, AnchorsWider<1, 4>, AnchorsWider<1, 4>, AnchorsWider<1, 4>, AnchorsWider<1, 4>},
    {AnchorsWider<2, 4>, AnchorsWider<2, 4>, AnchorsWider<2, 4>, AnchorsWider<2, 4>, AnchorsWider<2, 4>},
    {AnchorsWider<3, 4>, AnchorsWider<3, 4>, AnchorsWider<3, 4>, AnchorsWider<3, 4>, AnchorsWider<3, 4>},
    {AnchorsWider<4, 0>, AnchorsWider<4, 1>, AnchorsWider<4, 2>, AnchorsWider<4, 3>, AnchorsWider<4, 4>}};

#pragma GCC diagnostic pop

using TFilter = size_t (*)(const unsigned char*, size_t, size_t, const uint8_t (*)[64], THits&);
constexpr TFilter kFilterWide[] = {nullptr, FilterWide<1>, FilterWide<2>, FilterWide<3>};
constexpr TFilter kFilterWider[] = {nullptr, FilterWider<1>, FilterWider<2>, FilterWider<3>};

// The same, 32 places at a time.
template <size_t Width, size_t Skip>
__attribute__((target("avx2"))) size_t AnchorsWide(const unsigned char* t, size_t n, size_t pos,
                                                  const uint8_t (*anchors)[4], size_t count, THits& hits) {
    const __m256i loose = _mm256_set1_epi8(0x20);
    __m256i want[8][Width];
    for (size_t k = 0; k < count && k < 8; ++k)
        for (size_t i = 0; i < Width; ++i) want[k][i] = _mm256_set1_epi8(static_cast<char>(anchors[k][i]));
    constexpr size_t kFirst = Skip == 0 ? 1 : 0;
    for (; pos <= n && n - pos >= 32 + Width - 1; pos += 32) {
        __m256i x[Width];
        for (size_t i = 0; i < Width; ++i)
            if (i != Skip) x[i] = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + pos + i)), loose);
        __m256i in = _mm256_setzero_si256();
        for (size_t k = 0; k < count && k < 8; ++k) {
            __m256i m = _mm256_cmpeq_epi8(x[kFirst], want[k][kFirst]);
            for (size_t i = kFirst + 1; i < Width; ++i)
                if (i != Skip) m = _mm256_and_si256(m, _mm256_cmpeq_epi8(x[i], want[k][i]));
            in = _mm256_or_si256(in, m);
        }
        if (const uint32_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(in)); bits && hits.Add(pos, bits))
            return pos + 32;
    }
    return pos;
}

constexpr TAnchors kAnchorsWide[][5] = {
    {},
    {AnchorsWide<1, 4>, AnchorsWide<1, 4>, AnchorsWide<1, 4>, AnchorsWide<1, 4>, AnchorsWide<1, 4>},
    {AnchorsWide<2, 4>, AnchorsWide<2, 4>, AnchorsWide<2, 4>, AnchorsWide<2, 4>, AnchorsWide<2, 4>},
    {AnchorsWide<3, 4>, AnchorsWide<3, 4>, AnchorsWide<3, 4>, AnchorsWide<3, 4>, AnchorsWide<3, 4>},
    {AnchorsWide<4, 0>, AnchorsWide<4, 1>, AnchorsWide<4, 2>, AnchorsWide<4, 3>, AnchorsWide<4, 4>}};
#endif

}  // namespace

TTermSet::TTermSet(const std::vector<const TTermFinder*>& terms, const char* sample, size_t sampleLength,
                   TSampleCounts* counts)
    : terms_(terms) {
    size_t shortest = SIZE_MAX;
    for (const TTermFinder* f : terms_) {
        fold_ = f->Folds();
        if (f->Length() > 0) shortest = std::min(shortest, f->Length());
    }
    if (shortest == SIZE_MAX) return;  // an empty term stands nowhere
    width_ = std::min<size_t>(kMaxAnchor, shortest);
    filtered_ = std::min<size_t>(3, width_);
    keyMask_ = width_ == 4 ? UINT32_MAX : (1u << (8 * width_)) - 1;

    // A few pieces spread over the sample, in which the anchors are counted (hashed).
    std::vector<std::pair<size_t, size_t>> pieces;
    const auto* s = reinterpret_cast<const unsigned char*>(sample);
    if (s && sampleLength >= width_) {
        // A few terms choose among few anchors, for which a smaller sample serves; it is
        // read for every search.
        constexpr size_t kPiece = 2048;
        const size_t pieceCount = terms_.size() <= kMaxCompared ? 16 : 64;
        if (sampleLength <= pieceCount * kPiece) {
            pieces.emplace_back(0, sampleLength);
        } else {
            for (size_t c = 0; c < pieceCount; ++c) pieces.emplace_back(c * (sampleLength - kPiece) / (pieceCount - 1), kPiece);
        }
    }
    // Counted too: each pair of neighbouring bytes by their low five bits, as the pair
    // filter takes them.
    const auto pairAt = [](const unsigned char* at) { return (at[0] & 31u) << 5 | (at[1] & 31u); };
    TSampleCounts::TCounted local;
    TSampleCounts::TCounted& counted = !counts                         ? local
                                       : terms_.size() <= kMaxCompared ? counts->fewTerms
                                                                       : counts->manyTerms;
    if (counted.sample != sample || counted.length != sampleLength || counted.width != width_) {
        counted = TSampleCounts::TCounted{sample, sampleLength, width_, 0, {}, {}, {}};
        counted.seen.assign(size_t{1} << 16, 0);
        counted.pairSeen.assign(1024, 0);
        for (const auto& [begin, length] : pieces)
            for (size_t p = begin; p + width_ <= begin + length; ++p) {
                ++counted.seen[HashKey(KeyAt(s, begin + length, p), 16)];
                ++counted.pairSeen[pairAt(s + p)];
            }
    }
    const std::vector<uint32_t>& seen = counted.seen;
    const std::vector<uint32_t>& pairSeen = counted.pairSeen;
    // Many terms are told apart after the filter by more bytes than the anchor's: by up to
    // eight from the anchor's place on, as far as every term reaches behind its anchor.
    // Fewer anchors stand in the texts than places pass the filter, but the terms of one
    // anchor often share it with many words; the longer run passes few more places than
    // where a term stands.
    longWidth_ = terms_.size() > kMaxCompared ? std::min<size_t>(8, shortest) : width_;
    longMask_ = longWidth_ == 8 ? UINT64_MAX : (uint64_t{1} << (8 * longWidth_)) - 1;
    pairCount_ = std::min(longWidth_, kMaxPairs + 1) - 1;
    // The runs themselves are counted too: where a term's run stands often in other words,
    // the bit table passes those places on to the full compare, which costs far more than
    // a place that the filter passes.
    constexpr uint64_t kRunWeight = 256;
    if (longWidth_ > width_ && counted.longWidth != longWidth_) {
        counted.longWidth = longWidth_;
        counted.runSeen.assign(size_t{1} << 16, 0);
        for (const auto& [begin, length] : pieces)
            for (size_t p = begin; p + longWidth_ <= begin + length; ++p)
                ++counted.runSeen[HashLong(LongKeyAt(s + p, longWidth_), 48)];
    }
    static const std::vector<uint32_t> kNoRuns;
    const std::vector<uint32_t>& runSeen = longWidth_ > width_ ? counted.runSeen : kNoRuns;
    // Each term's anchor: the run of anchor bytes that stands least often, itself and by
    // its pairs, with room for the longer run behind it.
    for (size_t j = 0; j < terms_.size(); ++j) {
        const std::string& term = terms_[j]->Term();
        if (term.empty()) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(term.data());
        size_t best = 0;
        uint64_t bestSeen = UINT64_MAX;
        for (size_t k = 0; k + longWidth_ <= term.size(); ++k) {
            uint64_t n = seen[HashKey(KeyAt(p + k), 16)];
            for (size_t i = 0; i < pairCount_; ++i) n += pairSeen[pairAt(p + k + i)];
            if (!runSeen.empty()) n += kRunWeight * runSeen[HashLong(LongKeyAt(p + k, longWidth_), 48)];
            if (n < bestSeen) {
                bestSeen = n;
                best = k;
            }
        }
        TEntry entry{KeyAt(p + best), static_cast<uint32_t>(j), static_cast<uint32_t>(best),
                     static_cast<uint32_t>(term.size()), p, 0, 0, 0, 0};
        for (size_t i = 0; i < 8 && i < term.size(); ++i) {
            const bool letter = fold_ && p[i] >= 'a' && p[i] <= 'z';
            entry.head |= static_cast<uint64_t>(p[i]) << (8 * i);
            entry.headMask |= uint64_t{0xFF} << (8 * i);
            entry.headCase |= static_cast<uint64_t>(letter ? 0x20 : 0) << (8 * i);
            ++entry.headLength;
        }
        entries_.push_back(entry);
        for (size_t i = 0; i < filtered_; ++i) {
            const unsigned char c = p[best + i];
            member_[c] |= static_cast<uint8_t>(1u << i);
            if (fold_ && c >= 'a' && c <= 'z') member_[c - 32] |= static_cast<uint8_t>(1u << i);
        }
    }
    // The byte filter's tables, for each anchor byte one for bytes below 128 and one for the
    // others: by the low four bits, a bit for each high half that makes a member. Each is
    // repeated in the four lanes of the widest registers; then one bit per place 0 to 7.
    for (int c = 0; c < 256; ++c)
        for (size_t i = 0; i < 3; ++i)
            if (member_[c] >> i & 1)
                for (int lane = 0; lane < 4; ++lane)
                    tables_[2 * i + (c >> 7)][16 * lane + (c & 15)] |= static_cast<uint8_t>(1u << ((c >> 4) & 7));
    for (int k = 0; k < 64; ++k) tables_[6][k] = static_cast<uint8_t>(1u << (k & 7));
    std::sort(entries_.begin(), entries_.end(),
              [](const TEntry& a, const TEntry& b) { return a.key != b.key ? a.key < b.key : a.term < b.term; });
    size_t keys = 0;
    for (size_t e = 0; e < entries_.size(); ++e) keys += e == 0 || entries_[e].key != entries_[e - 1].key;
    // The pair filter's tables: for each pair of neighbouring bytes of the run from the
    // anchor on, a bit for their low five bits. Many terms are parted into groups, each
    // with tables of its own, and a place passes when all its pairs pass in one group: the
    // union of all terms' pairs passes many places made of pairs of different terms. A
    // term joins the group whose tables its pairs add the fewest common pairs to.
    static_assert(std::size(decltype(pairs_){}) == kMaxGroups * kMaxPairs, "four tables for each group");
    groups_ = keys > 32 ? kMaxGroups : 1;
    {
        const size_t cap = (entries_.size() + groups_ - 1) / groups_;
        size_t members[kMaxGroups] = {};
        for (const TEntry& entry : entries_) {
            const unsigned char* run = entry.bytes + entry.offset;
            size_t best = 0;
            uint64_t bestCost = UINT64_MAX;
            for (size_t g = 0; g < groups_; ++g) {
                if (members[g] >= cap) continue;
                uint64_t cost = 0;
                for (size_t i = 0; i < pairCount_; ++i) {
                    const unsigned a = run[i] & 31u, b = run[i + 1] & 31u;
                    if (!(pairs_[g * kMaxPairs + i][a << 2 | b >> 3] >> (b & 7) & 1)) cost += pairSeen[a << 5 | b] + 1;
                }
                if (cost < bestCost || (cost == bestCost && members[g] < members[best])) {
                    bestCost = cost;
                    best = g;
                }
            }
            ++members[best];
            for (size_t i = 0; i < pairCount_; ++i) {
                const unsigned a = run[i] & 31u, b = run[i + 1] & 31u;
                pairs_[best * kMaxPairs + i][a << 2 | b >> 3] |= static_cast<uint8_t>(1u << (b & 7));
            }
        }
    }
    static_assert(kMaxAnchor == 4 && kMaxCompared == 8, "the anchor filters are made for these");
    if (keys <= kMaxCompared)
        for (size_t e = 0; e < entries_.size(); ++e)
            if (e == 0 || entries_[e].key != entries_[e - 1].key) {
                for (size_t i = 0; i < width_; ++i)
                    anchors_[anchorCount_][i] = static_cast<uint8_t>(entries_[e].key >> (8 * i));
                ++anchorCount_;
            }
    // Anchors of four bytes compared in the registers leave out the place whose absence
    // lets the fewest more places of the sample pass: for each place, the places of the
    // sample where the other three bytes of some anchor stand.
    if (anchorCount_ > 0 && width_ == kMaxAnchor) {
        size_t passed[kMaxAnchor] = {};
        for (const auto& [begin, length] : pieces)
            for (size_t p = begin; p + kMaxAnchor <= begin + length; ++p) {
                unsigned without = 0;  // bit i: some anchor stands here but for its byte at i
                for (size_t k = 0; k < anchorCount_; ++k) {
                    // Two bytes that differ already rule out every place to leave out.
                    const auto differs = [&](size_t i) { return unsigned{(s[p + i] | 0x20) != anchors_[k][i]} << i; };
                    unsigned differ = differs(0) | differs(1);
                    if (differ == 3) continue;
                    differ |= differs(2) | differs(3);
                    without |= differ == 0 ? 15u : std::has_single_bit(differ) ? differ : 0u;
                }
                for (size_t i = 0; i < kMaxAnchor; ++i) passed[i] += without >> i & 1;
            }
        skipped_ = static_cast<size_t>(std::min_element(passed, passed + kMaxAnchor) - passed);
    }
    // Few bits set, so that few places without an anchor pass them.
    const int bits = std::clamp(BitsFor(keys * 512), 16, 21);
    bitsShift_ = 32 - bits;
    bits_.assign((size_t{1} << bits) / 64, 0);
    longShift_ = 64 - bits;
    longBits_.assign((size_t{1} << bits) / 64, 0);
    // A term with eight bytes from its anchor on has its bit by all eight, which tells
    // apart the many terms (phrases most of all) that share their first few bytes with
    // common words; a place is tested by its eight bytes and by the shorter run.
    for (const TEntry& entry : entries_) {
        const bool whole = longWidth_ < 8 && entry.length - entry.offset >= 8;
        fullRuns_ = fullRuns_ || whole;
        const uint64_t b = HashLong(LongKeyAt(entry.bytes + entry.offset, whole ? 8 : longWidth_), longShift_);
        longBits_[b >> 6] |= uint64_t{1} << (b & 63);
    }
    const int slots = BitsFor(keys * 2 + 1);
    slotsShift_ = 32 - slots;
    slots_.assign(size_t{1} << slots, 0);
    for (size_t e = 0; e < entries_.size(); ++e) {
        if (e > 0 && entries_[e].key == entries_[e - 1].key) continue;
        const uint32_t key = entries_[e].key;
        const uint32_t b = HashKey(key, bitsShift_);
        bits_[b >> 6] |= uint64_t{1} << (b & 63);
        size_t slot = HashKey(key, slotsShift_);
        while (slots_[slot]) slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = static_cast<uint32_t>(e + 1);
    }
    // A filter pays where it passes few places of the sample; where both pass many, every
    // place is tested against the bits at once. Few anchors are compared whole in any case.
    if (anchorCount_ > 0 && anchorCount_ <= kFewCompared) return;
    size_t bytesPassed = 0, pairsPassed = 0, places = 0;
    const uint8_t all = static_cast<uint8_t>((1u << filtered_) - 1);
    for (const auto& [begin, length] : pieces)
        for (size_t p = begin; p + width_ <= begin + length; ++p, ++places) {
            uint8_t in = 0;
            for (size_t i = 0; i < filtered_; ++i) in |= member_[s[p + i]] & static_cast<uint8_t>(1u << i);
            bytesPassed += in == all;
            pairsPassed += p + pairCount_ < begin + length && PairsPass(s + p);
        }
    byBits_ = bytesPassed * 16 > places;
    byPairs_ = width_ >= 2 && pairsPassed * 16 <= places;
}

bool TTermSet::PairsPass(const unsigned char* at) const {
    for (size_t g = 0; g < groups_; ++g) {
        size_t i = 0;
        for (; i < pairCount_; ++i) {
            const unsigned a = at[i] & 31u, b = at[i + 1] & 31u;
            if (!(pairs_[g * kMaxPairs + i][a << 2 | b >> 3] >> (b & 7) & 1)) break;
        }
        if (i == pairCount_) return true;
    }
    return false;
}

uint32_t TTermSet::KeyAt(const unsigned char* at) const {
    uint32_t key = 0;
    for (size_t i = 0; i < width_; ++i) key |= static_cast<uint32_t>(at[i]) << (8 * i);
    return key | (kLooseBits & keyMask_);
}

struct TTermSet::TRun {
    const TTermSet* set;
    const unsigned char* t;
    size_t n, from;
    TOnFind onFind;
    void* context;
};

// A place whose anchor bytes have a bit: the terms of that anchor are compared in full.
// Gives the place to go on from. Taken into the scan's loop, which calls it for nearly
// every place that it looks at.
__attribute__((always_inline)) inline size_t TTermSet::Found(const TRun& run, size_t p, uint32_t key) const {
    size_t e = 0;
    for (size_t slot = HashKey(key, slotsShift_);; slot = (slot + 1) & (slots_.size() - 1)) {
        const uint32_t at = slots_[slot];
        if (!at) return p + 1;
        if (entries_[at - 1].key == key) {
            e = at - 1;
            break;
        }
    }
    for (; e < entries_.size() && entries_[e].key == key; ++e) {
        const TEntry& entry = entries_[e];
        if (p - run.from < entry.offset) continue;  // it would start before `from`
        const size_t start = p - entry.offset;
        if (entry.length > run.n - start) continue;
        // The term's first eight bytes, read at once, are compared as the full compare would;
        // only the bytes behind them are left to it.
        size_t same = 0;
        if (run.n - start >= 8) {
            uint64_t head;
            std::memcpy(&head, run.t + start, 8);
            if (((head | entry.headCase) & entry.headMask) != entry.head) continue;
            same = entry.headLength;
        }
        if (!SameFrom(run.t + start + same, entry.bytes + same, entry.length - same, fold_)) continue;
        const size_t next = run.onFind(run.context, start, entry.term, p);
        if (next == npos || next > p) return next;
    }
    return p + 1;
}

// The key at place p, read at once where four bytes are there.
uint32_t TTermSet::KeyAt(const unsigned char* t, size_t n, size_t p) const {
    if (n - p < 4) return KeyAt(t + p);
    uint32_t key;
    std::memcpy(&key, t + p, 4);
    return (key & keyMask_) | (kLooseBits & keyMask_);
}

// Whether the run of longWidth_ bytes from place p has its bit in the table of the longer
// runs (1) or not (0).
__attribute__((always_inline)) inline uint64_t TTermSet::RunBit(const unsigned char* t, size_t n, size_t p) const {
    uint64_t key, in = 0;
    if (n - p >= 8) {
        std::memcpy(&key, t + p, 8);
        key |= kLooseLong;
        if (fullRuns_) {
            const uint64_t b = HashLong(key, longShift_);
            in = longBits_[b >> 6] >> (b & 63) & 1;
        }
        key &= longMask_;
    } else if (n - p >= longWidth_) {
        key = LongKeyAt(t + p, longWidth_);
    } else {
        return 0;  // no term reaches that far from here
    }
    const uint64_t b = HashLong(key, longShift_);
    return in | (longBits_[b >> 6] >> (b & 63) & 1);
}

// A place that passed the byte filter.
size_t TTermSet::Candidate(void* context, size_t p) {
    const TRun& run = *static_cast<const TRun*>(context);
    const TTermSet& set = *run.set;
    const uint32_t key = set.KeyAt(run.t + p);
    const uint32_t b = HashKey(key, set.bitsShift_);
    if (!(set.bits_[b >> 6] >> (b & 63) & 1)) return p + 1;
    return set.Found(run, p, key);
}

void TTermSet::Scan(const char* text, size_t n, size_t from, TOnFind onFind, void* context) const {
    if (!text || width_ == 0 || n < width_ || from > n - width_) return;
    TRun run{this, reinterpret_cast<const unsigned char*>(text), n, from, onFind, context};
    const unsigned char* t = run.t;
    const uint32_t loose = kLooseBits & keyMask_;
    size_t pos = from;
#if defined(PARVEL_WIDE_SCAN)
    if (const int width = ::ScanWidth(); width >= 1) {
        const auto* table = reinterpret_cast<const uint32_t*>(bits_.data());
        const bool pairsThere = byPairs_ && width >= 2 && HasPairScan();
        const bool byAnchors = anchorCount_ > 0 && (anchorCount_ <= kFewCompared || !pairsThere);
        const bool byPairs = !byAnchors && pairsThere;
        const bool byBits = !byAnchors && !byPairs && byBits_;
        const size_t block = width >= 2 && (byAnchors || byPairs || !byBits) ? 64 : 32;
        for (;;) {
            THits hits;
            size_t end;
            if (byAnchors)
                end = (width >= 2 ? kAnchorsWider : kAnchorsWide)[width_][skipped_](t, n, pos, anchors_, anchorCount_, hits);
            else if (byPairs)
                end = kPairsWider[groups_ - 1][pairCount_](t, n, pos, pairs_, hits);
            else if (byBits)
                end = BitsWide(t, n, pos, table, bitsShift_, keyMask_, loose, hits);
            else
                end = (width >= 2 ? kFilterWider : kFilterWide)[filtered_](t, n, pos, tables_, hits);
            // The places noted, in order; a find may skip ahead of some of them.
            size_t skipTo = 0, left = hits.count;
            if (!byAnchors && !byBits) {
                // Many places pass, most blocks hold one or two, and about half of them have
                // the bit of their run: the places with it are gathered into a list without
                // a branch on either, the first two of each block at once, and the terms are
                // compared at the places of the list.
                constexpr size_t kListed = 1024;
                size_t listed[kListed];
                size_t count = 0;
                const auto compare = [&]() -> bool {  // false when the scan stops
                    for (size_t k = 0; k < count; ++k) {
                        const size_t p = listed[k];
                        if (p < skipTo) continue;
                        const size_t next = Found(run, p, KeyAt(t, n, p));
                        if (next == npos) return false;
                        if (next > p + 1) skipTo = next;
                    }
                    count = 0;
                    return true;
                };
                for (size_t h = 0; h < hits.count; ++h) {
                    const size_t base = hits.base[h];
                    uint64_t bits = hits.bits[h];  // never 0
                    const size_t first = base + static_cast<size_t>(std::countr_zero(bits));
                    listed[count] = first;
                    count += RunBit(t, n, first);
                    bits &= bits - 1;
                    // With no second place, the block's last is tested and not counted.
                    const size_t second =
                        base + static_cast<size_t>(std::countr_zero(bits | uint64_t{1} << (block - 1)));
                    listed[count] = second;
                    count += RunBit(t, n, second) & (bits != 0);
                    for (bits &= bits - 1; bits; bits &= bits - 1) {
                        const size_t p = base + static_cast<size_t>(std::countr_zero(bits));
                        listed[count] = p;
                        count += RunBit(t, n, p);
                    }
                    if (count > kListed - 64 && !compare()) return;
                }
                if (!compare()) return;
                left = 0;
            }
            for (size_t h = 0; h < left; ++h) {
                const size_t base = hits.base[h];
                uint64_t bits = hits.bits[h];
                if (skipTo > base) {
                    if (skipTo >= base + block) continue;
                    bits &= ~uint64_t{0} << (skipTo - base);
                }
                // Places of a whole anchor, or of bits already read, are compared at once.
                while (bits) {
                    const size_t p = base + static_cast<size_t>(std::countr_zero(bits));
                    const size_t next = Found(run, p, KeyAt(t, n, p));
                    if (next == npos) return;
                    if (next > p + 1) {
                        skipTo = next;
                        if (next >= base + block) break;
                        bits &= ~uint64_t{0} << (next - base);
                    } else {
                        bits &= bits - 1;
                    }
                }
            }
            pos = std::max(end, skipTo);
            if (hits.count < THits::kMax) break;
        }
    }
#endif
    // The places left, or all of them, one by one.
    const uint8_t all = static_cast<uint8_t>((1u << filtered_) - 1);
    while (pos <= n - width_) {
        if (byBits_) {
            const uint32_t key = KeyAt(t + pos);
            const uint32_t b = HashKey(key, bitsShift_);
            pos = bits_[b >> 6] >> (b & 63) & 1 ? Found(run, pos, key) : pos + 1;
        } else {
            uint8_t in = 0;
            for (size_t i = 0; i < filtered_; ++i) in |= member_[t[pos + i]] & static_cast<uint8_t>(1u << i);
            pos = in == all ? Candidate(&run, pos) : pos + 1;
        }
        if (pos == npos) return;
    }
}

bool MatchWholeWord(const char* text, const char* phrase) {
    if (!text || !phrase || !*phrase) return false;
    return TTermFinder(phrase, false).OccursAsWholeWords(text, std::strlen(text));
}

int32_t ReadIntegerOrZero(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return 0;
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return 0;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(value);
}

void TSearchState::Prepare(const char* criteria, uint16_t criteriaLen, const char* keywords, uint16_t keywordsLen) {
    Criteria = criteria && criteriaLen > 0 ? SplitInfo(std::string(criteria, criteriaLen).c_str()) : TInfoFields{};
    std::string* fields[] = {&Criteria.Author, &Criteria.AuthorLifetime, &Criteria.AuthorKind,
                             &Criteria.Source, &Criteria.Publisher, &Criteria.Year};
    AnyCriterion = false;
    for (std::string* f : fields) {
        CutToTermLength(*f);
        AnyCriterion = AnyCriterion || !f->empty();
    }
    KeywordsLen = keywords ? keywordsLen : 0;
    if (KeywordsLen >= 2) ParseKeywords(keywords, KeywordsLen, Terms);
    const auto compile = [](const TTermList& list, std::vector<TTermFinder>& out) {
        out.clear();
        for (const std::string& t : list.Items()) out.emplace_back(t, true);
    };
    compile(Terms.AndWords, AndWords);
    compile(Terms.AndPhrases, AndPhrases);
    compile(Terms.OrWords, OrWords);
    compile(Terms.OrPhrases, OrPhrases);
    compile(Terms.NotWords, NotWords);
    compile(Terms.NotPhrases, NotPhrases);
}

namespace {

// Whether the record's Info, read up to its first zero byte, holds the text.
bool InfoHolds(const TiDbRec& rec, const std::string& text) {
    if (!rec.Info) return false;
    const std::string_view info(rec.Info, rec.InfoLen);
    const size_t at = info.find(text);
    // A zero inside the buffer ends the string: a find behind it does not count.
    return at != std::string_view::npos && !std::memchr(rec.Info, 0, at + text.size());
}

}  // namespace

bool MatchCriteria(const TSearchState& state, const TiDbRec& rec) {
    const TInfoFields& c = state.Criteria;
    if (!state.AnyCriterion) return state.KeywordsLen > 0;

    // The author is the text before Info's first bar, so its criterion (which holds no bar
    // and no zero) is a test of Info's start. It must hold in any case, and when it does,
    // the quick test below passes too.
    if (!c.Author.empty()) {
        const size_t a = c.Author.size();
        if (!rec.Info || rec.InfoLen <= a || rec.Info[a] != '|' || std::memcmp(rec.Info, c.Author.data(), a) != 0)
            return false;
        if (c.AuthorLifetime.empty() && c.AuthorKind.empty() && c.Source.empty() && c.Publisher.empty() &&
            c.Year.empty())
            return true;
    } else if (c.AuthorLifetime.empty()) {
        // Quick test on the whole Info before it is taken apart.
        bool seen = false;
        for (const std::string* f : {&c.AuthorKind, &c.Source, &c.Publisher, &c.Year}) {
            if (!f->empty() && InfoHolds(rec, *f)) {
                seen = true;
                break;
            }
        }
        if (!seen) return false;
    }

    TInfoFields v = SplitInfo(rec.Info);
    if (!c.AuthorLifetime.empty() && !v.AuthorLifetime.empty()) KeepOnly(v.AuthorLifetime, true);
    if (!c.Year.empty() && !v.Year.empty()) KeepOnly(v.Year, false);

    if (!c.Author.empty() && c.Author != v.Author) return false;
    if (!c.AuthorKind.empty() && v.AuthorKind.find(c.AuthorKind) == std::string::npos) return false;
    if (!c.Source.empty() && c.Source != v.Source) return false;
    if (!c.Publisher.empty() && c.Publisher != v.Publisher) return false;
    if (!c.Year.empty() && c.Year != v.Year) return false;

    if (c.AuthorLifetime.empty()) return true;
    if (v.AuthorLifetime.empty()) return false;
    const int32_t year = ReadIntegerOrZero(c.AuthorLifetime);
    const size_t slash = v.AuthorLifetime.find('/');
    if (slash == std::string::npos) return year >= ReadIntegerOrZero(v.AuthorLifetime);
    const int32_t birth = ReadIntegerOrZero(v.AuthorLifetime.substr(0, slash));
    const int32_t death = ReadIntegerOrZero(v.AuthorLifetime.substr(slash + 1));
    return birth <= year && year <= death;
}

// The text is searched with its letters A to Z folded, which gives the results of a
// lowercased copy without making one.
bool MatchKeywords(const TSearchState& state, const TiDbRec& rec) {
    if (state.KeywordsLen == 0) return state.AnyCriterion;
    if (rec.TextLen == 0 || !rec.Text) return false;
    const char* t = rec.Text;
    const size_t n = static_cast<size_t>(std::find(t, t + rec.TextLen, '\0') - t);  // it ends at a NUL, as shown

    for (const TTermFinder& f : state.AndWords)
        if (!f.OccursIn(t, n)) return false;
    for (const TTermFinder& f : state.AndPhrases)
        if (!f.OccursAsWholeWords(t, n)) return false;

    if (!state.OrWords.empty() || !state.OrPhrases.empty()) {
        const bool any = std::any_of(state.OrWords.begin(), state.OrWords.end(),
                                     [&](const TTermFinder& f) { return f.OccursIn(t, n); }) ||
                         std::any_of(state.OrPhrases.begin(), state.OrPhrases.end(),
                                     [&](const TTermFinder& f) { return f.OccursAsWholeWords(t, n); });
        if (!any) return false;
    }

    for (const TTermFinder& f : state.NotWords)
        if (f.OccursIn(t, n)) return false;
    for (const TTermFinder& f : state.NotPhrases)
        if (f.OccursAsWholeWords(t, n)) return false;
    return true;
}


namespace {

// The records of one load lie in an array in file order, and their texts in one buffer in
// the same order. A search over them scans that buffer once per term and maps every find
// back to its record by its offset, instead of searching record by record; the verdicts
// land in one byte per record.
class TStoreScan {
public:
    using TOffsets = std::vector<uint32_t, TBigAllocator<uint32_t>>;
    // cuts: the loader's note of the texts that end at a NUL before their length, or
    // nullptr when there is none and they must be looked for.
    TStoreScan(const TiDbRec* records, size_t count, const std::vector<std::pair<size_t, size_t>>* cuts,
               TOffsets& starts, TOffsets& ends, std::vector<uint8_t>& found, TSampleCounts* counts)
        : recs_(records), count_(count), starts_(starts), ends_(ends), found_(found), counts_(counts) {
        for (size_t i = 0; i < count_ && !begin_; ++i)
            if (recs_[i].TextLen > 0 && recs_[i].Text) begin_ = recs_[i].Text;
        for (size_t i = count_; i > 0 && !end_; --i)
            if (recs_[i - 1].TextLen > 0 && recs_[i - 1].Text) end_ = recs_[i - 1].Text + recs_[i - 1].TextLen;
        // Where each text starts and ends, as offsets from the first: the finds of a scan
        // are mapped back by these alone. A record without text starts and ends where the
        // one before it ends, so that no find lands in it. Made once per load.
        mapped_ = begin_ && static_cast<uint64_t>(end_ - begin_) <= UINT32_MAX;
        if (mapped_ && (starts_.size() != count_ || ends_.size() != count_)) {
            starts_.resize(count_);
            ends_.resize(count_);
            uint32_t start = 0, end = 0;
            size_t cut = 0;  // the next noted text
            for (size_t i = 0; i < count_; ++i) {
                if (recs_[i].TextLen > 0 && recs_[i].Text) {
                    // A text ends at its first NUL, as the display shows it.
                    const char* t = recs_[i].Text;
                    size_t length = recs_[i].TextLen;
                    if (cuts) {
                        if (cut < cuts->size() && (*cuts)[cut].first == i) length = (*cuts)[cut++].second;
                    } else if (const void* nul = std::memchr(t, 0, length)) {
                        length = static_cast<size_t>(static_cast<const char*>(nul) - t);
                    }
                    start = static_cast<uint32_t>(t - begin_);
                    end = start + static_cast<uint32_t>(length);
                } else {
                    start = end;
                }
                starts_[i] = start;
                ends_[i] = end;
            }
        }
    }

    // verdict[i] becomes 0 for every record whose text does not satisfy the keywords;
    // records already at 0 are not looked at again.
    void MatchKeywords(const TSearchState& state, std::vector<uint8_t>& verdict) {
        // A record without text never matches keywords.
        for (size_t i = 0; i < count_; ++i)
            if (recs_[i].TextLen == 0 || !recs_[i].Text) verdict[i] = 0;
        if (!begin_) return;
        std::vector<uint8_t>& found = found_;
        // Several terms: all of them in one pass.
        const size_t orTerms = state.OrWords.size() + state.OrPhrases.size();
        const size_t terms = state.AndWords.size() + state.AndPhrases.size() + orTerms + state.NotWords.size() +
                             state.NotPhrases.size();
        if (terms > 1 && mapped_) {
            FindAll(state, verdict, found);
            for (size_t i = 0; i < count_; ++i) verdict[i] &= found[i];
            return;
        }
        // "En": every term must be found.
        for (const auto* list : {&state.AndWords, &state.AndPhrases}) {
            for (const TTermFinder& f : *list) {
                Find(f, list == &state.AndPhrases, verdict, found);
                for (size_t i = 0; i < count_; ++i) verdict[i] &= found[i];
            }
        }
        // "Of" with one term: it must be found, as an "En" term.
        if (orTerms == 1) {
            const bool phrase = state.OrWords.empty();
            Find(phrase ? state.OrPhrases.front() : state.OrWords.front(), phrase, verdict, found);
            for (size_t i = 0; i < count_; ++i) verdict[i] &= found[i];
        }
        // "Of": one of the terms must be found; a record found once is not looked at again.
        else if (orTerms > 0) {
            std::vector<uint8_t> open = verdict, any(count_, 0);
            for (const auto* list : {&state.OrWords, &state.OrPhrases}) {
                for (const TTermFinder& f : *list) {
                    Find(f, list == &state.OrPhrases, open, found);
                    for (size_t i = 0; i < count_; ++i) {
                        any[i] |= found[i];
                        open[i] &= static_cast<uint8_t>(!found[i]);
                    }
                }
            }
            for (size_t i = 0; i < count_; ++i) verdict[i] &= any[i];
        }
        // "Niet": no term may be found.
        for (const auto* list : {&state.NotWords, &state.NotPhrases}) {
            for (const TTermFinder& f : *list) {
                Find(f, list == &state.NotPhrases, verdict, found);
                for (size_t i = 0; i < count_; ++i) verdict[i] &= static_cast<uint8_t>(!found[i]);
            }
        }
    }

private:
    // found[i] := whether the term stands in record i's text (as whole words when asked),
    // for the records whose wanted[i] is set; 0 for the others.
    void Find(const TTermFinder& term, bool wholeWords, const std::vector<uint8_t>& wanted,
              std::vector<uint8_t>& found) const {
        found.assign(count_, 0);
        size_t wantedCount = 0;
        for (size_t i = 0; i < count_; ++i) wantedCount += wanted[i];
        if (wantedCount == 0) return;
        // Few records left: each is searched on its own, which costs a call per record
        // but spares the bytes of the others.
        bool onTheirOwn = !mapped_;
        if (!onTheirOwn && wantedCount < count_ / 8) {
            size_t wantedBytes = 0;
            for (size_t i = 0; i < count_; ++i)
                if (wanted[i]) wantedBytes += recs_[i].TextLen + 64u;
            onTheirOwn = wantedBytes < static_cast<size_t>(end_ - begin_) / 4;
        }
        if (onTheirOwn) {
            for (size_t i = 0; i < count_; ++i)
                if (wanted[i] && recs_[i].TextLen > 0 && recs_[i].Text) {
                    const char* t = recs_[i].Text;
                    const size_t len = static_cast<size_t>(std::find(t, t + recs_[i].TextLen, '\0') - t);
                    found[i] = wholeWords ? term.OccursAsWholeWords(t, len) : term.OccursIn(t, len);
                }
            return;
        }
        const size_t n = static_cast<size_t>(end_ - begin_);
        const size_t m = term.Length();
        size_t r = 0;  // the record whose text is the first to end behind the find
        for (size_t at = term.Find(begin_, n, 0); at != TTermFinder::npos;) {
            while (r < count_ && ends_[r] <= at) ++r;
            if (r == count_) break;
            const size_t textStart = starts_[r];
            size_t next = at + 1;
            if (at < textStart) {
                next = textStart;  // between two texts
            } else if (!wanted[r]) {
                next = ends_[r];
            } else if (at + m <= ends_[r] &&
                       (!wholeWords || TTermFinder::StandsAlone(begin_ + textStart, ends_[r] - textStart, at - textStart, m))) {
                found[r] = 1;
                next = ends_[r];  // once is enough
            }
            at = term.Find(begin_, n, next);
        }
    }

    // found[i] := whether record i's text satisfies all the terms of the three operators,
    // for the records whose wanted[i] is set: every term is looked for in one pass, and a
    // record is left as soon as its verdict is certain.
    void FindAll(const TSearchState& state, const std::vector<uint8_t>& wanted, std::vector<uint8_t>& found) const {
        enum : uint8_t { kAnd, kOr, kNot };
        struct TTally {
            const TStoreScan* scan;
            const std::vector<uint8_t>* wanted;
            std::vector<uint8_t>* found;
            std::vector<const TTermFinder*> terms;
            std::vector<uint8_t> kind, wholeWords;
            std::vector<uint32_t> andIndex;  // an "En" term's number among them
            std::vector<uint32_t> andSeen;   // the record (+ 1) in which each "En" term last stood
            size_t ands = 0, ors = 0, nots = 0;
            size_t r = 0;                 // the record whose text is the first to end behind the anchor
            size_t open = SIZE_MAX;       // the record being tallied
            size_t andCount = 0;
            bool orFound = false, notFound = false;

            void Close() {
                if (open != SIZE_MAX)
                    (*found)[open] = andCount == ands && (ors == 0 || orFound) && !notFound ? 1 : 0;
                open = SIZE_MAX;
            }
        } tally{this, &wanted, &found, {}, {}, {}, {}, {}};
        const auto add = [&tally](const std::vector<TTermFinder>& list, uint8_t kind, bool whole) {
            for (const TTermFinder& f : list) {
                tally.terms.push_back(&f);
                tally.kind.push_back(kind);
                tally.wholeWords.push_back(whole);
                tally.andIndex.push_back(kind == kAnd ? static_cast<uint32_t>(tally.ands++) : 0);
                tally.ors += kind == kOr;
                tally.nots += kind == kNot;
            }
        };
        add(state.AndWords, kAnd, false);
        add(state.AndPhrases, kAnd, true);
        add(state.OrWords, kOr, false);
        add(state.OrPhrases, kOr, true);
        add(state.NotWords, kNot, false);
        add(state.NotPhrases, kNot, true);
        tally.andSeen.assign(tally.ands, 0);
        // A record in which no term stands passes only when nothing had to be found.
        found.assign(count_, tally.ands == 0 && tally.ors == 0 ? 1 : 0);
        for (size_t i = 0; i < count_; ++i) found[i] &= wanted[i];

        const TTermSet set(tally.terms, begin_, static_cast<size_t>(end_ - begin_), counts_);
        const auto onFind = [](void* context, size_t start, size_t j, size_t anchor) -> size_t {
            auto& m = *static_cast<TTally*>(context);
            const TStoreScan& s = *m.scan;
            // The texts that end before the anchor are few, but how many varies from find to
            // find: eight ends are counted at a time, without a branch for each.
            size_t r = m.r;
            const uint32_t* ends = s.ends_.data();
            while (r + 8 <= s.count_) {
                size_t before = 0;
                for (size_t i = 0; i < 8; ++i) before += ends[r + i] <= anchor;
                r += before;
                if (before < 8) break;
            }
            while (r < s.count_ && ends[r] <= anchor) ++r;
            m.r = r;
            if (m.r == s.count_) return TTermFinder::npos;
            const size_t textStart = s.starts_[m.r], textEnd = s.ends_[m.r];
            if (anchor < textStart) return textStart;  // between two texts
            if (!(*m.wanted)[m.r]) return textEnd;
            const size_t len = m.terms[j]->Length();
            if (start < textStart || start + len > textEnd) return anchor;  // across a text's edge
            if (m.wholeWords[j] &&
                !TTermFinder::StandsAlone(s.begin_ + textStart, textEnd - textStart, start - textStart, len))
                return anchor;
            if (m.open != m.r) {
                m.Close();
                m.open = m.r;
                m.andCount = 0;
                m.orFound = m.notFound = false;
            }
            if (m.kind[j] == kNot) {
                m.notFound = true;
                return textEnd;  // settled: it fails
            }
            if (m.kind[j] == kOr) {
                m.orFound = true;
            } else if (m.andSeen[m.andIndex[j]] != m.r + 1) {
                m.andSeen[m.andIndex[j]] = static_cast<uint32_t>(m.r + 1);
                ++m.andCount;
            }
            // Settled when it passes and no "Niet" term could still undo that.
            if (m.nots == 0 && m.andCount == m.ands && (m.ors == 0 || m.orFound)) return textEnd;
            return anchor;
        };
        // Few records left: each is scanned on its own, which spares the bytes of the others.
        size_t wantedCount = 0, wantedBytes = 0;
        for (size_t i = 0; i < count_; ++i) wantedCount += wanted[i];
        if (wantedCount < count_ / 8)
            for (size_t i = 0; i < count_; ++i)
                if (wanted[i]) wantedBytes += ends_[i] - starts_[i] + 64u;
        if (wantedCount < count_ / 8 && wantedBytes < static_cast<size_t>(end_ - begin_) / 4) {
            for (size_t i = 0; i < count_; ++i)
                if (wanted[i]) {
                    tally.r = i;
                    set.Scan(begin_, ends_[i], starts_[i], onFind, &tally);
                }
        } else {
            set.Scan(begin_, static_cast<size_t>(end_ - begin_), 0, onFind, &tally);
        }
        tally.Close();
    }

    const TiDbRec* recs_;
    size_t count_;
    const char* begin_ = nullptr;  // the first text
    const char* end_ = nullptr;    // the end of the last text
    // Where each text starts and ends, as offsets from the first; not used when the texts
    // span more than 4 GiB.
    TOffsets& starts_;
    TOffsets& ends_;
    std::vector<uint8_t>& found_;
    TSampleCounts* counts_;  // kept by the store for the texts of its load
    bool mapped_ = false;
};

}  // namespace

void TiDbRecFile::Search(TSearchRequest& request, IProgress* gauge) {
    CurPos = CurIndex = SelCount = 0;
    if (!Chain) {
        ClearRequest();
        return;
    }
    const uint16_t keywordsLen = request.Keywords ? request.KeywordsLen : 0;
    if (keywordsLen > 0) LowerCaseAscii(request.Keywords, keywordsLen);
    const uint16_t criteriaLen = request.Criteria ? request.CriteriaLen : 0;

    TGaugeRun run(gauge, false);
    try {
        // The request may be made of the store's own strings (a search again, a reset):
        // everything is read from it, and copied, before the store's strings are freed.
        TSearchState state;
        state.Prepare(request.Criteria, criteriaLen, request.Keywords, keywordsLen);
        // The store's own string, whole, is already the copy.
        const bool sameCriteria = criteriaLen > 0 && request.Criteria == Criteria && criteriaLen == CriteriaLen;
        const bool sameKeywords = keywordsLen > 0 && request.Keywords == Keywords && keywordsLen == KeywordsLen;
        char* criteria = sameCriteria ? Criteria : criteriaLen > 0 ? NewText(criteriaLen, request.Criteria) : nullptr;
        char* keywords = sameKeywords ? Keywords : keywordsLen > 0 ? NewText(keywordsLen, request.Keywords) : nullptr;
        if (!sameCriteria) FreeText(Criteria);
        if (!sameKeywords) FreeText(Keywords);
        Criteria = criteria;
        CriteriaLen = criteria ? criteriaLen : 0;
        Keywords = keywords;
        KeywordsLen = keywords ? keywordsLen : 0;

        run.Start();
        // With keywords, the verdicts for the records of the load come all at once, before
        // the walk below; a record put into the chain some other way is tested on its own.
        const bool byKeywords = state.KeywordsLen > 0;
        constexpr size_t kAhead = 64;  // the records whose Info is asked for ahead of the test
        // A record of the load: with an author asked for, the loader's note of where Info's
        // first bar stands and of its first byte rules out most records without reading
        // Info; otherwise Info is asked for ahead.
        const std::string& author = state.Criteria.Author;
        const auto matchLoaded = [&](size_t k) -> uint8_t {
            const TiDbRec& rec = records_[k];
            if (!author.empty()) {
                if (rec.FirstBar != author.size() || rec.InfoHead != static_cast<uint8_t>(author[0])) return 0;
            } else if (k + kAhead < recordsMade_) {
                __builtin_prefetch(records_[k + kAhead].Info);
            }
            return MatchCriteria(state, rec) ? 1 : 0;
        };
        std::vector<uint8_t>& verdict = searchMemory_.Verdict;
        if (recordsMade_ > 0 && byKeywords) {
            verdict.assign(recordsMade_, 1);  // without criteria the keywords alone decide
            if (state.AnyCriterion)
                for (size_t k = 0; k < recordsMade_; ++k) verdict[k] = matchLoaded(k);
            if (!searchMemory_.Counts) searchMemory_.Counts = std::make_shared<TSampleCounts>();
            TStoreScan(records_.get(), recordsMade_, cutTextsNoted_ ? &cutTexts_ : nullptr, searchMemory_.Starts,
                       searchMemory_.Ends, searchMemory_.Found, searchMemory_.Counts.get())
                .MatchKeywords(state, verdict);
        }
        const int32_t count = Chain->Count();
        const auto first = reinterpret_cast<uintptr_t>(records_.get());
        int32_t i = 0;
        for (TChainLink* link = Chain->Head; link && i < count; link = link->Next) {
            ++i;
            auto* rec = static_cast<TiDbRec*>(link->Data);
            if (!rec) continue;
            const size_t k = (reinterpret_cast<uintptr_t>(rec) - first) / sizeof(TiDbRec);
            uint8_t selected;
            if (records_ && reinterpret_cast<uintptr_t>(rec) >= first && k < recordsMade_) {
                if (byKeywords) {
                    selected = verdict[k];
                } else {
                    // The criteria alone decide (MatchKeywords holds exactly when one is set).
                    selected = matchLoaded(k);
                }
            } else {
                selected = (MatchCriteria(state, *rec) && ::MatchKeywords(state, *rec)) ? 1 : 0;
            }
            // Written only when it changes: most records keep theirs from search to search.
            if (rec->Selected != selected) rec->Selected = selected;
            // Counted without a branch on it: a search that selects many records selects
            // them at random, where such a branch is guessed wrong often.
            SelCount += selected;
            if (CurPos == 0 && selected) {
                CurPos = 1;
                CurIndex = i;
            }
            run.Step(i, count);
        }
    } catch (const std::bad_alloc&) {
        // Out of memory in the middle: no half-made selection is left behind.
        for (TChainLink* link = Chain->Head; link; link = link->Next)
            if (link->Data) static_cast<TiDbRec*>(link->Data)->Selected = 0;
        CurPos = CurIndex = SelCount = 0;
    }
    run.Finish();
}
