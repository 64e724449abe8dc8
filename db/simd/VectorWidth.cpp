#include "db/simd/VectorWidth.h"

#include <algorithm>

#if defined(PARVEL_WIDE_SCAN)
// The widest compare this processor has: 0 sixteen bytes, 1 thirty-two, 2 sixty-four.
int ProcessorScanWidth() {
    static const int width = __builtin_cpu_supports("avx512bw") ? 2 : __builtin_cpu_supports("avx2") ? 1 : 0;
    return width;
}
#endif

int g_scanWidthLimit = 2;

int ScanWidth() {
#if defined(PARVEL_WIDE_SCAN)
    return std::min(ProcessorScanWidth(), g_scanWidthLimit);
#else
    return 0;
#endif
}

bool HasWideScan() { return ScanWidth() >= 1; }

#if defined(PARVEL_WIDE_SCAN)
bool HasPairScan() {
    static const bool has = __builtin_cpu_supports("avx512vbmi");
    return has;
}
#endif
