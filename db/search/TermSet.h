#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/search/TermFinder.h"

// What TTermSet counts in a sample of the texts to choose its anchors by. A caller that
// keeps it from one set to the next has the same sample counted once, not for every
// search; a set of few terms reads a smaller sample than one of many, and each is kept.
struct TSampleCounts {
    struct TCounted {
        const char* sample = nullptr;  // what was counted: the sample, its length and the
        size_t length = 0;             // anchor width, and the width of the longer runs
        size_t width = 0, longWidth = 0;
        std::vector<uint32_t> seen, pairSeen, runSeen;
    };
    TCounted fewTerms, manyTerms;
};

// Finds any number of terms in one pass over a text, at a cost that hardly grows with their
// number. Each term is looked for by a few bytes in a row of it, its anchor, taken where a
// sample of the text says such bytes are rare. A vector filter passes the places where
// each anchor byte belongs to the bytes that stand at that place of some anchor (or,
// where the processor has it, each pair of neighbouring bytes of the run of up to five
// from the anchor on to the pairs of one group of terms); a bit table of the anchors (of
// many terms: of the runs of up to eight bytes from the anchors on) narrows those to
// places where a term may stand; only there are the terms of that anchor compared in
// full. A set of few anchors compares them in the vector registers instead, whole or but
// for the one place that tells least. All terms made with the same folding.
class TTermSet {
public:
    TTermSet(const std::vector<const TTermFinder*>& terms, const char* sample, size_t sampleLength,
             TSampleCounts* counts = nullptr);
    // Called for every place from `from` on where one of the terms stands: `start` is where
    // it starts, `term` its index, `anchor` where its anchor stands. Calls come in the order
    // of the anchors. The answer is the anchor place to go on from: `anchor` itself goes on
    // with the other terms there, a later place skips what lies before it, npos stops.
    using TOnFind = size_t (*)(void* context, size_t start, size_t term, size_t anchor);
    void Scan(const char* text, size_t n, size_t from, TOnFind onFind, void* context) const;
    size_t AnchorWidth() const { return width_; }
    static constexpr size_t npos = TTermFinder::npos;

private:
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
    static constexpr size_t kFewCompared = 4, kMaxCompared = 8;
    struct TRun;
    static size_t Candidate(void* run, size_t p);
    size_t Found(const TRun& run, size_t p, uint32_t key) const;
    uint32_t KeyAt(const unsigned char* at) const;
    uint32_t KeyAt(const unsigned char* t, size_t n, size_t p) const;
    uint64_t RunBit(const unsigned char* t, size_t n, size_t p) const;
    bool PairsPass(const unsigned char* at) const;

    std::vector<const TTermFinder*> terms_;
    bool fold_ = true;
    size_t width_ = 0;        // anchor bytes: four, or fewer when a term is shorter
    size_t filtered_ = 0;     // the first of them that the byte filter looks at, up to three
    uint32_t keyMask_ = 0;
    bool byBits_ = false;     // every place is tested against the bits, without the byte filter
    bool byPairs_ = false;    // the pair filter is used where the processor has it
    size_t anchorCount_ = 0;  // the distinct anchors, when at most kMaxCompared, else 0
    size_t skipped_ = kMaxAnchor;  // the place of the anchors that their filter leaves out, if any
    uint8_t anchors_[kMaxCompared][kMaxAnchor]{};  // their bytes with the 0x20 bit set
    uint8_t member_[256]{};   // bit i: the byte may stand at place i of an anchor
    alignas(64) uint8_t tables_[7][64]{};  // the vector byte filter's tables
    // The pair filter's, four for each group of terms: a bit for each pair of low five bits.
    alignas(64) uint8_t pairs_[8][128]{};
    size_t pairCount_ = 0;  // the pairs it looks at, of the run from the anchor on
    size_t groups_ = 1;     // one, or two for many terms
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
};
