#include "db/simd/TextDecode.h"

#include <new>

#include "db/simd/DecodeLoop.h"
#include "db/simd/Kernels.h"
#include "db/simd/VectorWidth.h"

// Seldom needed, and kept out of the loops.
__attribute__((noinline, cold)) void NoteCutText(TBuildPass& pass, size_t record, size_t nul)
{
    try {
        pass.CutTexts->emplace_back(record, nul);
    } catch (const std::bad_alloc&) {
        *pass.CutTextsNoted = false;  // a search looks for them itself
    }
}

namespace {
__attribute__((flatten)) size_t BuildRecords16(TBuildPass& pass, size_t until)
{
    return BuildRecordsAs<Lanes16>(pass, until);
}
}  // namespace

// The widest loop the processor has, within the limit the scans keep (tests lower it to
// run every width on one machine).
BuildRecordsFn ChooseBuildRecords()
{
#if defined(PARVEL_WIDE_SCAN)
    switch (VectorWidth()) {
    case 2:
        return BuildRecords64;
    case 1:
        return BuildRecords32;
    default:
        break;
    }
#endif
    return BuildRecords16;
}

void SubstituteCopy(char* dst, const char* src, size_t n) { SubstituteCopyAndFind<Lanes16, -1>(dst, src, n); }
