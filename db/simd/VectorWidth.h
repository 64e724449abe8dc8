#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PARVEL_WIDE_SCAN 1
#endif

// How many bytes the scans compare at once: 0 sixteen, 1 thirty-two, 2 sixty-four, as
// far as the processor allows. Tests lower the limit to run every width on one machine.
int ScanWidth();
bool HasWideScan();
#if defined(PARVEL_WIDE_SCAN)
bool HasPairScan();
#endif
extern int g_scanWidthLimit;
