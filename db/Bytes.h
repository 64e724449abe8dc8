#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

// Little-endian integers of the core's files, and the zero-terminated text buffers that
// records and the store own (new char[], freed with delete[]).

// The readers are always inlined: the loader's decode loops of db/simd/ call them from files
// compiled for wider instruction sets, where an out-of-line copy must not be made.
__attribute__((always_inline)) inline int32_t GetInt32(const void* at)
{
    const auto* p = static_cast<const unsigned char*>(at);
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

__attribute__((always_inline)) inline uint16_t GetUInt16(const void* at)
{
    const auto* p = static_cast<const unsigned char*>(at);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline void AppendUInt16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

inline std::string Int32Bytes(int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    std::string b(4, '\0');
    for (size_t i = 0; i < 4; ++i) b[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return b;
}

// A buffer of length + 1 bytes ending in a zero, holding a copy of text when given;
// nullptr when memory fails.
inline char* NewText(size_t length, const char* text = nullptr)
{
    char* buffer = new (std::nothrow) char[length + 1];
    if (buffer) {
        if (text) std::memcpy(buffer, text, length);
        buffer[length] = '\0';
    }
    return buffer;
}

inline void FreeText(char*& buffer)
{
    delete[] buffer;
    buffer = nullptr;
}
