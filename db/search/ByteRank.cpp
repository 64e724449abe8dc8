#include "db/search/ByteRank.h"

#include <cstring>

// How common a byte is in Dutch text, roughly: the scan looks for the least common byte
// of a term, which keeps the places where the whole term must be compared few.
int Commonness(unsigned char c)
{
    static const char kByFrequency[] = " enatirodslgvhkmubpwjzcf";
    if (const char* at = std::strchr(kByFrequency, c); at && c) return 100 - static_cast<int>(at - kByFrequency);
    if (c == ',' || c == '.') return 70;
    return 0;
}
