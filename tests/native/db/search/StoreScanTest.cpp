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

// The store searches its texts all at once and maps every find back to its record; a
// plain scan record by record must give the same selection for every request. The data
// is made of few pieces, so that terms often stand at the start and the end of texts,
// across the end of one text into the next record, inside the Info of a record, next to
// quotation marks and accented letters, and overlapping themselves.
class FastSearchAgainstPlainScan : public AtEachWidth<> {
protected:
    std::mt19937 rng{20261215};
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
    template <class T, size_t N>
    const T& PickOf(const T (&items)[N])
    {
        return items[Pick(N)];
    }

    static constexpr const char* kPieces[] = {
        "de",     "De",   "DE",  " ",     " ",   " ",       "man",       "Man",       "mens",    "liefde",
        "Liefde", "\"",   "\"",  ",",     ".",   "'",       "\xE9\xE9n", "\xC9\xC9N", "caf\xE9", "\xA5",
        "\x80",   "\xE0", "ana", "anana", "nan", "a",       "aa",        "Goethe",    "1950",    "|",
        "zo",     "\n",   "-",   "%",     "+",   "zee\xEB", "\xC9t\xE9", "\xE9t\xE9",
    };
    static constexpr const char* kAuthors[] = {"Goethe", "Goethe 1", "Goeth", "De man", "", "ana", "\xC9mile"};

    std::string Text(size_t maxPieces)
    {
        std::string t;
        for (size_t n = Pick(maxPieces + 1); n > 0; --n) t += PickOf(kPieces);
        return t;
    }

    std::string Info()
    {
        switch (Pick(8)) {
        case 0:
            return "";
        case 1:
            return PickOf(kAuthors);  // no bar at all
        case 2:
            return std::string(PickOf(kAuthors)) + "|1749/1832";
        case 3:
            return std::string(PickOf(kAuthors)) + std::string("|1800|dichter|") + Text(3) + "||ca. 1950";
        default:
            return std::string(PickOf(kAuthors)) + "||" + Text(2) + "|Faust|Insel|" + PickOf(kPieces);
        }
    }

    std::string Term()
    {
        std::string t;
        for (size_t n = 1 + Pick(3); n > 0; --n) t += PickOf(kPieces);
        return t;
    }

    std::string Keywords()
    {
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

    refsearch::TRequest Request()
    {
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

TEST_P(FastSearchAgainstPlainScan, GeneratedStores)
{
    const int width = GetParam();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("scan width " + std::to_string(width));
        std::vector<Rec> recs;
        const size_t count = 1 + Pick(round < 6 ? 40 : 400);
        for (size_t i = 0; i < count; ++i) {
            std::string text = Text(round % 2 ? 60 : 12);
            if (Pick(20) == 0) text += std::string(1, '\0') + Text(4);  // a zero inside the text
            if (Pick(40) == 0) text.insert(0, 1, '\0');  // or before all of it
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
TEST_P(FastSearchAgainstPlainScan, ManyTermsAtOnce)
{
    const int width = GetParam();
    for (int round = 0; round < 4; ++round) {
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
            t.erase(
                std::remove_if(t.begin(), t.end(), [](char c) { return c == '"' || c == '+' || c == '-' || c == '%'; }),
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

INSTANTIATE_AT_EACH_WIDTH(FastSearchAgainstPlainScan);

}  // namespace
