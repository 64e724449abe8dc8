#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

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

class TermSet : public AtEachWidth<> {};
INSTANTIATE_AT_EACH_WIDTH(TermSet);

// A set of terms found in one pass must report every place where each term stands, and
// nothing else: checked against a plain compare at every place, for sets of one term to
// hundreds (up to eight anchors compared whole, on either side of the four where the pair
// filter takes over; more whose anchors share bytes and whose filters pass most places),
// terms of one byte to many, texts with capitals, and scans that start inside the text.
TEST_P(TermSet, ReportsEveryPlaceOfEveryTerm)
{
    std::mt19937 rng(7);
    const auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const char* pieces[] = {"de", "De", "e",  " ", "man", "MENS", "liefde", "\xE9", "\xC9",
                            ".",  "zz", "ij", "a", "aa",  "ana",  "\"",     "q",    "x y"};
    const auto piece = [&] { return std::string(pieces[pick(std::size(pieces))]); };
    const int width = GetParam();
    for (const size_t count : {1, 2, 3, 4, 5, 8, 40, 300}) {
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
            set.Scan(
                text.data(), text.size(), from,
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
TPlaces PlacesOfEach(const std::vector<TTermFinder>& finders, const std::string& text)
{
    TPlaces places;
    for (size_t j = 0; j < finders.size(); ++j)
        for (size_t at = finders[j].Find(text.data(), text.size(), 0); at != TTermFinder::npos;
             at = finders[j].Find(text.data(), text.size(), at + 1))
            places.emplace(at, j);
    return places;
}

// Every place that the set reports, going on at each anchor with the other terms.
TPlaces PlacesReported(const TTermSet& set, const std::string& text)
{
    TPlaces places;
    set.Scan(
        text.data(), text.size(), 0,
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

TReports Reports(const TTermSet& set, const char* text, size_t n, size_t from)
{
    TReports reports;
    set.Scan(
        text, n, from,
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
TEST_P(TermSet, AnchorsComparedByThreeOfTheirBytesReportOnlyTheTerms)
{
    struct Case {
        std::vector<std::string> terms;
    };
    const Case cases[] = {{{"qzxj"}}, {{"qzxj", "wvkq"}}, {{"qzxj", "wvkq", "jxzq", "kqwv"}}, {{"qzxjab", "wvkq"}}};
    const int width = GetParam();
    for (const Case& c : cases)
        for (size_t left = 0; left < 4; ++left) {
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
                        text +=
                            (round % 12 == 0 ? t : std::string(1, static_cast<char>(t[0] - 32)) + t.substr(1)) + ".";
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
TEST_P(TermSet, ManyTermsAreFoundUpToTheTextsEnd)
{
    const std::vector<std::string> weather = {"wolken",     "zee\xEBn",     "regen",      "storm",       "ijzel",
                                              "hagel",      "dooi",         "mist",       "wind",        "sneeuwval",
                                              "onweersbui", "ochtendnevel", "regenboog",  "zonneschijn", "windstilte",
                                              "hagelsteen", "mistbanken",   "stormvloed", "donderslag"};
    const std::vector<std::string> phrases = {
        "zij de",      "mij de",    "wij de",       "in zijn",     "on zijn",     "zijn meer",     "zijn mee",
        "niet welke",  "met de",    "met den",      "de mens",     "de mensen",   "den mens",      "kind",
        "kinder",      "kinderen",  "hand in hand", "handel",      "liefde",      "lief de",       "liefdes",
        "diefstal",    "stal",      "stalen",       "beestachtig", "beest",       "geest",         "geestdrift",
        "gemakkelijk", "makkelijk", "moeilijk",     "moeilyk",     "zoo moeilyk", "\xE9\xE9n man", "\xE9\xE9nmaal",
        "caf\xE9 de",  "aan de",    "aan den",      "van de",      "van den",     "op de",         "op den",
        "ik ben",      "ik bem",    "wie is",       "wij is"};
    struct Case {
        const std::vector<std::string>* terms;
        size_t shortest;
    };
    const Case cases[] = {{&weather, 4}, {&weather, 5}, {&weather, 6}, {&weather, 8},
                          {&phrases, 4}, {&phrases, 5}, {&phrases, 6}, {&phrases, 8}};
    const int width = GetParam();
    for (const Case& c : cases) {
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
TEST_P(TermSet, ManyTermsAreFoundWhereverTheScanStartsInALongText)
{
    const std::vector<std::string> words = {"wolken",     "regenboog",    "zonneschijn", "windstilte",   "hagelsteen",
                                            "mistbanken", "stormvloed",   "donderslag",  "ochtendnevel", "onweersbui",
                                            "sneeuwval",  "zee\xEBnwind", "de mensen",   "van den",      "aan de"};
    struct Case {
        std::vector<std::string> found;  // the terms put into the texts, in turns
    };
    const Case cases[] = {{{"wolken", "van den"}}, {{"ochtendnevel", "zee\xEBnwind", "de mensen"}}};
    alignas(64) static char buffer[448];
    const int width = GetParam();
    for (const Case& c : cases) {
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
TEST_P(TermSet, ManyTermsCloseTogetherAreAllReported)
{
    struct Case {
        std::vector<std::string> terms;
    };
    const Case cases[] = {
        {{"wolken", "regenboog", "zonneschijn", "windstilte", "hagelsteen", "mistbanken", "stormvloed", "donderslag",
          "onweersbui", "sneeuwval"}},
        {{"de mensen", "van den berg", "aan de kant", "op de weg", "in het bos", "met de hand", "uit het raam",
          "naar de zee", "voor de deur", "achter het huis"}},
    };
    const int width = GetParam();
    for (const Case& c : cases) {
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
TEST_P(TermSet, OnlyLettersAToZMatchTheirCapitals)
{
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
    const std::vector<std::string> others = {"wolken", "bliksem",   "ijzel",        "donder",      "dooi",      "mist",
                                             "wind",   "sneeuwval", "ochtendnevel", "zonneschijn", "windstilte"};
    const int width = GetParam();
    for (const Case& c : cases)
        for (const bool many : {false, true}) {
            std::vector<TTermFinder> finders{TTermFinder(c.term, c.fold)};
            if (many)
                for (const std::string& o : others) finders.emplace_back(o, c.fold);
            std::vector<const TTermFinder*> terms;
            for (const TTermFinder& f : finders) terms.push_back(&f);
            const std::string text =
                std::string(70, '-') + c.nearMiss + " " + c.nearMiss + ". " + c.match + " -- " + c.nearMiss;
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
TEST_P(TermSet, CountsKeptFromSetToSetAreThoseOfTheSample)
{
    std::string first, second;
    for (int i = 0; i < 400; ++i) {
        first += "het weer: regen, wind en mist " + std::to_string(i) + "; ";
        second += "de zee en de zon " + std::to_string(i * 7) + ", de wolken. ";
    }
    second.resize(first.size(), ' ');  // only where it lies tells it from the first
    const std::vector<std::string> few = {"regen", "wind", "zon"};
    const std::vector<std::string> many = {"regen", "wind",     "zon",    "wolken", "mist", "zee",
                                           "weer",  "het weer", "de zee", "en de",  "wolk"};
    const std::vector<std::string> longer = {"regenboog", "windstilte",  "zonneschijn", "wolkenlucht", "mistbanken",
                                             "zeewinden", "weerbericht", "het weer:",   "de zee en",   "en de zon"};
    struct Step {
        const std::string* sample;
        const std::vector<std::string>* terms;
        size_t shortest;
    };
    const Step steps[] = {{&first, &few, 3},   {&first, &many, 4},  {&first, &many, 5},    {&first, &few, 4},
                          {&second, &many, 5}, {&second, &few, 3},  {&second, &longer, 9}, {&first, &longer, 9},
                          {&first, &many, 3},  {&second, &many, 4}, {&second, &many, 4}};
    const int width = GetParam();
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
// A copy of the text in a block of its own length, with nothing behind it: the store keeps a
// NUL behind its texts, but no reader may count on it, and the sanitizer build stops at any
// byte read behind such a block.
struct ExactBlock {
    explicit ExactBlock(const std::string& text) : size(text.size()), bytes(new char[text.size()])
    {
        std::memcpy(bytes.get(), text.data(), size);
    }
    size_t size;
    std::unique_ptr<char[]> bytes;
};

// Sampled and scanned up to the last byte: terms of one byte among longer ones (the last
// place of a piece has no neighbour behind it), one byte alone, samples that are read
// whole and samples long enough to be read in pieces (the last of which ends at the
// sample's end), by few terms and by many. Each set finds what a plain search finds.
TEST_P(TermSet, ReadsNothingBehindItsSampleOrItsText)
{
    std::string few, many;
    while (few.size() < 40000) few += "de hallo van het bos, een bc met mest; ";
    while (many.size() < 140000) many += "zo een pad, bc en mist op de hei; ";
    const std::vector<std::string> nine = {"a", "bc", "mist", "pad", "hei", "zo", "op", "een", "de"};
    struct Case {
        std::vector<std::string> terms;
        std::string sample;
    };
    const Case cases[] = {
        {{"a", "bc"}, "hallo"}, {{"o"}, "hallo"}, {{"l"}, "l"},       {{"a", "bc"}, few + "a"},
        {{"t", "bos"}, few},    {nine, "hallo"},  {nine, many + "a"}, {{"bc", "de"}, "hallo bc"},
    };
    for (const Case& c : cases) {
        std::vector<TTermFinder> finders;
        for (const std::string& t : c.terms) finders.emplace_back(t, true);
        std::vector<const TTermFinder*> terms;
        for (const TTermFinder& f : finders) terms.push_back(&f);
        const ExactBlock text(c.sample);
        SCOPED_TRACE(std::to_string(c.terms.size()) + " terms, " + std::to_string(text.size) + " bytes");
        const TTermSet set(terms, text.bytes.get(), text.size);
        TPlaces expected, reported;
        for (size_t j = 0; j < finders.size(); ++j)
            for (size_t at = finders[j].Find(text.bytes.get(), text.size, 0); at != TTermFinder::npos;
                 at = finders[j].Find(text.bytes.get(), text.size, at + 1))
                expected.emplace(at, j);
        set.Scan(
            text.bytes.get(), text.size, 0,
            [](void* context, size_t start, size_t term, size_t anchor) -> size_t {
                static_cast<TPlaces*>(context)->emplace(start, term);
                return anchor;
            },
            &reported);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(reported, expected);
    }
}

}  // namespace
