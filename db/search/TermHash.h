#pragma once

#include <cstddef>
#include <cstdint>

namespace {

// Fibonacci hashing of an anchor's bytes: the top bits of the product.
inline uint32_t HashKey(uint32_t key, int shift) { return (key * 0x9E3779B1u) >> shift; }
inline uint64_t HashLong(uint64_t key, int shift) { return (key * 0x9E3779B97F4A7C15u) >> shift; }

// The first `width` bytes (up to eight) from `at` with their 0x20 bit set, as one key.
inline uint64_t LongKeyAt(const unsigned char* at, size_t width)
{
    uint64_t key = 0;
    for (size_t i = 0; i < width; ++i) key |= static_cast<uint64_t>(at[i] | 0x20) << (8 * i);
    return key;
}

inline int BitsFor(size_t n)
{
    int bits = 0;
    while ((size_t{1} << bits) < n) ++bits;
    return bits;
}

// The bytes of an anchor with their 0x20 bit set: the same for a letter and its capital,
// so a text's bytes give the key of a term they match; what else shares it the full
// compare tells apart.
constexpr uint32_t kLooseBits = 0x20202020u;
constexpr uint64_t kLooseLong = 0x2020202020202020u;

}  // namespace
