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

// A store with a few quotations and a helper that runs a search as the panel does.
class SearchTest : public ::testing::Test {
protected:
    TempDir dir;
    TiDbRecFile store;

    void Load(const std::vector<Rec>& recs) { ASSERT_TRUE(LoadStore(store, dir, recs)); }

    std::vector<int32_t> Run(const TInfoFields& criteria, std::string keywords, IProgress* gauge = nullptr)
    {
        char* crit = nullptr;
        uint16_t critLen = 0;
        EXPECT_TRUE(JoinInfo(criteria, crit, critLen));
        TSearchRequest request{crit, critLen, keywords.empty() ? nullptr : keywords.data(),
                               static_cast<uint16_t>(keywords.size())};
        store.Search(request, gauge);
        lastKeywords = keywords;
        delete[] crit;
        std::vector<int32_t> ids;
        for (int32_t i = 1; i <= store.Chain->Count(); ++i)
            if (RecordAt(store, i)->Selected) ids.push_back(RecordAt(store, i)->Id);
        return ids;
    }
    std::vector<int32_t> Keywords(const std::string& k) { return Run(TInfoFields{}, k); }

    std::string lastKeywords;
};

using Ids = std::vector<int32_t>;

TEST_F(SearchTest, EmptyRequestSelectsNothingAndKeepsFiveBars)
{
    Load({{1, "a|||||", "tekst"}, {2, "b|||||", "meer"}});
    store.SelectAll();
    EXPECT_EQ(Run(TInfoFields{}, ""), Ids{});
    EXPECT_EQ(store.SelCount, 0);
    EXPECT_EQ(store.CurPos, 0);
    EXPECT_EQ(store.CurIndex, 0);
    ASSERT_NE(store.Criteria, nullptr);
    EXPECT_STREQ(store.Criteria, "|||||");
    EXPECT_EQ(store.CriteriaLen, 5);
    EXPECT_EQ(store.Keywords, nullptr);
    EXPECT_EQ(store.KeywordsLen, 0);
}

TEST_F(SearchTest, PlusAloneSelectsEveryRecordWithText)
{
    Load({{1, "a", "tekst"}, {2, "b", ""}, {3, "c", "x"}});
    EXPECT_EQ(Keywords("+"), (Ids{1, 3}));
    EXPECT_EQ(Keywords("x"), (Ids{1, 3}));  // shorter than 2: no terms either
}

TEST_F(SearchTest, WordsMatchWithoutRegardToAsciiCaseAndStoreKeepsLowercasedCopy)
{
    Load({{1, "", "Over LIEFDE gesproken"},
          {2, "", "liefdevol"},
          {3, "", "Liefde"},
          {4, "", "leed"},
          {5, "", "\xC9\xC9N liefde"},
          {6, "", "\xE9\xE9n"}});
    EXPECT_EQ(Keywords("+Liefde"), (Ids{1, 2, 3, 5}));
    EXPECT_EQ(lastKeywords, "+liefde");  // the caller's buffer is lowercased in place
    ASSERT_NE(store.Keywords, nullptr);
    EXPECT_STREQ(store.Keywords, "+liefde");
    EXPECT_EQ(store.KeywordsLen, 7);
    EXPECT_EQ(store.SelCount, 4);
    EXPECT_EQ(store.CurPos, 1);
    EXPECT_EQ(store.CurIndex, 1);
    // Accented capitals are no A to Z: they match only as written.
    EXPECT_EQ(Keywords("+\xE9\xE9n"), (Ids{6}));
    EXPECT_EQ(Keywords("+\xC9\xC9N"), (Ids{5}));
}

TEST_F(SearchTest, AndOrNotCombine)
{
    Load({{1, "", "de man en de vrouw"},
          {2, "", "de vrouw alleen"},
          {3, "", "deze man"},
          {4, "", "het kind"},
          {5, "", "mannen en vrouwen"}});
    struct Case {
        const char* keywords;
        Ids ids;
    };
    const Case cases[] = {
        {"+man+vrouw", {1, 5}},
        {"+\"man\"", {1, 3}},
        {"%kind%alleen", {2, 4}},
        {"%\"vrouw\"%kind", {1, 2, 4}},
        {"+man-\"de\"", {3, 5}},
        {"-\"de\"", {3, 4, 5}},  // "deze" holds de only inside a longer word
        {"-de", {4, 5}},
        {"+man%vrouw-deze", {1, 5}},
        {"+man+man+MAN", {1, 3, 5}},
        {"%\"zin/woord\"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Keywords(c.keywords), c.ids) << c.keywords;
}

// A text ends at its first NUL, as the quotation shows it: words behind it are not there.
TEST_F(SearchTest, TextEndsAtItsFirstNul)
{
    Load({{1, "", std::string("zichtbaar\0verborgen", 19)}, {2, "", "verborgen"}});
    EXPECT_EQ(Keywords("+verborgen"), (Ids{2}));
    EXPECT_EQ(Keywords("-verborgen"), (Ids{1}));
    EXPECT_EQ(Keywords("+\"zichtbaar\""), (Ids{1}));  // the NUL ends the word
}

TEST_F(SearchTest, FieldCriteria)
{
    Load({
        {1, "Goethe|1749/1832|Duits dichter, toneelschrijver|Faust|Insel|1808", "t"},
        {2, "Shakespeare|1564-1616|Engels dichter, toneelschrijver|Hamlet|Penguin|ca. 1950", "t"},
        {3, "Aristoteles|-384/-322|Grieks filosoof|Ethica|Boom|1950-1951", "t"},
        {4, "Iemand|1950|Nederlands dichter|Bundel|Querido|1950", "t"},
        {5, "Zonder||||||", "t"},
        {6, "Goethe|1749/1832|Duits dichter|Faust|Insel|1808", ""},
    });
    struct Case {
        TInfoFields criteria;
        Ids ids;
    };
    const auto Author = [](const char* a) {
        TInfoFields f;
        f.Author = a;
        return f;
    };
    const auto Life = [](const char* l) {
        TInfoFields f;
        f.AuthorLifetime = l;
        return f;
    };
    const auto Kind = [](const char* k) {
        TInfoFields f;
        f.AuthorKind = k;
        return f;
    };
    const auto Year = [](const char* y) {
        TInfoFields f;
        f.Year = y;
        return f;
    };
    TInfoFields sourceAndPublisher;
    sourceAndPublisher.Source = "Faust";
    sourceAndPublisher.Publisher = "Insel";
    const Case cases[] = {
        {Author("Goethe"), {1, 6}},  // without keywords the criteria alone decide, text or not
        {Author("goethe"), {}},
        {Author("Goeth"), {}},  // equal, not a part
        {Kind("dichter"), {1, 2, 4, 6}},
        {Kind("Dichter"), {}},
        {Year("1950"), {2, 4}},  // "ca. 1950" reduces to 1950, "1950-1951" does not
        {Year("1808"), {1, 6}},
        {Life("1800"), {1, 2, 6}},  // 1564-1616 reads as 0, so every year from 0 on
        {Life("1700"), {2}},
        {Life("1833"), {2}},
        {Life("1950"), {2, 4}},  // 1950 alone: every year from 1950 on
        {Life("2020"), {2, 4}},
        {Life("-350"), {3}},
        {Life("abc"), {2}},  // a non-numeric criterion counts as 0
        {sourceAndPublisher, {1, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.criteria, ""), c.ids) << c.criteria.Author << "|" << c.criteria.AuthorLifetime << "|"
                                              << c.criteria.AuthorKind << "|" << c.criteria.Year;
    }
    // With keywords, a record must also have text that satisfies them.
    EXPECT_EQ(Run(Author("Goethe"), "+t"), (Ids{1}));
}

TEST_F(SearchTest, CriteriaLongerThan255AreCutNotOverrun)
{
    const std::string longAuthor(300, 'a');
    Load({{1, std::string(255, 'a') + "|||||", "t"}, {2, longAuthor + "|||||", "t"}});
    TInfoFields f;
    f.Author = longAuthor;
    EXPECT_EQ(Run(f, ""), (Ids{1}));
    EXPECT_EQ(store.CriteriaLen, 305);  // the store keeps the request as given
}

TEST_F(SearchTest, GaugeCountsRecordsAndHidesAtTheEnd)
{
    Load({{1, "", "a"}, {2, "", "b"}, {3, "", "c"}, {4, "", "d"}});
    FakeProgress gauge;
    Run(TInfoFields{}, "+a", &gauge);
    EXPECT_EQ(gauge.values, (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_EQ(gauge.shows, 1);
    EXPECT_EQ(gauge.hides, 1);
    EXPECT_EQ(gauge.messageRounds, 0);  // a search lets no window messages through
}

TEST_F(SearchTest, FirstMatchBecomesCurrentAndSearchIgnoresOldSelection)
{
    Load({{1, "", "nee"}, {2, "", "ja"}, {3, "", "nee"}, {4, "", "ja"}});
    store.SelectAll();
    ASSERT_TRUE(store.Deselect(2));
    EXPECT_EQ(Keywords("+ja"), (Ids{2, 4}));
    EXPECT_EQ(store.CurPos, 1);
    EXPECT_EQ(store.CurIndex, 2);
    EXPECT_EQ(store.GetRecordAt(2).Id, 4);
}

TEST(SearchWithoutRecords, EmptyStoreKeepsTheRequestAndSelectsNothing)
{
    TiDbRecFile store;
    char criteria[] = "|||||";
    char keywords[] = "+A";
    TSearchRequest request{criteria, 5, keywords, 2};
    store.Search(request, nullptr);
    EXPECT_EQ(store.SelCount, 0);
    EXPECT_STREQ(store.Keywords, "+a");
    EXPECT_STREQ(store.Criteria, "|||||");
}

class SearchAtEachWidth : public AtEachWidth<SearchTest> {};
INSTANTIATE_AT_EACH_WIDTH(SearchAtEachWidth);

// The load notes where each text meets its first NUL, wherever that falls in the pieces
// its decode takes at once: words behind it are never found, words before it always.
TEST_P(SearchAtEachWidth, TextsEndAtTheirFirstNulWhereverItStands)
{
    std::vector<Rec> recs;
    Ids cut;
    for (size_t pad = 0; pad <= 140; ++pad) {
        std::string text = "zichtbaar" + std::string(pad, '.');
        text += '\0';
        text += " verborgen" + std::string(pad % 7, '.');
        if (pad % 5 == 0) text += '\0';  // only the first NUL counts
        recs.push_back({static_cast<int32_t>(pad + 1), "", text});
        cut.push_back(static_cast<int32_t>(pad + 1));
    }
    recs.push_back({500, "", "verborgen"});
    const int width = GetParam();
    Load(recs);
    SCOPED_TRACE("width " + std::to_string(width));
    EXPECT_EQ(Keywords("+verborgen"), (Ids{500}));
    EXPECT_EQ(Keywords("+zichtbaar"), cut);
}

TEST_F(SearchTest, RequestMadeOfTheStoresOwnStringsSearchesAgain)
{
    Load({{1, "A|||||", "Eerste"}, {2, "B|||||", "tweede"}});
    char criteria[] = "A|||||";
    char keywords[] = "+EERSTE";
    TSearchRequest first{criteria, 6, keywords, 7};
    store.Search(first, nullptr);
    ASSERT_EQ(store.SelCount, 1);
    // Searching with the store's own strings must not free them under the search's feet.
    TSearchRequest again{store.Criteria, store.CriteriaLen, store.Keywords, store.KeywordsLen};
    store.Search(again, nullptr);
    EXPECT_EQ(store.SelCount, 1);
    EXPECT_STREQ(store.Criteria, "A|||||");
    EXPECT_STREQ(store.Keywords, "+eerste");
    EXPECT_EQ(again.Keywords, store.Keywords);
}

// A reset or a search again may hand Search the store's own strings with other lengths:
// they are read and copied before the store lets them go (run under the sanitizers).
TEST_F(SearchTest, RequestOfTheStoresOwnStringsWithOtherLengths)
{
    Load({{1, "A|||||", "eerste tweede"}, {2, "B|||||", "tweede"}, {3, "AB|||||", "tweede"}});
    char criteria[] = "AB|||||";
    char keywords[] = "+TWEEDE+eerste";
    TSearchRequest first{criteria, 7, keywords, 14};
    store.Search(first, nullptr);
    ASSERT_EQ(store.SelCount, 0);
    // Criteria "A" (the store's buffer seen one character later) and keywords "+tweede".
    TSearchRequest shorter{store.Criteria + 1, static_cast<uint16_t>(store.CriteriaLen - 1), store.Keywords, 7};
    store.Search(shorter, nullptr);
    EXPECT_EQ(store.SelCount, 1);  // author B, text with tweede
    EXPECT_STREQ(store.Criteria, "B|||||");
    EXPECT_EQ(store.CriteriaLen, 6);
    EXPECT_STREQ(store.Keywords, "+tweede");
    EXPECT_EQ(store.KeywordsLen, 7);
    TSearchRequest keywordsOnly{nullptr, 0, store.Keywords, 2};
    store.Search(keywordsOnly, nullptr);
    EXPECT_EQ(store.Criteria, nullptr);
    EXPECT_STREQ(store.Keywords, "+t");
    EXPECT_EQ(store.SelCount, 3);
}

// Hand-made cases for the places where a find must be mapped back with care.
TEST_F(SearchTest, FindsAtTheEdgesOfTextsCountOnlyWithinOneText)
{
    Load({{1, "liefde|||||", "Over de"},
          {2, "Mens|||||", "mens en liefde"},
          {3, "", "\"Liefde\""},
          {4, "", "ananas"},
          {5, "x|||||", ""},
          {6, "", "d\xE9 man"},
          {7, "", "lief"},
          {8, "", "de"},
          {9, "", "\xC9t\xE9 voorbij"},
          {10, "", "het \xE9t\xE9"}});
    struct Case {
        const char* keywords;
        Ids ids;
    };
    const Case cases[] = {
        {"+liefde", {2, 3}},  // not in Info, nor across the end of a text
        {"+\"liefde\"", {2, 3}},  // beside quotation marks and at the text's end
        {"+dementie", {}},  // "de" and the next record's "mens" are two texts
        {"+\"de\"", {1, 8}},  // at the end of a text, and as the whole text
        {"+anana%nas", {4}},  // overlapping occurrences
        {"+\"ana\"", {}},
        {"%\"de\"%lief", {1, 2, 3, 7, 8}},
        {"+\"d\xE9 man\"", {6}},
        {"+\"D\xC9 MAN\"", {}},  // accented capitals are no A to Z
        {"-liefde", {1, 4, 6, 7, 8, 9, 10}},  // a record without text never matches keywords
        {"+de-\"de\"", {2, 3}},
        {"%\xC9t\xE9%\xE9t\xE9", {9, 10}},  // each term alone finds one of them
        {"%\"\xC9t\xE9\"%\"\xE9t\xE9\"", {9, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(Keywords(c.keywords), c.ids) << c.keywords;
}

}  // namespace
