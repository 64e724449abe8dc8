#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// Memory for the store's few large blocks: the texts of a loaded database and its
// records. On Linux the blocks ask for huge pages, which spares the page faults of
// small pages while a large database is read in; elsewhere they are plain allocations.

void* AllocBigBlock(size_t bytes);  // nullptr when memory fails
void FreeBigBlock(void* block);

// Memory fresh from the system gets its pages one fault at a time as it is first written,
// which under Wine costs more than reading a large database itself. A platform that can
// have a range's pages made in one call sets this seam; the store calls PagesAhead on the
// parts of its big blocks it is about to fill. Without the seam PagesAhead does nothing.
using TPagesAhead = void (*)(void* at, size_t bytes);
void SetPagesAhead(TPagesAhead ahead);
// Hands [at, at + bytes) to the seam in pieces of at most kPagesAheadPiece bytes, small
// enough for the limits a system sets on such calls.
void PagesAhead(void* at, size_t bytes);
constexpr size_t kPagesAheadPiece = size_t{1} << 20;

// PagesAhead, then one write into every page of [at, at + bytes), so that the faults of
// the range are taken here, on the calling thread, and another thread that fills the range
// later finds its pages made. Only for memory that holds nothing yet: it is left changed.
void MakePages(void* at, size_t bytes);
// The smallest page of the systems the program runs on.
constexpr size_t kSmallPageBytes = 4096;

struct TBigBlockFree {
    void operator()(void* block) const { FreeBigBlock(block); }
};

template <class T>
using TBigBlock = std::unique_ptr<T[], TBigBlockFree>;

// For vectors as long as the store, of plain numbers that their owner fills itself: the
// memory comes from AllocBigBlock, and resize leaves the new elements unset instead of
// writing zeros that are overwritten at once.
template <class T>
struct TBigAllocator {
    using value_type = T;
    TBigAllocator() = default;
    template <class U>
    TBigAllocator(const TBigAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        if (void* block = AllocBigBlock(n * sizeof(T))) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, size_t) noexcept { FreeBigBlock(block); }
    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const TBigAllocator<U>&) const noexcept
    {
        return true;
    }
};
