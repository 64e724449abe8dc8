#pragma once

#include <string>
#include <string_view>

// The user's locale order for the core's Windows-1252 texts, case ignored: the text is
// widened from code page 1252 and compared by the system (LOCALE_USER_DEFAULT,
// NORM_IGNORECASE).

// Sort key of the system's order: keys compare byte by byte as the texts compare.
std::string SystemSortKey(std::string_view text);

// The system's comparison itself: below, equal to or above zero.
int SystemCompare(std::string_view a, std::string_view b);

// Makes the core sort by the system's order (db/Collate.h).
void UseSystemCollation();
