/*
 * Checks that TTermFinder::Find gives the offset of the first occurrence at or after a start, or
 * npos when there is none. Finders made with true also match capitals in the text, those made with
 * false compare it as it stands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "tests/support/native/DbTestSupport.h"
#include "tests/support/native/ReferenceSearch.h"
#include "db/Collate.h"
#include "db/search/Criteria.h"
#include "db/search/KeywordTests.h"
#include "db/search/Keywords.h"
#include "db/search/TermFinder.h"
#include "db/search/TermSet.h"
#include "db/simd/VectorWidth.h"

using namespace dbtest;

namespace {

class TermFinder : public AtEachWidth<> {};
INSTANTIATE_AT_EACH_WIDTH(TermFinder);

// The finder scans sixteen places at a time or more: terms at every offset of texts around
// that size, with capitals in the text, must be found exactly where a plain search finds them.
TEST_P(TermFinder, FindsEveryOccurrenceAtAnyOffset)
{
    const std::string terms[] = {"x", "fd", "liefde", "de man", "\xE9\xE9n", std::string(20, 'q')};
    const int width = GetParam();
    for (const std::string& term : terms) {
        const TTermFinder folded(term, true);
        const TTermFinder exact(term, false);
        // Lengths shorter than the term skip the inner loop and only get the check for no match at
        // the end.
        for (size_t length = 0; length <= 40; ++length) {
            for (size_t at = 0; at + term.size() <= length; ++at) {
                std::string text(length, '.');
                text.replace(at, term.size(), term);
                std::string shouted = text;
                // Only a to z are raised, so "\xE9\xE9n" becomes "\xE9\xE9N" and the folding
                // finder must still find it.
                for (char& c : shouted)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
                SCOPED_TRACE(term + " at " + std::to_string(at) + " in " + std::to_string(length) + ", width " +
                             std::to_string(width));
                EXPECT_EQ(folded.Find(shouted.data(), shouted.size(), 0), at);
                EXPECT_EQ(exact.Find(text.data(), text.size(), 0), at);
                // For "x" as the last byte of the text, this start equals the text's length, which
                // must give npos too.
                EXPECT_EQ(exact.Find(text.data(), text.size(), at + 1), TTermFinder::npos);
                const bool hasCapitals = shouted != text;
                // Each of the terms has a letter from a to z, so the raised text always differs
                // and the exact finder must miss it.
                EXPECT_EQ(exact.Find(shouted.data(), shouted.size(), 0) == TTermFinder::npos, hasCapitals);
            }
            const std::string empty(length, term[0] == '.' ? ',' : '.');
            EXPECT_EQ(folded.Find(empty.data(), empty.size(), 0), TTermFinder::npos);
        }
    }
}

}  // namespace
