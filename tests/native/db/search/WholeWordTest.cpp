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

TEST(WholeWord, PhraseMustStandBetweenNonWordCharacters)
{
    struct Case {
        const char* text;
        const char* phrase;
        bool match;
    };
    const Case cases[] = {
        {"de man", "de", true},
        {"zei de", "de", true},
        {"deze", "de", false},
        {"ode", "de", false},
        {"(de)", "de", true},
        {"de\xE9", "de", false},  // accented letters belong to words
        {"caf\xE9", "caf", false},
        {"\xE9"
         "de",
         "de", false},
        {"de\x96", "de", true},  // a dash separates words
        {"modem en de", "de", true},  // a later whole occurrence counts
        {"ademde", "de", false},
        {"de man en", "de man", true},
        {"oude mannen, de ma", "de man", false},  // whole only inside words, cut copy at the end
        {"", "de", false},
        {"de", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchWholeWord(c.text, c.phrase), c.match) << c.text << " / " << c.phrase;
    EXPECT_FALSE(MatchWholeWord(nullptr, "de"));
    EXPECT_FALSE(MatchWholeWord("de", nullptr));
}

// A phrase between the Dutch quotes, dashes and dots of Windows-1252 stands as whole words;
// an accented letter next to it makes it part of a longer word.
TEST(WholeWord, QuotesAndDashesSeparateAccentedLettersJoin)
{
    struct Case {
        const char* text;
        const char* phrase;
        bool match;
    };
    const Case cases[] = {
        {"\x84Ik ben\x94", "ben", true},  // low-9 and right double quote
        {"\x84Ik ben\x94", "ik", false},  // Ik: case matters outside the search's folding
        {"\x84Ik ben\x94", "Ik", true},
        {"\x93"
         "ben\x94",
         "ben", true},  // left and right double quote
        {"\x91"
         "ben\x92",
         "ben", true},  // single quotes
        {"ja\x96"
         "ben\x97"
         "nee",
         "ben", true},  // en and em dash
        {"ben\x85", "ben", true},  // ellipsis
        {"\x8B"
         "ben\x9B",
         "ben", true},  // single angle quotes
        {"\xAB"
         "ben\xBB",
         "ben", true},  // guillemets
        {"caf\xE9", "caf", false},  // e acute
        {"\xE9\xE9"
         "n keer",
         "\xE9\xE9"
         "n",
         true},
        {"geen\xEB", "geen", false},  // e diaeresis
        {"\xD6sterreich", "sterreich", false},  // O diaeresis before
        {"\x8Akoda", "koda", false},  // S caron
        {"na\xFF", "na", false},  // y diaeresis
        {"30\xB0", "30", true},  // degree sign
        {"5\xD7"
         "5",
         "5", true},  // multiplication sign
        {"1\xBA", "1", false},  // ordinal indicator is a letter
    };
    for (const Case& c : cases) EXPECT_EQ(MatchWholeWord(c.text, c.phrase), c.match) << c.text << " / " << c.phrase;
}

}  // namespace
