#pragma once

// The loader's decode of the texts, written once over the width of a vector of bytes; each
// kernel file instantiates it for the widths its target options give. Everything here has
// internal linkage: a function that several files share would be emitted by each with its
// own instructions, and the linker could keep the copy of a wider instruction set for all.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "db/Bytes.h"
#include "db/simd/TextDecode.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// Copies n bytes through the substitution, a vector of bytes at a time. dst may equal src
// or lie below it (the loader moves each Info a few bytes down while decoding it). The
// vectors are 16 bytes wide everywhere, 32 or 64 where the processor has them.
using Lanes16 = uint8_t __attribute__((vector_size(16)));

// Where the first lane of `same` (all ones or zero per lane) that is set stands; 16 when none.
inline size_t FirstSet(Lanes16 same)
{
#if defined(__SSE2__)
    return static_cast<size_t>(
        __builtin_ctz(static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(same))) | 0x10000u));
#else
    static_assert(std::endian::native == std::endian::little);  // the lanes are read as two halves
    uint64_t halves[2];
    std::memcpy(halves, &same, 16);
    if (halves[0]) return static_cast<size_t>(__builtin_ctzll(halves[0])) / 8;
    if (halves[1]) return 8 + static_cast<size_t>(__builtin_ctzll(halves[1])) / 8;
    return 16;
#endif
}

using Lanes32 = uint8_t __attribute__((vector_size(32)));
using Lanes64 = uint8_t __attribute__((vector_size(64)));

#if defined(__AVX2__)
// The wide ones take their vector by reference, which costs nothing once inlined.
inline size_t FirstSet(const Lanes32& same)
{
    const uint64_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(same)));
    return static_cast<size_t>(__builtin_ctzll(bits | (uint64_t{1} << 32)));
}
#endif

// Where the first lane that holds `b` stands; the vector's width when none does.
inline size_t FindByte(Lanes16 block, uint8_t b) { return FirstSet((Lanes16)(block == (Lanes16{} + b))); }

#if defined(__AVX2__)
inline size_t FindByte(const Lanes32& block, uint8_t b) { return FirstSet((Lanes32)(block == (Lanes32{} + b))); }
#endif
#if defined(__AVX512BW__)
// Compared straight into a mask: through a vector of lanes it costs two more steps.
inline size_t FindByte(const Lanes64& block, uint8_t b)
{
    const uint64_t bits =
        _mm512_cmpeq_epi8_mask(reinterpret_cast<__m512i>(block), _mm512_set1_epi8(static_cast<char>(b)));
    return bits ? static_cast<size_t>(__builtin_ctzll(bits)) : 64;
}
#endif

// The next narrower vector, for what is shorter than a vector; void below 16 bytes.
template <class Lanes>
struct THalf {
    using Type = void;
};
#if defined(__AVX512BW__)
template <>
struct THalf<Lanes64> {
    using Type = Lanes32;
};
#endif
#if defined(__AVX2__)
template <>
struct THalf<Lanes32> {
    using Type = Lanes16;
};
#endif

// Copies n bytes through the substitution and gives where the first byte `wanted` of the
// result stands (n when there is none); with wanted -1 it looks for none. Vectors go from
// the start, and the last one ends exactly at the n-th byte, overlapping the one before it;
// what is shorter than a vector goes as narrower vectors, the last few bytes one at a time.
// Nothing before src or dst, or behind their n bytes, is read or written: a wider store
// reaching into the bytes that the next record's loads read would make those loads wait
// until it is done, as the processor cannot hand them bytes from a store that covers them
// only in part. The last vector is read before anything is written, as the one before it
// may overwrite part of it (and dst may lie a few bytes below src).
template <class Lanes, int wanted>
inline size_t SubstituteCopyAndFind(char* dst, const char* src, size_t n)
{
    constexpr size_t width = sizeof(Lanes);
    if (n < width) {
        if constexpr (!std::is_void_v<typename THalf<Lanes>::Type>) {
            return SubstituteCopyAndFind<typename THalf<Lanes>::Type, wanted>(dst, src, n);
        } else {
            size_t found = n;
            for (size_t i = 0; i < n; ++i) {
                dst[i] = static_cast<char>(static_cast<uint8_t>(src[i]) ^ kTextMask);
                if constexpr (wanted >= 0)
                    if (found == n && dst[i] == static_cast<char>(wanted)) found = i;
            }
            return found;
        }
    }
    const Lanes mask = Lanes{} + kTextMask;
    Lanes last;
    std::memcpy(&last, src + n - width, width);
    last ^= mask;
    size_t found = n;
    for (size_t i = 0; i + width < n; i += width) {
        Lanes block;
        std::memcpy(&block, src + i, width);
        block ^= mask;
        std::memcpy(dst + i, &block, width);
        if constexpr (wanted >= 0) {
            if (found == n) {
                const size_t at = FindByte(block, static_cast<uint8_t>(wanted));
                if (at < width) found = i + at;
            }
        }
    }
    std::memcpy(dst + n - width, &last, width);
    if constexpr (wanted >= 0) {
        // Bytes it shares with the vector before were looked at there.
        if (found == n) {
            const size_t at = FindByte(last, static_cast<uint8_t>(wanted));
            if (at < width) found = n - width + at;
        }
    }
    return found;
}

// Decodes one record whose 8-byte header stands at `at`: its Info moves one byte down and
// gets its zero, its Text is decoded where it stands. Gives where Info's first bar and Text's first NUL stand (the length
// when there is none).
struct TDecoded {
    size_t Bar;
    size_t Nul;
};

template <class Lanes>
inline TDecoded DecodeRecordAs(char* at, size_t infoLen, size_t textLen)
{
    TDecoded d{0, 0};
    if (infoLen > 0) {
        char* info = at + 1;
        d.Bar = SubstituteCopyAndFind<Lanes, '|'>(info, at + 8, infoLen);
        info[infoLen] = '\0';
    }
    if (textLen > 0) {
        char* text = at + 8 + infoLen;
        d.Nul = SubstituteCopyAndFind<Lanes, 0>(text, text, textLen);
    }
    return d;
}
// Builds records, each in the next link of the run, until `until` are made or the next one
// is not all there yet. Gives how many bytes from Pos the next record needs then (8 when
// its header is missing), or 0 when `until` was reached.
template <class Lanes>
inline size_t BuildRecordsAs(TBuildPass& pass, size_t until)
{
    char* const bytes = pass.Bytes;
    const size_t got = pass.Got;
    TiDbRec* const records = pass.Records;
    TLinkRun& links = *pass.Links;
    size_t pos = pass.Pos;
    size_t made = pass.Made;
    size_t need = 0;
    while (made < until) {
        if (got - pos < 8) {
            need = 8;
            break;
        }
        const char* header = bytes + pos;
        const int32_t id = GetInt32(header);
        const uint16_t infoLen = GetUInt16(header + 4);
        const uint16_t textLen = GetUInt16(header + 6);
        const size_t body = size_t{infoLen} + textLen;
        if (got - pos - 8 < body) {
            need = 8 + body;
            break;
        }
        bytes[pos] = 0;  // ends the previous record's Text
        const TDecoded d = DecodeRecordAs<Lanes>(bytes + pos, infoLen, textLen);
        char* const info = bytes + pos + 1;
        // The block is raw memory: each record is made where it is first needed, each
        // field written once.
        TiDbRec* rec = ::new (static_cast<void*>(records + made)) TiDbRec{
            (infoLen == 0 && textLen == 0) ? 0 : id,
            infoLen,
            textLen,
            infoLen > 0 ? info : nullptr,
            textLen > 0 ? info + 7 + infoLen : nullptr,
            0,
            infoLen > 0 ? static_cast<uint8_t>(info[0]) : uint8_t{0},
            d.Bar < infoLen ? static_cast<uint16_t>(d.Bar) : TiDbRec::kNoBar,
        };
        links.Fill(made, rec);
        // A text ends at its first NUL, as shown; the few that hold one are noted.
        if (d.Nul < textLen) [[unlikely]]
            NoteCutText(pass, made, d.Nul);
        pos += 8 + body;
        ++made;
    }
    pass.Pos = pos;
    pass.Made = made;
    return need;
}

}  // namespace
