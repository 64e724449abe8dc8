#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "db/search/TermFinder.h"

struct TTermSetPlan;

// What TTermSet counts in a sample of the texts to choose its anchors by. A caller that
// keeps it from one set to the next has the same sample counted once, not for every
// search; a set of few terms reads a smaller sample than one of many, and each is kept.
struct TSampleCounts {
    struct TCounted {
        const char* sample = nullptr;  // what was counted: the sample, its length and the
        size_t length = 0;  // anchor width, and the width of the longer runs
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
    ~TTermSet();
    TTermSet(const TTermSet&) = delete;
    TTermSet& operator=(const TTermSet&) = delete;
    // Called for every place from `from` on where one of the terms stands: `start` is where
    // it starts, `term` its index, `anchor` where its anchor stands. Calls come in the order
    // of the anchors. The answer is the anchor place to go on from: `anchor` itself goes on
    // with the other terms there, a later place skips what lies before it, npos stops.
    using TOnFind = size_t (*)(void* context, size_t start, size_t term, size_t anchor);
    void Scan(const char* text, size_t n, size_t from, TOnFind onFind, void* context) const;
    size_t AnchorWidth() const;
    static constexpr size_t npos = TTermFinder::npos;

private:
    std::unique_ptr<const TTermSetPlan> plan_;  // its tables (db/search/TermSetPlan.h)
};
