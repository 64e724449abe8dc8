#pragma once

#include <string>
#include <string_view>

// The alphabetical order of Windows-1252 texts, without regard to case, as the term
// lists of a search and the lookup lists use it. An order is given by a sort-key
// function: two texts compare as their keys compare byte by byte, and texts with equal
// keys count as the same. The default is a portable word sort (accents as secondary
// differences, hyphens and apostrophes nearly ignored, case ignored); the Windows
// program replaces it by the user's locale order.
using TSortKeyFunc = std::string (*)(std::string_view text);

std::string PortableSortKey(std::string_view text);

// nullptr restores the portable order.
void SetCollation(TSortKeyFunc sortKey);

std::string CollationKey(std::string_view text);
int CollateCompare(std::string_view a, std::string_view b);
