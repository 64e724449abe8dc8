#include "db/BigBlock.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
TPagesAhead g_pagesAhead = nullptr;
}  // namespace

void SetPagesAhead(TPagesAhead ahead) { g_pagesAhead = ahead; }

void PagesAhead(void* at, size_t bytes)
{
    if (!g_pagesAhead || !at) return;
    auto* piece = static_cast<char*>(at);
    while (bytes > 0) {
        const size_t n = bytes < kPagesAheadPiece ? bytes : kPagesAheadPiece;
        g_pagesAhead(piece, n);
        piece += n;
        bytes -= n;
    }
}

void MakePages(void* at, size_t bytes)
{
    if (!at || bytes == 0) return;
    PagesAhead(at, bytes);
    // The first byte, then the first of every page that begins inside the range.
    auto* first = static_cast<volatile char*>(at);
    const auto start = reinterpret_cast<uintptr_t>(at);
    *first = 0;
    for (uintptr_t page = (start / kSmallPageBytes + 1) * kSmallPageBytes; page - start < bytes;
         page += kSmallPageBytes)
        first[page - start] = 0;
}

#ifdef __linux__

void* AllocBigBlock(size_t bytes)
{
    constexpr size_t kHugePage = size_t{2} << 20;
    if (bytes < kHugePage) return std::malloc(bytes ? bytes : 1);
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (block) madvise(block, rounded, MADV_HUGEPAGE);  // a hint: without it small pages serve
    return block;
}

void FreeBigBlock(void* block) { std::free(block); }

#else

void* AllocBigBlock(size_t bytes) { return ::operator new(bytes ? bytes : 1, std::nothrow); }

void FreeBigBlock(void* block) { ::operator delete(block); }

#endif
