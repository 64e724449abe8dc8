#pragma once

// The tables of a term set, made once from its terms and a sample of the texts: the compile
// step of TTermSet (TermSetPlan.cpp). Its scan is TermSetScan.cpp, the confirmation of the
// places that pass Confirm.h.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/search/TermHash.h"
#include "db/search/TermSet.h"

struct TTermSetPlan {
    using TOnFind = TTermSet::TOnFind;
    static constexpr size_t npos = TTermSet::npos;

    TTermSetPlan(const std::vector<const TTermFinder*>& terms, const char* sample, size_t sampleLength,
                 TSampleCounts* counts);
    struct TEntry {
        uint32_t key, term, offset, length;
        const unsigned char* bytes;  // the term's
        // Its first bytes (up to eight, headLength) and the 0x20 bits that a text's byte gets
        // before it is compared with them: a letter a to z of a folding term and its capital
        // are the same, every other byte stands for itself, so equal heads need no second
        // look at those bytes.
        uint64_t head, headMask, headCase;
        uint32_t headLength;
    };
    static constexpr size_t kMaxAnchor = 4;
    // Anchors that the filter compares whole, in registers: up to four where the pair
    // filter is there, which passes few places too and costs the same for any number;
    // up to eight elsewhere.
    // Chosen by the bench/run rows "Search %liefde%haat%dood" and "Search 80 Of words".
    static constexpr size_t kFewCompared = 4, kMaxCompared = 8;
    struct TRun;
    static size_t Candidate(void* run, size_t p);
    void Scan(const char* text, size_t n, size_t from, TOnFind onFind, void* context) const;
    size_t Found(const TRun& run, size_t p, uint32_t key) const;
    uint32_t KeyAt(const unsigned char* at) const;
    uint32_t KeyAt(const unsigned char* t, size_t n, size_t p) const;
    uint64_t RunBit(const unsigned char* t, size_t n, size_t p) const;
    bool PairsPass(const unsigned char* at) const;
    // How the vector part of a scan goes: chosen once, when the set is made, from what the
    // sample said of the filters and from what the processor has.
    enum class TEngine : uint8_t { None, Anchors, Pairs, Bits, Bytes };
    void ChooseEngine(int width, bool bytePermute);

    std::vector<const TTermFinder*> terms_;
    bool fold_ = true;
    size_t width_ = 0;  // anchor bytes: four, or fewer when a term is shorter
    size_t filtered_ = 0;  // the first of them that the byte filter looks at, up to three
    uint32_t keyMask_ = 0;
    bool byBits_ = false;  // every place is tested against the bits, without the byte filter
    bool byPairs_ = false;  // the pair filter is used where the processor has it
    size_t anchorCount_ = 0;  // the distinct anchors, when at most kMaxCompared, else 0
    size_t skipped_ = kMaxAnchor;  // the place of the anchors that their filter leaves out, if any
    uint8_t anchors_[kMaxCompared][kMaxAnchor]{};  // their bytes with the 0x20 bit set
    uint8_t member_[256]{};  // bit i: the byte may stand at place i of an anchor
    alignas(64) uint8_t tables_[7][64]{};  // the vector byte filter's tables
    // The pair filter's, four for each group of terms: a bit for each pair of low five bits.
    alignas(64) uint8_t pairs_[8][128]{};
    size_t pairCount_ = 0;  // the pairs it looks at, of the run from the anchor on
    size_t groups_ = 1;  // one, or two for many terms
    std::vector<uint64_t> bits_;  // one bit per hashed anchor
    int bitsShift_ = 0;
    // One bit per hashed run of longWidth_ bytes from an anchor's place on (with their 0x20
    // bit set): the test of the places that pass the pair or byte filter.
    size_t longWidth_ = 0;
    uint64_t longMask_ = 0;
    std::vector<uint64_t> longBits_;
    bool fullRuns_ = false;  // some terms have their bit by a run of eight bytes instead
    int longShift_ = 0;
    std::vector<TEntry> entries_;  // sorted by key
    std::vector<uint32_t> slots_;  // open hash of the keys: index of the key's first entry + 1
    int slotsShift_ = 0;
    TEngine engine_ = TEngine::None;
    bool widest_ = false;  // the kernels of sixty-four places, else of thirty-two
    size_t block_ = 32;  // the places of a block that a kernel notes
};

// The bytes at `at` as an anchor's key.
inline uint32_t TTermSetPlan::KeyAt(const unsigned char* at) const
{
    uint32_t key = 0;
    for (size_t i = 0; i < width_; ++i) key |= static_cast<uint32_t>(at[i]) << (8 * i);
    return key | (kLooseBits & keyMask_);
}
