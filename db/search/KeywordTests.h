#pragma once

#include "db/search/SearchState.h"

bool MatchKeywords(const TSearchState& state, const TiDbRec& rec);
// Whether the phrase stands in the text as whole words, comparing bytes exactly.
bool MatchWholeWord(const char* text, const char* phrase);
