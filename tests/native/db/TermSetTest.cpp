// TTermSet over buffers that end where their texts end: the store keeps a NUL behind its
// texts, but no reader may count on it. Every sample and text here is a heap block of
// exactly its length, so that the sanitizer build stops at any byte read behind it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "db/Search.h"

using namespace dbtest;

namespace {

// A copy of the text in a block of its own length, with nothing behind it.
struct ExactBlock {
    explicit ExactBlock(const std::string& text) : size(text.size()), bytes(new char[text.size()]) {
        std::memcpy(bytes.get(), text.data(), size);
    }
    size_t size;
    std::unique_ptr<char[]> bytes;
};

using TPlaces = std::set<std::pair<size_t, size_t>>;  // where each term starts, with its index

// Sampled and scanned up to the last byte: terms of one byte among longer ones (the last
// place of a piece has no neighbour behind it), one byte alone, samples that are read
// whole and samples long enough to be read in pieces (the last of which ends at the
// sample's end), by few terms and by many. Each set finds what a plain search finds.
TEST(TermSet, ReadsNothingBehindItsSampleOrItsText) {
    std::string few, many;
    while (few.size() < 40000) few += "de hallo van het bos, een bc met mest; ";
    while (many.size() < 140000) many += "zo een pad, bc en mist op de hei; ";
    const std::vector<std::string> nine = {"a", "bc", "mist", "pad", "hei", "zo", "op", "een", "de"};
    struct Case {
        std::vector<std::string> terms;
        std::string sample;
    };
    const Case cases[] = {
        {{"a", "bc"}, "hallo"},  {{"o"}, "hallo"},       {{"l"}, "l"},           {{"a", "bc"}, few + "a"},
        {{"t", "bos"}, few},     {nine, "hallo"},        {nine, many + "a"},     {{"bc", "de"}, "hallo bc"},
    };
    ScanWidths restore;
    for (const int width : ScanWidths::All())
    for (const Case& c : cases) {
        TTermFinder::LimitScanWidth(width);
        std::vector<TTermFinder> finders;
        for (const std::string& t : c.terms) finders.emplace_back(t, true);
        std::vector<const TTermFinder*> terms;
        for (const TTermFinder& f : finders) terms.push_back(&f);
        const ExactBlock text(c.sample);
        SCOPED_TRACE("width " + std::to_string(width) + ", " + std::to_string(c.terms.size()) + " terms, " +
                     std::to_string(text.size) + " bytes");
        const TTermSet set(terms, text.bytes.get(), text.size);
        TPlaces expected, reported;
        for (size_t j = 0; j < finders.size(); ++j)
            for (size_t at = finders[j].Find(text.bytes.get(), text.size, 0); at != TTermFinder::npos;
                 at = finders[j].Find(text.bytes.get(), text.size, at + 1))
                expected.emplace(at, j);
        set.Scan(text.bytes.get(), text.size, 0,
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
