#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "db/Chains.h"
#include "db/iDbRecs.h"

// Every text byte of the database file is stored XOR this mask: a self-inverse
// permutation without fixed points, which the loader can undo many bytes at a time.
constexpr uint8_t kTextMask = 0xA5;

// Where a load stands in its pass over the file's bytes, for the loops that build records.
struct TBuildPass {
    char* Bytes;  // the file, read into the texts' block
    size_t Got;  // how many of its bytes are there
    size_t Pos;  // where the next record's header stands
    size_t Made;  // records built: Records[0] to Records[Made - 1], each in its link
    TiDbRec* Records;
    TLinkRun* Links;
    std::vector<std::pair<size_t, size_t>>* CutTexts;
    bool* CutTextsNoted;
};

using BuildRecordsFn = size_t (*)(TBuildPass&, size_t);

// The loop that builds records, of the widest vectors the processor has within the limit
// of VectorWidth.
BuildRecordsFn ChooseBuildRecords();
// Copies n bytes through the substitution; dst may equal src or lie below it.
void SubstituteCopy(char* dst, const char* src, size_t n);
// Notes a text that ends at a NUL before its length (the loops' rare way out).
void NoteCutText(TBuildPass& pass, size_t record, size_t nul);
