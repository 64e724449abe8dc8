/*
 * Checks how a keyword string is cut into six term lists, and which bytes count as word
 * characters. In the string + starts an And term, % an Or term and - a Not term; a quotation mark
 * right after the operator makes it a phrase, in which operators are plain text. The parse tests
 * go through Parse, which fills a fresh TSearchTerms, and then compare the lists or their sizes.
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

std::vector<std::string> Items(const TTermList& l) { return l.Items(); }
using Strings = std::vector<std::string>;

TSearchTerms Parse(const std::string& keywords)
{
    TSearchTerms t;
    ParseKeywords(keywords.data(), keywords.size(), t);
    return t;
}

TEST(KeywordParse, OperatorsQuotesAndBlanks)
{
    struct Case {
        std::string keywords;
        Strings andWords, andPhrases, orWords, orPhrases, notWords, notPhrases;
    };
    // Text that follows no operator is dropped: in the sixth case "voor " goes, the quotation mark
    // ends the word "na", and "rest " is skipped up to the next operator. Blanks inside a word are
    // kept, as in "liefde ", an unclosed phrase runs to the end of the string, and empty terms are
    // left out.
    const Case cases[] = {
        {"+liefde%haat", {"liefde"}, {}, {"haat"}, {}, {}, {}},
        {"+liefde %haat", {"liefde "}, {}, {"haat"}, {}, {}, {}},
        {"+ a b -\"de man\"", {" a b "}, {}, {}, {}, {}, {"de man"}},
        {"+\"a+b-c%\"x+y", {"y"}, {"a+b-c%"}, {}, {}, {}, {}},
        {"%\"open einde", {}, {}, {}, {"open einde"}, {}, {}},
        {"voor +na\"rest -x", {"na"}, {}, {}, {}, {"x"}, {}},
        {"+\"\"+-%", {}, {}, {}, {}, {}, {}},
        {"-b-a-b", {}, {}, {}, {}, {"a", "b"}, {}},
    };
    for (const Case& c : cases) {
        const TSearchTerms t = Parse(c.keywords);
        SCOPED_TRACE(c.keywords);
        EXPECT_EQ(Items(t.AndWords), c.andWords);
        EXPECT_EQ(Items(t.AndPhrases), c.andPhrases);
        EXPECT_EQ(Items(t.OrWords), c.orWords);
        EXPECT_EQ(Items(t.OrPhrases), c.orPhrases);
        EXPECT_EQ(Items(t.NotWords), c.notWords);
        EXPECT_EQ(Items(t.NotPhrases), c.notPhrases);
    }
}

TEST(KeywordParse, ListsAreSortedAndKeepEachTermOnce)
{
    const TSearchTerms t = Parse("+zee+appel+zee+\xE9\xE9n+een+appel");
    // The order is that of the collation, not of the bytes: by byte value \xE9 would come after
    // the z of "zee".
    EXPECT_EQ(Items(t.AndWords), (Strings{"appel", "een", "\xE9\xE9n", "zee"}));
}

// Only A to Z are lowered before matching, so terms that differ in any other byte find
// different records and are different terms, whatever the collation says.
TEST(KeywordParse, TermsDifferingInAnAccentedCapitalBothStay)
{
    const TSearchTerms t = Parse("%\xC9t\xE9%\xE9t\xE9%\xE9t\xE9-\"\xC9\xC9n\"-\"\xE9\xE9n\"");
    // The third Or word repeats the second byte for byte and is dropped, which leaves two.
    EXPECT_EQ(Items(t.OrWords).size(), 2u);
    EXPECT_EQ(Items(t.NotPhrases).size(), 2u);
}

TEST(KeywordParse, TermsAreCutTo255Characters)
{
    const std::string longWord(300, 'w');
    const TSearchTerms t = Parse("+" + longWord + "-\"" + std::string(400, 'p') + "\"+kort");
    // "kort" sorts before the w's, so the cut word is at index 1. The characters beyond 255 are
    // thrown away and do not start a term of their own.
    ASSERT_EQ(t.AndWords.Items().size(), 2u);
    EXPECT_EQ(t.AndWords.Items()[1], std::string(255, 'w'));
    ASSERT_EQ(t.NotPhrases.Items().size(), 1u);
    EXPECT_EQ(t.NotPhrases.Items()[0].size(), 255u);
}

TEST(WordCharacters, DigitsAndTheLettersOfWindows1252)
{
    std::string letters;
    for (int c = 0; c < 256; ++c)
        if (IsWordChar(static_cast<unsigned char>(c))) letters += static_cast<char>(c);
    std::string expected = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                           "\x8A\x8C\x8E\x9A\x9C\x9E\x9F\xAA\xB5\xBA";
    for (int c = 192; c < 256; ++c)
        if (c != 215 && c != 247) expected += static_cast<char>(c);  // not the signs x and :
    // The letters were gathered in byte order from 0 to 255. Where char is signed, a plain sort
    // would put the bytes from 128 up first, so the comparison is made on unsigned values.
    std::sort(expected.begin(), expected.end(),
              [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    EXPECT_EQ(letters, expected);
}

// The longest keyword string the panel sends, thousands of terms, parses whole.
TEST(KeywordParse, LongestKeywordStringKeepsEveryDistinctTerm)
{
    std::string keywords;
    int terms = 0;
    // The 8 bytes leave room for an operator and its digits. The loop ends after n = 12772, with
    // 12773 terms in 65528 bytes, and the four bytes added below still fit within 65535.
    for (int n = 0; keywords.size() + 8 <= 65535; ++n, ++terms)
        keywords += (n % 3 == 0 ? "+" : n % 3 == 1 ? "%" : "-") + std::to_string(n);
    const TSearchTerms t = Parse(keywords + "+0+3");  // twice: counted once
    EXPECT_EQ(t.AndWords.Items().size() + t.OrWords.Items().size() + t.NotWords.Items().size(),
              static_cast<size_t>(terms));
    EXPECT_TRUE(std::is_sorted(t.OrWords.Items().begin(), t.OrWords.Items().end(),
                               [](const std::string& a, const std::string& b) { return CollateCompare(a, b) < 0; }));
}
}  // namespace
