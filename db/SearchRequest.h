#pragma once
// The search request as the search panel makes it (and the database tool, which searches
// the way the panel does): the keyword text normalised, the six criteria joined by bars.
#include <cstddef>
#include <string>

#include "db/iDbRecs.h"

// The keyword string's length is 16 bits wide: longer texts are cut to this length.
constexpr size_t kMaxKeywordsLength = 65535;

// Blanks at the start dropped one at a time; then a "+" put before a text that does not
// begin with "+", "-" or "%". A text of blanks only becomes empty.
std::string NormaliseKeywords(std::string text);

// The keyword text as the panel searches with it and shows it: normalised, then cut to
// kMaxKeywordsLength characters.
std::string PanelKeywords(std::string text);

// Fills a request with new[] buffers: the criteria are JoinInfo of the six fields exactly
// as they stand (no trimming), the keywords a copy of the text cut to kMaxKeywordsLength
// (nullptr when empty). A criteria string that cannot be made leaves CriteriaLen 0, a
// keyword buffer that cannot be allocated KeywordsLen 0: the search then runs without
// them. False when either failed. FreeSearchRequest frees both buffers.
bool MakeSearchRequest(const TInfoFields& criteria, const std::string& keywords, TSearchRequest& request);
void FreeSearchRequest(TSearchRequest& request);
