#pragma once

#include <cstddef>
#include <memory>

// Memory for the store's few large blocks: the texts of a loaded database and its
// records. On Linux the blocks ask for huge pages, which spares the page faults of
// small pages while a large database is read in; elsewhere they are plain allocations.

void* AllocBigBlock(size_t bytes);  // nullptr when memory fails
void FreeBigBlock(void* block);

struct TBigBlockFree {
    void operator()(void* block) const { FreeBigBlock(block); }
};

template <class T>
using TBigBlock = std::unique_ptr<T[], TBigBlockFree>;
