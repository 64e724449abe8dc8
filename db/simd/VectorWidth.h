#pragma once

// How wide the vectors are that the loader's decode and the search's scans work with:
// 0 sixteen bytes, 1 thirty-two (AVX2), 2 sixty-four (AVX-512 BW), as far as the processor
// allows and within the limit. Tests lower the limit to run every width on one machine.
int VectorWidth();
void LimitVectorWidth(int width);
// Whether the processor permutes bytes across a whole register of sixty-four (AVX-512
// VBMI), which the pair filter needs besides the widest vectors.
bool HasBytePermute();
