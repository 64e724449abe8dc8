#pragma once

#include <cstring>

#include "db/search/Fold.h"
#include "db/search/TermHash.h"
#include "db/search/TermSetPlan.h"

struct TTermSetPlan::TRun {
    const TTermSetPlan* set;
    const unsigned char* t;
    size_t n, from;
    TOnFind onFind;
    void* context;
};

// A place whose anchor bytes have a bit: the terms of that anchor are compared in full.
// Gives the place to go on from. Taken into the scan's loop, which calls it for nearly
// every place that it looks at.
__attribute__((always_inline)) inline size_t TTermSetPlan::Found(const TRun& run, size_t p, uint32_t key) const
{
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
