#include "db/search/TermSetPlan.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "db/search/TermHash.h"
#include "db/simd/Kernels.h"
#include "db/simd/VectorWidth.h"

TTermSetPlan::TTermSetPlan(const std::vector<const TTermFinder*>& terms, const char* sample, size_t sampleLength,
                           TSampleCounts* counts)
    : terms_(terms)
{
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
        // Piece size and counts: bench/run rows "Search %liefde%haat%dood" and "Search 80 Of words".
        constexpr size_t kPiece = 2048;
        const size_t pieceCount = terms_.size() <= kMaxCompared ? 16 : 64;
        if (sampleLength <= pieceCount * kPiece) {
            pieces.emplace_back(0, sampleLength);
        } else {
            for (size_t c = 0; c < pieceCount; ++c)
                pieces.emplace_back(c * (sampleLength - kPiece) / (pieceCount - 1), kPiece);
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
        // Anchors of one byte stand at the last place of a piece too, where no pair starts.
        const size_t pairWidth = std::max<size_t>(width_, 2);
        for (const auto& [begin, length] : pieces) {
            const size_t end = begin + length;
            size_t p = begin;
            for (; p + pairWidth <= end; ++p) {
                ++counted.seen[HashKey(KeyAt(s, end, p), 16)];
                ++counted.pairSeen[pairAt(s + p)];
            }
            for (; p + width_ <= end; ++p) ++counted.seen[HashKey(KeyAt(s, end, p), 16)];
        }
    }
    const std::vector<uint32_t>& seen = counted.seen;
    const std::vector<uint32_t>& pairSeen = counted.pairSeen;
    // Many terms are told apart after the filter by more bytes than the anchor's: by up to
    // eight from the anchor's place on, as far as every term reaches behind its anchor.
    // Fewer anchors stand in the texts than places pass the filter, but the terms of one
    // anchor often share it with many words; the longer run passes few more places than
    // where a term stands.
    // Eight bytes: bench/run row "Search 80 Of phrases".
    longWidth_ = terms_.size() > kMaxCompared ? std::min<size_t>(8, shortest) : width_;
    longMask_ = longWidth_ == 8 ? UINT64_MAX : (uint64_t{1} << (8 * longWidth_)) - 1;
    pairCount_ = std::min(longWidth_, kMaxPairs + 1) - 1;
    // The runs themselves are counted too: where a term's run stands often in other words,
    // the bit table passes those places on to the full compare, which costs far more than
    // a place that the filter passes.
    // Chosen by the bench/run row "Search 80 Of phrases".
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
        TEntry entry{KeyAt(p + best),
                     static_cast<uint32_t>(j),
                     static_cast<uint32_t>(best),
                     static_cast<uint32_t>(term.size()),
                     p,
                     0,
                     0,
                     0,
                     0};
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
    // Two groups from 33 anchors on: bench/run rows "Search 80 Of words" and "Search 80 Of phrases".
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
    // 512 bits an anchor, 2^16 to 2^21: bench/run rows "Search 80 Of words" and "Search 80 Of phrases".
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
    if (anchorCount_ == 0 || anchorCount_ > kFewCompared) {
        size_t bytesPassed = 0, pairsPassed = 0, places = 0;
        const uint8_t all = static_cast<uint8_t>((1u << filtered_) - 1);
        for (const auto& [begin, length] : pieces)
            for (size_t p = begin; p + width_ <= begin + length; ++p, ++places) {
                uint8_t in = 0;
                for (size_t i = 0; i < filtered_; ++i) in |= member_[s[p + i]] & static_cast<uint8_t>(1u << i);
                bytesPassed += in == all;
                pairsPassed += p + pairCount_ < begin + length && PairsPass(s + p);
            }
        // One place in sixteen: bench/run rows "Search 80 Of words" and "Search 80 Of phrases".
        byBits_ = bytesPassed * 16 > places;
        byPairs_ = width_ >= 2 && pairsPassed * 16 <= places;
    }
    ChooseEngine(VectorWidth(), HasBytePermute());
}

bool TTermSetPlan::PairsPass(const unsigned char* at) const
{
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

// Few anchors are compared whole; of more, the pair filter where the sample says it
// passes few places and the processor has it, else the bits alone where the byte filter
// would pass many, else the byte filter.
void TTermSetPlan::ChooseEngine(int width, bool bytePermute)
{
    if (width < 1 || width_ == 0) return;
    widest_ = width >= 2;
    const bool pairsThere = byPairs_ && widest_ && bytePermute;
    engine_ = anchorCount_ > 0 && (anchorCount_ <= kFewCompared || !pairsThere) ? TEngine::Anchors
              : pairsThere                                                      ? TEngine::Pairs
              : byBits_                                                         ? TEngine::Bits
                                                                                : TEngine::Bytes;
    block_ = widest_ && engine_ != TEngine::Bits ? 64 : 32;
}

TTermSet::TTermSet(const std::vector<const TTermFinder*>& terms, const char* sample, size_t sampleLength,
                   TSampleCounts* counts)
    : plan_(std::make_unique<TTermSetPlan>(terms, sample, sampleLength, counts))
{
}

TTermSet::~TTermSet() = default;

size_t TTermSet::AnchorWidth() const { return plan_->width_; }

void TTermSet::Scan(const char* text, size_t n, size_t from, TOnFind onFind, void* context) const
{
    plan_->Scan(text, n, from, onFind, context);
}
