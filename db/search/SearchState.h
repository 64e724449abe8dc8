#pragma once

#include <cstdint>
#include <vector>

#include "db/iDbRecs.h"
#include "db/search/Keywords.h"
#include "db/search/TermFinder.h"

// The working state of one search: the six criteria and the compiled terms.
struct TSearchState {
    TInfoFields Criteria;
    bool AnyCriterion = false;
    uint16_t KeywordsLen = 0;  // the request's keyword length
    TSearchTerms Terms;
    std::vector<TTermFinder> AndWords, AndPhrases, OrWords, OrPhrases, NotWords, NotPhrases;

    // Takes the criteria apart and parses the (already lowercased) keyword string.
    void Prepare(const char* criteria, uint16_t criteriaLen, const char* keywords, uint16_t keywordsLen);
};
