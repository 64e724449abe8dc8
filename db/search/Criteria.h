#pragma once

#include <cstdint>
#include <string>

#include "db/search/SearchState.h"

bool MatchCriteria(const TSearchState& state, const TiDbRec& rec);

// The integer a text holds (blanks before it allowed), 0 when it holds none.
int32_t ReadIntegerOrZero(const std::string& text);
