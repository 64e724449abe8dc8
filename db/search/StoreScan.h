#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "db/BigBlock.h"
#include "db/iDbRecs.h"
#include "db/search/SearchState.h"
#include "db/search/TermSet.h"

// What the store keeps from one search to the next: where each loaded record's text starts
// and ends (offsets from the first text, made by the first search after a load), the
// verdicts of the running search, and what the search of many terms counts in a sample of
// the texts.
struct TSearchMemory {
    std::vector<uint32_t, TBigAllocator<uint32_t>> Starts, Ends;
    std::vector<uint8_t> Verdict, Found;
    TSampleCounts Counts;
};

// The records of one load lie in an array in file order, and their texts in one buffer in
// the same order. A search over them scans that buffer once per term and maps every find
// back to its record by its offset, instead of searching record by record; the verdicts
// land in one byte per record.
class TStoreScan {
public:
    using TOffsets = std::vector<uint32_t, TBigAllocator<uint32_t>>;
    // cuts: the loader's note of the texts that end at a NUL before their length, or
    // nullptr when there is none and they must be looked for.
    TStoreScan(const TiDbRec* records, size_t count, const std::vector<std::pair<size_t, size_t>>* cuts,
               TOffsets& starts, TOffsets& ends, std::vector<uint8_t>& found, TSampleCounts* counts);

    // verdict[i] becomes 0 for every record whose text does not satisfy the keywords;
    // records already at 0 are not looked at again.
    void RuleOut(const TSearchState& state, std::vector<uint8_t>& verdict);

private:
    bool FewLeft(const std::vector<uint8_t>& wanted, size_t wantedCount) const;
    // found[i] := whether the term stands in record i's text (as whole words when asked),
    // for the records whose wanted[i] is set; 0 for the others.
    void Find(const TTermFinder& term, bool wholeWords, const std::vector<uint8_t>& wanted,
              std::vector<uint8_t>& found) const;

    // found[i] := whether record i's text satisfies all the terms of the three operators,
    // for the records whose wanted[i] is set: every term is looked for in one pass, and a
    // record is left as soon as its verdict is certain.
    void FindAll(const TSearchState& state, const std::vector<uint8_t>& wanted, std::vector<uint8_t>& found) const;

    const TiDbRec* recs_;
    size_t count_;
    const char* begin_ = nullptr;  // the first text
    const char* end_ = nullptr;  // the end of the last text
    // Where each text starts and ends, as offsets from the first; not used when the texts
    // span more than 4 GiB.
    TOffsets& starts_;
    TOffsets& ends_;
    std::vector<uint8_t>& found_;
    TSampleCounts* counts_;  // kept by the store for the texts of its load
    bool mapped_ = false;
};
