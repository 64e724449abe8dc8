#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "DbTestSupport.h"
#include "ReferenceSearch.h"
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

TSearchTerms Parse(const std::string& keywords) {
    TSearchTerms t;
    ParseKeywords(keywords.data(), keywords.size(), t);
    return t;
}

TEST(KeywordParse, OperatorsQuotesAndBlanks) {
    struct Case {
        std::string keywords;
        Strings andWords, andPhrases, orWords, orPhrases, notWords, notPhrases;
    };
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

TEST(KeywordParse, ListsAreSortedAndKeepEachTermOnce) {
    const TSearchTerms t = Parse("+zee+appel+zee+\xE9\xE9n+een+appel");
    EXPECT_EQ(Items(t.AndWords), (Strings{"appel", "een", "\xE9\xE9n", "zee"}));
}

// Only A to Z are lowered before matching, so terms that differ in any other byte find
// different records and are different terms, whatever the collation says.
TEST(KeywordParse, TermsDifferingInAnAccentedCapitalBothStay) {
    const TSearchTerms t = Parse("%\xC9t\xE9%\xE9t\xE9%\xE9t\xE9-\"\xC9\xC9n\"-\"\xE9\xE9n\"");
    EXPECT_EQ(Items(t.OrWords).size(), 2u);
    EXPECT_EQ(Items(t.NotPhrases).size(), 2u);
}

TEST(KeywordParse, TermsAreCutTo255Characters) {
    const std::string longWord(300, 'w');
    const TSearchTerms t = Parse("+" + longWord + "-\"" + std::string(400, 'p') + "\"+kort");
    ASSERT_EQ(t.AndWords.Items().size(), 2u);
    EXPECT_EQ(t.AndWords.Items()[1], std::string(255, 'w'));
    ASSERT_EQ(t.NotPhrases.Items().size(), 1u);
    EXPECT_EQ(t.NotPhrases.Items()[0].size(), 255u);
}

TEST(WholeWord, PhraseMustStandBetweenNonWordCharacters) {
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
        {"de\xE9", "de", false},        // accented letters belong to words
        {"caf\xE9", "caf", false},
        {"\xE9" "de", "de", false},
        {"de\x96", "de", true},         // a dash separates words
        {"modem en de", "de", true},     // a later whole occurrence counts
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

TEST(WordCharacters, DigitsAndTheLettersOfWindows1252) {
    std::string letters;
    for (int c = 0; c < 256; ++c)
        if (IsWordChar(static_cast<unsigned char>(c))) letters += static_cast<char>(c);
    std::string expected = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                           "\x8A\x8C\x8E\x9A\x9C\x9E\x9F\xAA\xB5\xBA";
    for (int c = 192; c < 256; ++c)
        if (c != 215 && c != 247) expected += static_cast<char>(c);  // not the signs x and :
    std::sort(expected.begin(), expected.end(),
              [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    EXPECT_EQ(letters, expected);
}

// A phrase between the Dutch quotes, dashes and dots of Windows-1252 stands as whole words;
// an accented letter next to it makes it part of a longer word.
TEST(WholeWord, QuotesAndDashesSeparateAccentedLettersJoin) {
    struct Case {
        const char* text;
        const char* phrase;
        bool match;
    };
    const Case cases[] = {
        {"\x84Ik ben\x94", "ben", true},              // low-9 and right double quote
        {"\x84Ik ben\x94", "ik", false},              // Ik: case matters outside the search's folding
        {"\x84Ik ben\x94", "Ik", true},
        {"\x93" "ben\x94", "ben", true},                 // left and right double quote
        {"\x91" "ben\x92", "ben", true},                 // single quotes
        {"ja\x96" "ben\x97" "nee", "ben", true},            // en and em dash
        {"ben\x85", "ben", true},                      // ellipsis
        {"\x8B" "ben\x9B", "ben", true},              // single angle quotes
        {"\xAB" "ben\xBB", "ben", true},                 // guillemets
        {"caf\xE9", "caf", false},                     // e acute
        {"\xE9\xE9" "n keer", "\xE9\xE9" "n", true},
        {"geen\xEB", "geen", false},                   // e diaeresis
        {"\xD6sterreich", "sterreich", false},         // O diaeresis before
        {"\x8Akoda", "koda", false},                   // S caron
        {"na\xFF", "na", false},                       // y diaeresis
        {"30\xB0", "30", true},                        // degree sign
        {"5\xD7" "5", "5", true},                      // multiplication sign
        {"1\xBA", "1", false},                         // ordinal indicator is a letter
    };
    for (const Case& c : cases) EXPECT_EQ(MatchWholeWord(c.text, c.phrase), c.match) << c.text << " / " << c.phrase;
}

TEST(Integers, ReadLikeTheFieldsAreWritten) {
    const std::pair<const char*, int32_t> cases[] = {
        {"1800", 1800}, {"-350", -350}, {" 12", 12}, {"+7", 7}, {"", 0}, {"-", 0},
        {"12a", 0},     {"1564-1616", 0}, {"abc", 0}, {"2147483647", 2147483647},
        {"2147483648", 0}, {"-2147483648", INT32_MIN}, {"99999999999999999999", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ReadIntegerOrZero(text), value) << text;
}

// A store with a few quotations and a helper that runs a search as the panel does.
class SearchTest : public ::testing::Test {
protected:
    TempDir dir;
    TiDbRecFile store;

    void Load(const std::vector<Rec>& recs) { ASSERT_TRUE(LoadStore(store, dir, recs)); }

    std::vector<int32_t> Run(const TInfoFields& criteria, std::string keywords, IProgress* gauge = nullptr) {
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

TEST_F(SearchTest, EmptyRequestSelectsNothingAndKeepsFiveBars) {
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

TEST_F(SearchTest, PlusAloneSelectsEveryRecordWithText) {
    Load({{1, "a", "tekst"}, {2, "b", ""}, {3, "c", "x"}});
    EXPECT_EQ(Keywords("+"), (Ids{1, 3}));
    EXPECT_EQ(Keywords("x"), (Ids{1, 3}));  // shorter than 2: no terms either
}

TEST_F(SearchTest, WordsMatchWithoutRegardToAsciiCaseAndStoreKeepsLowercasedCopy) {
    Load({{1, "", "Over LIEFDE gesproken"}, {2, "", "liefdevol"}, {3, "", "Liefde"}, {4, "", "leed"},
          {5, "", "\xC9\xC9N liefde"}, {6, "", "\xE9\xE9n"}});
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

TEST_F(SearchTest, AndOrNotCombine) {
    Load({{1, "", "de man en de vrouw"}, {2, "", "de vrouw alleen"}, {3, "", "deze man"},
          {4, "", "het kind"}, {5, "", "mannen en vrouwen"}});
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
TEST_F(SearchTest, TextEndsAtItsFirstNul) {
    Load({{1, "", std::string("zichtbaar\0verborgen", 19)}, {2, "", "verborgen"}});
    EXPECT_EQ(Keywords("+verborgen"), (Ids{2}));
    EXPECT_EQ(Keywords("-verborgen"), (Ids{1}));
    EXPECT_EQ(Keywords("+\"zichtbaar\""), (Ids{1}));  // the NUL ends the word
}

TEST_F(SearchTest, FieldCriteria) {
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
    const auto Author = [](const char* a) { TInfoFields f; f.Author = a; return f; };
    const auto Life = [](const char* l) { TInfoFields f; f.AuthorLifetime = l; return f; };
    const auto Kind = [](const char* k) { TInfoFields f; f.AuthorKind = k; return f; };
    const auto Year = [](const char* y) { TInfoFields f; f.Year = y; return f; };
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

TEST_F(SearchTest, CriteriaLongerThan255AreCutNotOverrun) {
    const std::string longAuthor(300, 'a');
    Load({{1, std::string(255, 'a') + "|||||", "t"}, {2, longAuthor + "|||||", "t"}});
    TInfoFields f;
    f.Author = longAuthor;
    EXPECT_EQ(Run(f, ""), (Ids{1}));
    EXPECT_EQ(store.CriteriaLen, 305);  // the store keeps the request as given
}

TEST_F(SearchTest, GaugeCountsRecordsAndHidesAtTheEnd) {
    Load({{1, "", "a"}, {2, "", "b"}, {3, "", "c"}, {4, "", "d"}});
    FakeProgress gauge;
    Run(TInfoFields{}, "+a", &gauge);
    EXPECT_EQ(gauge.values, (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_EQ(gauge.shows, 1);
    EXPECT_EQ(gauge.hides, 1);
    EXPECT_EQ(gauge.messageRounds, 0);  // a search lets no window messages through
}

TEST_F(SearchTest, FirstMatchBecomesCurrentAndSearchIgnoresOldSelection) {
    Load({{1, "", "nee"}, {2, "", "ja"}, {3, "", "nee"}, {4, "", "ja"}});
    store.SelectAll();
    ASSERT_TRUE(store.Deselect(2));
    EXPECT_EQ(Keywords("+ja"), (Ids{2, 4}));
    EXPECT_EQ(store.CurPos, 1);
    EXPECT_EQ(store.CurIndex, 2);
    EXPECT_EQ(store.GetRecordAt(2).Id, 4);
}

TEST(SearchWithoutRecords, EmptyStoreKeepsTheRequestAndSelectsNothing) {
    TiDbRecFile store;
    char criteria[] = "|||||";
    char keywords[] = "+A";
    TSearchRequest request{criteria, 5, keywords, 2};
    store.Search(request, nullptr);
    EXPECT_EQ(store.SelCount, 0);
    EXPECT_STREQ(store.Keywords, "+a");
    EXPECT_STREQ(store.Criteria, "|||||");
}

// The load notes where each text meets its first NUL, wherever that falls in the pieces
// its decode takes at once: words behind it are never found, words before it always.
TEST_F(SearchTest, TextsEndAtTheirFirstNulWhereverItStands) {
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
    ScanWidths restore;
    for (const int width : ScanWidths::All()) {
        LimitVectorWidth(width);
        Load(recs);
        SCOPED_TRACE("width " + std::to_string(width));
        EXPECT_EQ(Keywords("+verborgen"), (Ids{500}));
        EXPECT_EQ(Keywords("+zichtbaar"), cut);
    }
}

// The finder scans sixteen places at a time or more: terms at every offset of texts around
// that size, with capitals in the text, must be found exactly where a plain search finds them.
TEST(TermFinder, FindsEveryOccurrenceAtAnyOffset) {
    const std::string terms[] = {"x", "fd", "liefde", "de man", "\xE9\xE9n", std::string(20, 'q')};
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (const std::string& term : terms) {
        LimitVectorWidth(width);
        const TTermFinder folded(term, true);
        const TTermFinder exact(term, false);
        for (size_t length = 0; length <= 40; ++length) {
            for (size_t at = 0; at + term.size() <= length; ++at) {
                std::string text(length, '.');
                text.replace(at, term.size(), term);
                std::string shouted = text;
                for (char& c : shouted)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
                SCOPED_TRACE(term + " at " + std::to_string(at) + " in " + std::to_string(length) + ", width " +
                             std::to_string(width));
                EXPECT_EQ(folded.Find(shouted.data(), shouted.size(), 0), at);
                EXPECT_EQ(exact.Find(text.data(), text.size(), 0), at);
                EXPECT_EQ(exact.Find(text.data(), text.size(), at + 1), TTermFinder::npos);
                const bool hasCapitals = shouted != text;
                EXPECT_EQ(exact.Find(shouted.data(), shouted.size(), 0) == TTermFinder::npos, hasCapitals);
            }
            const std::string empty(length, term[0] == '.' ? ',' : '.');
            EXPECT_EQ(folded.Find(empty.data(), empty.size(), 0), TTermFinder::npos);
        }
    }
}

// A set of terms found in one pass must report every place where each term stands, and
// nothing else: checked against a plain compare at every place, for sets of one term to
// hundreds (up to eight anchors compared whole, on either side of the four where the pair
// filter takes over; more whose anchors share bytes and whose filters pass most places),
// terms of one byte to many, texts with capitals, and scans that start inside the text.
TEST(TermSet, ReportsEveryPlaceOfEveryTerm) {
    std::mt19937 rng(7);
    const auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const char* pieces[] = {"de", "De", "e", " ", "man", "MENS", "liefde", "\xE9", "\xC9", ".", "zz", "ij", "a",
                            "aa", "ana", "\"", "q", "x y"};
    const auto piece = [&] { return std::string(pieces[pick(std::size(pieces))]); };
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (const size_t count : {1, 2, 3, 4, 5, 8, 40, 300}) {
        LimitVectorWidth(width);
        for (int round = 0; round < 6; ++round) {
            std::string text;
            for (size_t n = pick(160); n > 0; --n) text += piece();
            std::vector<TTermFinder> finders;
            for (size_t j = 0; j < count; ++j) {
                std::string term;
                for (size_t n = 1 + pick(3); n > 0; --n) term += piece();
                if (round % 2 == 0 && term.size() > 1) term.resize(1 + pick(term.size()));
                std::transform(term.begin(), term.end(), term.begin(),
                               [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
                finders.emplace_back(term, true);
            }
            std::vector<const TTermFinder*> terms;
            for (const TTermFinder& f : finders) terms.push_back(&f);
            const TTermSet set(terms, text.data(), text.size());
            const size_t from = round < 3 ? 0 : pick(text.size() + 1);
            std::set<std::pair<size_t, size_t>> expected, reported;
            for (size_t j = 0; j < count; ++j)
                for (size_t at = finders[j].Find(text.data(), text.size(), from); at != TTermFinder::npos;
                     at = finders[j].Find(text.data(), text.size(), at + 1))
                    expected.emplace(at, j);
            size_t lastAnchor = 0;
            struct TSeen {
                std::set<std::pair<size_t, size_t>>* reported;
                size_t* lastAnchor;
                bool inOrder = true;
            } seen{&reported, &lastAnchor};
            set.Scan(text.data(), text.size(), from,
                     [](void* context, size_t start, size_t term, size_t anchor) -> size_t {
                         auto& s = *static_cast<TSeen*>(context);
                         s.inOrder = s.inOrder && anchor >= *s.lastAnchor;
                         *s.lastAnchor = anchor;
                         s.reported->emplace(start, term);
                         return anchor;
                     },
                     &seen);
            SCOPED_TRACE("width " + std::to_string(width) + ", " + std::to_string(count) + " terms, text '" + text +
                         "' from " + std::to_string(from));
            EXPECT_TRUE(seen.inOrder);
            EXPECT_EQ(reported, expected);
        }
    }
}

using TPlaces = std::set<std::pair<size_t, size_t>>;  // where each term starts, with its index

// Every place where each of the terms stands, by a plain search for each.
TPlaces PlacesOfEach(const std::vector<TTermFinder>& finders, const std::string& text) {
    TPlaces places;
    for (size_t j = 0; j < finders.size(); ++j)
        for (size_t at = finders[j].Find(text.data(), text.size(), 0); at != TTermFinder::npos;
             at = finders[j].Find(text.data(), text.size(), at + 1))
            places.emplace(at, j);
    return places;
}

// Every place that the set reports, going on at each anchor with the other terms.
TPlaces PlacesReported(const TTermSet& set, const std::string& text) {
    TPlaces places;
    set.Scan(text.data(), text.size(), 0,
             [](void* context, size_t start, size_t term, size_t anchor) -> size_t {
                 static_cast<TPlaces*>(context)->emplace(start, term);
                 return anchor;
             },
             &places);
    return places;
}

// Every place that the set reports from `from` on, as often as it reports it, and whether
// the reports came in the order of the anchors.
struct TReports {
    std::vector<std::pair<size_t, size_t>> places;
    size_t lastAnchor = 0;
    bool inOrder = true;
};

TReports Reports(const TTermSet& set, const char* text, size_t n, size_t from) {
    TReports reports;
    set.Scan(text, n, from,
             [](void* context, size_t start, size_t j, size_t anchor) -> size_t {
                 auto& r = *static_cast<TReports*>(context);
                 r.inOrder = r.inOrder && anchor >= r.lastAnchor;
                 r.lastAnchor = anchor;
                 r.places.emplace_back(start, j);
                 return anchor;
             },
             &reports);
    return reports;
}

// A few anchors of four bytes are compared by three of them, the place left out being
// the one whose near misses the sample holds least often. Texts full of near misses at
// three of the four places make each place the one left out in turn; a near miss at
// that place passes the filter, and only the term itself may be reported.
TEST(TermSet, AnchorsComparedByThreeOfTheirBytesReportOnlyTheTerms) {
    struct Case {
        std::vector<std::string> terms;
    };
    const Case cases[] = {{{"qzxj"}}, {{"qzxj", "wvkq"}}, {{"qzxj", "wvkq", "jxzq", "kqwv"}}, {{"qzxjab", "wvkq"}}};
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (const Case& c : cases)
    for (size_t left = 0; left < 4; ++left) {
        LimitVectorWidth(width);
        std::vector<TTermFinder> finders;
        for (const std::string& t : c.terms) finders.emplace_back(t, true);
        // Near misses at every place but `left` many times, at `left` twice; between them
        // the terms themselves, in capitals too.
        std::string text;
        for (int round = 0; round < 24; ++round)
            for (const std::string& t : c.terms) {
                for (size_t miss = 0; miss < 4; ++miss) {
                    if (miss == left && round >= 2) continue;
                    std::string near = t.substr(0, 4);
                    near[miss] = '#';
                    text += near + " ";
                }
                if (round % 6 == 0)
                    text += (round % 12 == 0 ? t : std::string(1, static_cast<char>(t[0] - 32)) + t.substr(1)) + ".";
            }
        std::vector<const TTermFinder*> terms;
        for (const TTermFinder& f : finders) terms.push_back(&f);
        const TTermSet set(terms, text.data(), text.size());
        const TPlaces expected = PlacesOfEach(finders, text);
        SCOPED_TRACE("width " + std::to_string(width) + ", place left out " + std::to_string(left) + ", " +
                     std::to_string(c.terms.size()) + " terms");
        EXPECT_EQ(set.AnchorWidth(), 4u);
        EXPECT_EQ(expected.size(), 4u * c.terms.size());
        EXPECT_EQ(PlacesReported(set, text), expected);
    }
}

// Many terms are told apart after the filter by the run of up to eight bytes from their
// anchor on, as far as the shortest term reaches (and by all eight for the terms that
// reach that far): the run is read whole where eight bytes are left and byte by byte near
// the text's end, where every term must still be found, also as the text's last bytes,
// and in capitals; texts of every length around the filter's blocks put the end at every
// place of the last one. The pair filter looks at the pairs of up to five bytes from the
// anchor on, and parts many terms into groups with tables of their own: terms that share
// their anchors and pairs with others (phrases of common words, words that differ in one
// letter) must each be found by the group that they went to.
TEST(TermSet, ManyTermsAreFoundUpToTheTextsEnd) {
    const std::vector<std::string> weather = {"wolken", "zee\xEBn", "regen", "storm", "ijzel", "hagel", "dooi",
                                              "mist", "wind", "sneeuwval", "onweersbui", "ochtendnevel", "regenboog",
                                              "zonneschijn", "windstilte", "hagelsteen", "mistbanken", "stormvloed",
                                              "donderslag"};
    const std::vector<std::string> phrases = {
        "zij de", "mij de", "wij de", "in zijn", "on zijn", "zijn meer", "zijn mee", "niet welke", "met de",
        "met den", "de mens", "de mensen", "den mens", "kind", "kinder", "kinderen", "hand in hand", "handel",
        "liefde", "lief de", "liefdes", "diefstal", "stal", "stalen", "beestachtig", "beest", "geest", "geestdrift",
        "gemakkelijk", "makkelijk", "moeilijk", "moeilyk", "zoo moeilyk", "\xE9\xE9n man", "\xE9\xE9nmaal", "caf\xE9 de",
        "aan de", "aan den", "van de", "van den", "op de", "op den", "ik ben", "ik bem", "wie is", "wij is"};
    struct Case {
        const std::vector<std::string>* terms;
        size_t shortest;
    };
    const Case cases[] = {{&weather, 4}, {&weather, 5}, {&weather, 6}, {&weather, 8},
                          {&phrases, 4}, {&phrases, 5}, {&phrases, 6}, {&phrases, 8}};
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (const Case& c : cases) {
        LimitVectorWidth(width);
        std::string sample;
        for (const std::string& t : *c.terms) sample += "het " + t + " en de " + t.substr(1) + ", ";
        std::vector<TTermFinder> finders;
        for (const std::string& t : *c.terms)
            if (t.size() >= c.shortest) finders.emplace_back(t, true);
        ASSERT_GT(finders.size(), 8u);  // more than the registers compare
        std::vector<const TTermFinder*> set;
        for (const TTermFinder& f : finders) set.push_back(&f);
        const TTermSet scan(set, sample.data(), sample.size());
        for (const TTermFinder& f : finders)
            for (const char* tail : {"", ".", "..", "..."})
                for (size_t filler = 64; filler < 128; ++filler) {
                    std::string term = f.Term();
                    if (filler % 2 && term[0] >= 'a' && term[0] <= 'z') term[0] = static_cast<char>(term[0] - 32);
                    const std::string text = std::string(filler, '-') + term + tail;
                    const TPlaces expected = PlacesOfEach(finders, text);
                    ASSERT_FALSE(expected.empty());
                    ASSERT_EQ(PlacesReported(scan, text), expected) << "width " << width << ", text '" << text << "'";
                }
    }
}

// The filter of many terms reads long texts a cache line at a time, after the places up to
// the first line's start: a term must be found wherever it stands from where the scan
// starts, in the first piece, across its end, in every place of the lines behind it and
// across their ends, whatever the start's place in its line, and up to the text's end,
// beyond which nothing may be read.
TEST(TermSet, ManyTermsAreFoundWhereverTheScanStartsInALongText) {
    const std::vector<std::string> words = {"wolken", "regenboog", "zonneschijn", "windstilte", "hagelsteen",
                                            "mistbanken", "stormvloed", "donderslag", "ochtendnevel", "onweersbui",
                                            "sneeuwval", "zee\xEBnwind", "de mensen", "van den", "aan de"};
    struct Case {
        std::vector<std::string> found;  // the terms put into the texts, in turns
    };
    const Case cases[] = {{{"wolken", "van den"}}, {{"ochtendnevel", "zee\xEBnwind", "de mensen"}}};
    alignas(64) static char buffer[448];
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (const Case& c : cases) {
        LimitVectorWidth(width);
        std::vector<TTermFinder> finders;
        for (const std::string& t : words) finders.emplace_back(t, true);
        std::vector<const TTermFinder*> set;
        for (const TTermFinder& f : finders) set.push_back(&f);
        const std::string sample = std::string(2000, '-') + "wolken";
        const TTermSet scan(set, sample.data(), sample.size());
        for (const std::string& term : c.found) {
            const TPlaces inTerm = PlacesOfEach(finders, term);
            ASSERT_FALSE(inTerm.empty());
            std::vector<size_t> places;  // from `from` on, and up to the text's end
            for (size_t from = 0; from < 64; ++from) {
                places.clear();
                for (size_t at = from; at < from + 160; ++at) places.push_back(at);
                for (size_t at = sizeof buffer - 96; at + term.size() <= sizeof buffer; ++at) places.push_back(at);
                for (const size_t at : places) {
                    std::memset(buffer, '-', sizeof buffer);
                    std::memcpy(buffer + at, term.data(), term.size());
                    if (at % 2) buffer[at] = static_cast<char>(buffer[at] - 32);  // a capital
                    TPlaces expected;
                    for (const auto& [start, j] : inTerm) expected.emplace(at + start, j);
                    // Each place once, in the order of the anchors.
                    const TReports reports = Reports(scan, buffer, sizeof buffer, from);
                    SCOPED_TRACE("width " + std::to_string(width) + ", '" + term + "' at " + std::to_string(at) +
                                 " from " + std::to_string(from));
                    ASSERT_TRUE(reports.inOrder);
                    ASSERT_EQ(reports.places.size(), expected.size());
                    ASSERT_EQ(TPlaces(reports.places.begin(), reports.places.end()), expected);
                }
            }
        }
    }
}

// Terms close together in a long text: the places that pass the filter are more than are
// noted at once, and more than are compared at once; every one of them must be reported,
// once, in the order of the anchors. Each set tells the terms apart by the run of five
// bytes, some by all eight, or only by the run of eight.
TEST(TermSet, ManyTermsCloseTogetherAreAllReported) {
    struct Case {
        std::vector<std::string> terms;
    };
    const Case cases[] = {
        {{"wolken", "regenboog", "zonneschijn", "windstilte", "hagelsteen", "mistbanken", "stormvloed", "donderslag",
          "onweersbui", "sneeuwval"}},
        {{"de mensen", "van den berg", "aan de kant", "op de weg", "in het bos", "met de hand", "uit het raam",
          "naar de zee", "voor de deur", "achter het huis"}},
    };
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (const Case& c : cases) {
        LimitVectorWidth(width);
        std::vector<TTermFinder> finders;
        for (const std::string& t : c.terms) finders.emplace_back(t, true);
        std::vector<const TTermFinder*> set;
        for (const TTermFinder& f : finders) set.push_back(&f);
        const std::string sample = std::string(4000, '-') + c.terms[0];
        const TTermSet scan(set, sample.data(), sample.size());
        std::string text;
        for (size_t k = 0; k < 3000; ++k) {
            std::string term = c.terms[k * 7 % c.terms.size()];
            if (k % 3 == 0) term[0] = static_cast<char>(term[0] - 32);
            text += term + (k % 5 == 0 ? ", " : " ");
        }
        const TReports reports = Reports(scan, text.data(), text.size(), 0);
        const TPlaces expected = PlacesOfEach(finders, text);
        SCOPED_TRACE("width " + std::to_string(width) + ", terms from '" + c.terms[0] + "'");
        EXPECT_GE(expected.size(), 3000u);
        EXPECT_TRUE(reports.inOrder);
        EXPECT_EQ(reports.places.size(), expected.size());
        EXPECT_EQ(TPlaces(reports.places.begin(), reports.places.end()), expected);
    }
}

// The first eight bytes of a term are compared at once, a letter a to z with its capital
// alike and every other byte as it is: bytes that differ only in the bit that tells a
// capital A to Z apart (accented capitals, signs) stand for other bytes, also behind the
// first eight and in terms not folded. Each set holds the term alone (its anchor compared
// in the registers) and among many others (the pair filter).
TEST(TermSet, OnlyLettersAToZMatchTheirCapitals) {
    struct Case {
        std::string term, nearMiss, match;
        bool fold;
    };
    const Case cases[] = {
        {"caf\xE9", "CAF\xC9", "Caf\xE9", true},
        {"zee\xEBn", "ZEE\xCBN", "ZEE\xEBN", true},
        {"a@bc", "A`BC", "A@Bc", true},
        {"x[yz", "x{yz", "X[YZ", true},
        {"1-2-3", "1\r2\r3", "1-2-3", true},
        {"regenboog!", "REGENBOOG\x01", "REGENBOOG!", true},
        {"onweersbui", "ONWEERSBU)", "ONWEERSBUI", true},
        {"storm", "STORM", "storm", false},
        {"hagelsteen", "hagelsteeN", "hagelsteen", false},
    };
    const std::vector<std::string> others = {"wolken", "bliksem", "ijzel", "donder", "dooi", "mist", "wind",
                                             "sneeuwval", "ochtendnevel", "zonneschijn", "windstilte"};
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (const Case& c : cases)
    for (const bool many : {false, true}) {
        LimitVectorWidth(width);
        std::vector<TTermFinder> finders{TTermFinder(c.term, c.fold)};
        if (many)
            for (const std::string& o : others) finders.emplace_back(o, c.fold);
        std::vector<const TTermFinder*> terms;
        for (const TTermFinder& f : finders) terms.push_back(&f);
        const std::string text = std::string(70, '-') + c.nearMiss + " " + c.nearMiss + ". " + c.match + " -- " + c.nearMiss;
        const TTermSet set(terms, text.data(), text.size());
        SCOPED_TRACE("width " + std::to_string(width) + ", term '" + c.term + "'" + (many ? " among many" : ""));
        const TPlaces expected{{text.find(c.match, 70 + 2 * c.nearMiss.size()), 0}};
        ASSERT_EQ(PlacesOfEach(finders, text), expected);
        EXPECT_EQ(PlacesReported(set, text), expected);
    }
}

// What a set counts in its sample may be kept for the sets after it: each must count
// what a set made on its own counts, whenever the sample, the width of the anchors or of
// the longer runs, or the number of terms changes, and find what a plain search finds.
TEST(TermSet, CountsKeptFromSetToSetAreThoseOfTheSample) {
    std::string first, second;
    for (int i = 0; i < 400; ++i) {
        first += "het weer: regen, wind en mist " + std::to_string(i) + "; ";
        second += "de zee en de zon " + std::to_string(i * 7) + ", de wolken. ";
    }
    second.resize(first.size(), ' ');  // only where it lies tells it from the first
    const std::vector<std::string> few = {"regen", "wind", "zon"};
    const std::vector<std::string> many = {"regen", "wind", "zon", "wolken", "mist", "zee", "weer", "het weer",
                                           "de zee", "en de", "wolk"};
    const std::vector<std::string> longer = {"regenboog", "windstilte", "zonneschijn", "wolkenlucht", "mistbanken",
                                             "zeewinden", "weerbericht", "het weer:", "de zee en", "en de zon"};
    struct Step {
        const std::string* sample;
        const std::vector<std::string>* terms;
        size_t shortest;
    };
    const Step steps[] = {{&first, &few, 3},   {&first, &many, 4},  {&first, &many, 5},   {&first, &few, 4},
                          {&second, &many, 5}, {&second, &few, 3},  {&second, &longer, 9}, {&first, &longer, 9},
                          {&first, &many, 3},  {&second, &many, 4}, {&second, &many, 4}};
    ScanWidths restore;
    for (const int width : ScanWidths::All()) {
        LimitVectorWidth(width);
        TSampleCounts kept;
        for (const Step& step : steps) {
            std::vector<TTermFinder> finders;
            for (const std::string& t : *step.terms)
                if (t.size() >= step.shortest) finders.emplace_back(t, true);
            std::vector<const TTermFinder*> terms;
            for (const TTermFinder& f : finders) terms.push_back(&f);
            const std::string& text = *step.sample;
            TSampleCounts fresh;
            const TTermSet once(terms, text.data(), text.size(), &fresh);
            const TTermSet again(terms, text.data(), text.size(), &kept);
            const bool isFew = terms.size() <= 8;
            const TSampleCounts::TCounted& want = isFew ? fresh.fewTerms : fresh.manyTerms;
            const TSampleCounts::TCounted& got = isFew ? kept.fewTerms : kept.manyTerms;
            SCOPED_TRACE("width " + std::to_string(width) + ", " + std::to_string(terms.size()) + " terms of " +
                         std::to_string(step.shortest) + " bytes or more, sample " + (&text == &first ? "1" : "2"));
            EXPECT_EQ(got.seen, want.seen);
            EXPECT_EQ(got.pairSeen, want.pairSeen);
            if (!want.runSeen.empty()) {
                EXPECT_EQ(got.runSeen, want.runSeen);
            }
            const TPlaces expected = PlacesOfEach(finders, text);
            EXPECT_EQ(PlacesReported(once, text), expected);
            EXPECT_EQ(PlacesReported(again, text), expected);
        }
    }
}

}  // namespace

namespace {

TEST_F(SearchTest, RequestMadeOfTheStoresOwnStringsSearchesAgain) {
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
TEST_F(SearchTest, RequestOfTheStoresOwnStringsWithOtherLengths) {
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

// The longest keyword string the panel sends, thousands of terms, parses whole.
TEST(KeywordParse, LongestKeywordStringKeepsEveryDistinctTerm) {
    std::string keywords;
    int terms = 0;
    for (int n = 0; keywords.size() + 8 <= 65535; ++n, ++terms) keywords += (n % 3 == 0 ? "+" : n % 3 == 1 ? "%" : "-") + std::to_string(n);
    const TSearchTerms t = Parse(keywords + "+0+3");  // twice: counted once
    EXPECT_EQ(t.AndWords.Items().size() + t.OrWords.Items().size() + t.NotWords.Items().size(),
              static_cast<size_t>(terms));
    EXPECT_TRUE(std::is_sorted(t.OrWords.Items().begin(), t.OrWords.Items().end(),
                               [](const std::string& a, const std::string& b) { return CollateCompare(a, b) < 0; }));
}

}  // namespace

namespace {

// The store searches its texts all at once and maps every find back to its record; a
// plain scan record by record must give the same selection for every request. The data
// is made of few pieces, so that terms often stand at the start and the end of texts,
// across the end of one text into the next record, inside the Info of a record, next to
// quotation marks and accented letters, and overlapping themselves.
class FastSearchAgainstPlainScan : public ::testing::Test {
protected:
    std::mt19937 rng{20261215};
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
    template <class T, size_t N>
    const T& PickOf(const T (&items)[N]) { return items[Pick(N)]; }

    static constexpr const char* kPieces[] = {
        "de", "De", "DE", " ", " ", " ", "man", "Man", "mens", "liefde", "Liefde", "\"", "\"", ",", ".", "'",
        "\xE9\xE9n", "\xC9\xC9N", "caf\xE9", "\xA5", "\x80", "\xE0", "ana", "anana", "nan", "a", "aa", "Goethe",
        "1950", "|", "zo", "\n", "-", "%", "+", "zee\xEB", "\xC9t\xE9", "\xE9t\xE9",
    };
    static constexpr const char* kAuthors[] = {"Goethe", "Goethe 1", "Goeth", "De man", "", "ana", "\xC9mile"};

    std::string Text(size_t maxPieces) {
        std::string t;
        for (size_t n = Pick(maxPieces + 1); n > 0; --n) t += PickOf(kPieces);
        return t;
    }

    std::string Info() {
        switch (Pick(8)) {
        case 0: return "";
        case 1: return PickOf(kAuthors);  // no bar at all
        case 2: return std::string(PickOf(kAuthors)) + "|1749/1832";
        case 3: return std::string(PickOf(kAuthors)) + std::string("|1800|dichter|") + Text(3) + "||ca. 1950";
        default: return std::string(PickOf(kAuthors)) + "||" + Text(2) + "|Faust|Insel|" + PickOf(kPieces);
        }
    }

    std::string Term() {
        std::string t;
        for (size_t n = 1 + Pick(3); n > 0; --n) t += PickOf(kPieces);
        return t;
    }

    std::string Keywords() {
        static const char kOperators[] = {'+', '%', '-', ' '};
        std::string k;
        for (size_t n = Pick(4); n > 0; --n) {
            k += kOperators[Pick(4)];
            std::string term = Term();
            term.erase(std::remove_if(term.begin(), term.end(),
                                      [](char c) { return c == '"' || c == '+' || c == '-' || c == '%'; }),
                       term.end());
            k += Pick(2) ? "\"" + term + "\"" : term;
        }
        return k;
    }

    refsearch::TRequest Request() {
        refsearch::TRequest r;
        if (Pick(3) == 0) r.criteria.Author = PickOf(kAuthors);
        if (Pick(8) == 0) r.criteria.AuthorLifetime = "1800";
        if (Pick(8) == 0) r.criteria.AuthorKind = "dicht";
        if (Pick(8) == 0) r.criteria.Year = "1950";
        if (Pick(8) == 0) r.criteria.Source = "Faust";
        r.keywords = Keywords();
        return r;
    }
};

TEST_F(FastSearchAgainstPlainScan, GeneratedStores) {
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (int round = 0; round < 12; ++round) {
        LimitVectorWidth(width);
        SCOPED_TRACE("scan width " + std::to_string(width));
        std::vector<Rec> recs;
        const size_t count = 1 + Pick(round < 6 ? 40 : 400);
        for (size_t i = 0; i < count; ++i) {
            std::string text = Text(round % 2 ? 60 : 12);
            if (Pick(20) == 0) text += std::string(1, '\0') + Text(4);  // a zero inside the text
            if (Pick(40) == 0) text.insert(0, 1, '\0');                   // or before all of it
            std::string info = Info();
            if (Pick(30) == 0) info = std::string(1, '\0') + "Goethe|||Faust||";  // and inside Info
            recs.push_back({static_cast<int32_t>(i + 1), info, text});
        }
        TempDir dir;
        TiDbRecFile store;
        ASSERT_TRUE(LoadStore(store, dir, recs));
        if (round % 3 == 2) {
            // A record that came into the chain another way than by the load.
            TiDbRec* extra = NewRecord();
            extra->Id = 9999;
            extra->InfoLen = 6;
            extra->TextLen = 9;
            ASSERT_TRUE(AllocTextBuffers(extra));
            std::memcpy(extra->Info, "Goethe", 6);
            std::memcpy(extra->Text, "de \"man\"!", 9);
            ASSERT_TRUE(store.Chain->Add(extra));
        }
        for (int q = 0; q < 150; ++q) {
            const refsearch::TRequest r = Request();
            SCOPED_TRACE("round " + std::to_string(round) + " author '" + r.criteria.Author + "' keywords '" +
                         r.keywords + "'");
            const std::vector<int32_t> expected = refsearch::Search(store, r);
            ASSERT_EQ(refsearch::StoreSearch(store, r), expected);
            ASSERT_EQ(store.SelCount, static_cast<int32_t>(expected.size()));
            ASSERT_EQ(store.CurIndex, expected.empty() ? 0 : expected.front());
        }
    }
}

// Requests of many terms, up to the longest keyword text, are searched in one pass over
// all texts: mostly "Of" terms, with some "En" and "Niet" terms among them, or "Niet"
// terms alone.
TEST_F(FastSearchAgainstPlainScan, ManyTermsAtOnce) {
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (int round = 0; round < 4; ++round) {
        LimitVectorWidth(width);
        SCOPED_TRACE("scan width " + std::to_string(width) + " round " + std::to_string(round));
        std::vector<Rec> recs;
        const size_t count = 1 + Pick(round < 2 ? 60 : 300);
        for (size_t i = 0; i < count; ++i) {
            std::string text = Text(round % 2 ? 40 : 10);
            if (Pick(20) == 0) text += std::string(1, '\0') + Text(4);
            recs.push_back({static_cast<int32_t>(i + 1), Info(), text});
        }
        TempDir dir;
        TiDbRecFile store;
        ASSERT_TRUE(LoadStore(store, dir, recs));
        // A term made of pieces, without the characters that would end it.
        const auto term = [this] {
            std::string t = Term();
            t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '"' || c == '+' || c == '-' || c == '%'; }),
                    t.end());
            return Pick(2) ? "\"" + t + "\"" : t;
        };
        for (const size_t terms : {2, 3, 9, 40, 200, 2000, 100000}) {
            for (int q = 0; q < (terms > 200 ? 1 : 6); ++q) {
                const int kind = static_cast<int>(Pick(4));  // 0: "Niet" alone, else mixed
                std::string keywords;
                for (size_t n = 0; n < terms; ++n) {
                    const std::string t = term();
                    const char op = kind == 0 ? '-' : Pick(terms) == 0 ? '+' : Pick(terms) == 0 ? '-' : '%';
                    if (keywords.size() + t.size() + 1 > 65535) break;  // the longest keyword text
                    keywords += op + t;
                }
                refsearch::TRequest r;
                if (Pick(4) == 0) r.criteria.Author = PickOf(kAuthors);
                r.keywords = keywords;
                SCOPED_TRACE(std::to_string(terms) + " terms, keywords '" + keywords.substr(0, 200) + "'");
                const std::vector<int32_t> expected = refsearch::Search(store, r);
                ASSERT_EQ(refsearch::StoreSearch(store, r), expected);
            }
        }
    }
}

// Hand-made cases for the places where a find must be mapped back with care.
TEST_F(SearchTest, FindsAtTheEdgesOfTextsCountOnlyWithinOneText) {
    Load({{1, "liefde|||||", "Over de"}, {2, "Mens|||||", "mens en liefde"}, {3, "", "\"Liefde\""},
          {4, "", "ananas"}, {5, "x|||||", ""}, {6, "", "d\xE9 man"}, {7, "", "lief"}, {8, "", "de"},
          {9, "", "\xC9t\xE9 voorbij"}, {10, "", "het \xE9t\xE9"}});
    struct Case {
        const char* keywords;
        Ids ids;
    };
    const Case cases[] = {
        {"+liefde", {2, 3}},            // not in Info, nor across the end of a text
        {"+\"liefde\"", {2, 3}},        // beside quotation marks and at the text's end
        {"+dementie", {}},              // "de" and the next record's "mens" are two texts
        {"+\"de\"", {1, 8}},            // at the end of a text, and as the whole text
        {"+anana%nas", {4}},            // overlapping occurrences
        {"+\"ana\"", {}},
        {"%\"de\"%lief", {1, 2, 3, 7, 8}},
        {"+\"d\xE9 man\"", {6}},
        {"+\"D\xC9 MAN\"", {}},         // accented capitals are no A to Z
        {"-liefde", {1, 4, 6, 7, 8, 9, 10}},  // a record without text never matches keywords
        {"+de-\"de\"", {2, 3}},
        {"%\xC9t\xE9%\xE9t\xE9", {9, 10}},  // each term alone finds one of them
        {"%\"\xC9t\xE9\"%\"\xE9t\xE9\"", {9, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(Keywords(c.keywords), c.ids) << c.keywords;
}

}  // namespace
