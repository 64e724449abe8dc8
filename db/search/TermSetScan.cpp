#include "db/search/TermSetPlan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "db/search/Confirm.h"
#include "db/search/TermHash.h"
#include "db/simd/Kernels.h"

// The key at place p, read at once where four bytes are there.
uint32_t TTermSetPlan::KeyAt(const unsigned char* t, size_t n, size_t p) const
{
    if (n - p < 4) return KeyAt(t + p);
    uint32_t key;
    std::memcpy(&key, t + p, 4);
    return (key & keyMask_) | (kLooseBits & keyMask_);
}

// Whether the run of longWidth_ bytes from place p has its bit in the table of the longer
// runs (1) or not (0).
__attribute__((always_inline)) inline uint64_t TTermSetPlan::RunBit(const unsigned char* t, size_t n, size_t p) const
{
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
size_t TTermSetPlan::Candidate(void* context, size_t p)
{
    const TRun& run = *static_cast<const TRun*>(context);
    const TTermSetPlan& set = *run.set;
    const uint32_t key = set.KeyAt(run.t + p);
    const uint32_t b = HashKey(key, set.bitsShift_);
    if (!(set.bits_[b >> 6] >> (b & 63) & 1)) return p + 1;
    return set.Found(run, p, key);
}

void TTermSetPlan::Scan(const char* text, size_t n, size_t from, TOnFind onFind, void* context) const
{
    if (!text || width_ == 0 || n < width_ || from > n - width_) return;
    TRun run{this, reinterpret_cast<const unsigned char*>(text), n, from, onFind, context};
    const unsigned char* t = run.t;
    const uint32_t loose = kLooseBits & keyMask_;
    size_t pos = from;
#if defined(PARVEL_WIDE_SCAN)
    if (engine_ != TEngine::None) {
        const auto* table = reinterpret_cast<const uint32_t*>(bits_.data());
        const bool byAnchors = engine_ == TEngine::Anchors, byPairs = engine_ == TEngine::Pairs;
        const bool byBits = engine_ == TEngine::Bits;
        const size_t block = block_;
        for (;;) {
            THits hits;
            size_t end;
            if (byAnchors)
                end =
                    (widest_ ? kAnchorsWider : kAnchorsWide)[width_][skipped_](t, n, pos, anchors_, anchorCount_, hits);
            else if (byPairs)
                end = kPairsWider[groups_ - 1][pairCount_](t, n, pos, pairs_, hits);
            else if (byBits)
                end = BitsWide(t, n, pos, table, bitsShift_, keyMask_, loose, hits);
            else
                end = (widest_ ? kFilterWider : kFilterWide)[filtered_](t, n, pos, tables_, hits);
            // The places noted, in order; a find may skip ahead of some of them.
            size_t skipTo = 0, left = hits.count;
            if (!byAnchors && !byBits) {
                // Many places pass, most blocks hold one or two, and about half of them have
                // the bit of their run: the places with it are gathered into a list without
                // a branch on either, the first two of each block at once, and the terms are
                // compared at the places of the list.
                // Chosen by the bench/run row "Search 80 Of phrases".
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
