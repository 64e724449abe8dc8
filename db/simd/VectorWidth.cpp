/*
 * Gives the vector width to work with as the smaller of what the processor has, probed once, and
 * an adjustable limit.
 */
#include "db/simd/VectorWidth.h"

#include <algorithm>

namespace {

#if defined(__x86_64__) || defined(__i386__)
// The widest compare this processor has: 0 sixteen bytes, 1 thirty-two, 2 sixty-four.
int ProcessorWidth()
{
    static const int width = __builtin_cpu_supports("avx512bw") ? 2 : __builtin_cpu_supports("avx2") ? 1 : 0;
    return width;
}
#else
int ProcessorWidth() { return 0; }
#endif

int g_widthLimit = 2;

}  // namespace

// With an AVX-512 BW processor and a limit of 1 this gives min(2, 1) = 1.
int VectorWidth() { return std::min(ProcessorWidth(), g_widthLimit); }

void LimitVectorWidth(int width) { g_widthLimit = width; }

// The limit has no effect on this answer.
bool HasBytePermute()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = __builtin_cpu_supports("avx512vbmi");
    return has;
#else
    return false;
#endif
}
