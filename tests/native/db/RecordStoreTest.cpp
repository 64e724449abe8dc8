/*
 * Checks the record store from its smallest pieces up to a whole file load: byte substitution,
 * record buffers, the barred Info string, block sizes, page fetching and the loader itself. Load
 * tests build a file image with DbBytes, write it to a temporary directory, load it into the
 * fixture's store and compare the chain with the Rec list it came from. FakeProgress and
 * FetchedPages stand in for the gauge and the page seam and note what the loader does to them.
 * Several ownership rules show only as AddressSanitizer reports, so a plain run proves less.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

#include "tests/support/native/DbTestSupport.h"
#include "db/BigBlock.h"
#include "db/GaugeRun.h"
#include "db/Sanitizers.h"
#include "db/iDbRecs.h"

using namespace dbtest;

namespace {

// A null record or null Info reads as an empty string here, so tests that care about null against
// empty must look at the pointer itself.
std::string InfoOf(const TiDbRec* r) { return r && r->Info ? std::string(r->Info) : std::string(); }
std::string TextOf(const TiDbRec* r) { return r && r->Text ? std::string(r->Text) : std::string(); }

TEST(Substitution, IsASelfInversePermutationThatChangesBytes)
{
    std::set<int> images;
    int unchanged = 0;
    for (int b = 0; b < 256; ++b) {
        // Substituting twice must give the byte back, so one function can serve for both encoding
        // and decoding. 256 distinct images prove that no two bytes collide, and the last count
        // rules out the identity.
        const uint8_t s = SubstituteByte(static_cast<uint8_t>(b));
        images.insert(s);
        EXPECT_EQ(SubstituteByte(s), b);
        if (s == b) ++unchanged;
    }
    EXPECT_EQ(images.size(), 256u);
    EXPECT_LT(unchanged, 256);

    // The bulk form agrees with the byte form at every length and alignment.
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    for (size_t start : {0u, 1u, 7u}) {
        // 37 is odd, so a bulk loop that takes 2, 4 or more bytes at once is left with a tail that
        // must come out right too.
        std::string part = all.substr(start, 37);
        SubstituteBytes(part.data(), part.size());
        EXPECT_EQ(part, Substituted(all.substr(start, 37)));
    }
}

TEST(Records, NewAllocFreeCycle)
{
    TiDbRec* r = NewRecord();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Id, 0);
    EXPECT_EQ(r->Info, nullptr);
    r->Id = 12;
    // The lengths are set first because AllocTextBuffers sizes the buffers from them. InfoLen 3
    // gives at least four bytes with the terminator at index 3, while a length of 0 gives a null
    // pointer instead of an empty string.
    r->InfoLen = 3;
    r->TextLen = 0;
    ASSERT_TRUE(AllocTextBuffers(r));
    ASSERT_NE(r->Info, nullptr);
    EXPECT_EQ(r->Info[3], '\0');
    EXPECT_EQ(r->Text, nullptr);
    r->InfoLen = 0;
    r->TextLen = 2;
    ASSERT_TRUE(AllocTextBuffers(r));  // frees the old Info first (ASan checks the leak)
    EXPECT_EQ(r->Info, nullptr);
    ASSERT_NE(r->Text, nullptr);
    EXPECT_EQ(r->Text[2], '\0');
    // The Id survives a new allocation as long as one of the two lengths is not 0.
    EXPECT_EQ(r->Id, 12);
    r->TextLen = 0;
    ASSERT_TRUE(AllocTextBuffers(r));
    EXPECT_EQ(r->Id, 0);  // both lengths 0: a record with Id 0
    EXPECT_EQ(FreeRecord(r), nullptr);
    EXPECT_EQ(FreeRecord(nullptr), nullptr);
}

TEST(InfoFields, SplitTakesFieldsApartAtBars)
{
    struct Case {
        const char* info;
        std::vector<std::string> fields;
    };
    // Text before a bar fills the next field from the first on, and what follows the last bar goes
    // to the sixth. So "a|b|c" puts c in field 6, not 3, and "x|y|z|" leaves field 6 empty. With
    // more than five bars the sixth field ends at the sixth bar and the rest is dropped.
    const Case cases[] = {
        {"", {"", "", "", "", "", ""}},
        {"x|y|z|", {"x", "y", "z", "", "", ""}},
        {"a|b|c", {"a", "b", "", "", "", "c"}},
        {"whole", {"", "", "", "", "", "whole"}},
        {"A|1749/1832|Duits dichter|Faust|Uitg|1808", {"A", "1749/1832", "Duits dichter", "Faust", "Uitg", "1808"}},
        {"1|2|3|4|5|6|7|8", {"1", "2", "3", "4", "5", "6"}},
        {"|||||", {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const TInfoFields f = SplitInfo(c.info);
        // Field counts from 1, the expected vector from 0.
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(f.Field(n), c.fields[n - 1]) << c.info << " field " << n;
    }
    EXPECT_EQ(SplitInfo(nullptr).Year, "");
}

TEST(InfoFields, JoinBuildsBarredStringAndReplacesOldBuffer)
{
    // JoinInfo frees whatever the pointer holds, so it must start as null or as an array made with
    // new[]. The 99 shows that the length is really written.
    char* buffer = nullptr;
    uint16_t len = 99;
    ASSERT_TRUE(JoinInfo(TInfoFields{}, buffer, len));
    EXPECT_STREQ(buffer, "|||||");
    EXPECT_EQ(len, 5);

    const TInfoFields f{"Goethe", "1749/1832", "Duits dichter", "Faust", "Insel", "1808"};
    ASSERT_TRUE(JoinInfo(f, buffer, len));  // the old buffer is freed (ASan checks)
    EXPECT_STREQ(buffer, "Goethe|1749/1832|Duits dichter|Faust|Insel|1808");
    EXPECT_EQ(len, std::strlen(buffer));
    // The round trip is exact only because no field contains a bar itself; a bar inside a field
    // would shift the ones after it.
    const TInfoFields back = SplitInfo(buffer);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(back.Field(n), f.Field(n));
    delete[] buffer;
}

TEST(InfoFields, JoinRefusesMoreThan65535Characters)
{
    char* buffer = nullptr;
    uint16_t len = 0;
    TInfoFields f;
    f.Source = std::string(65530, 's');  // + 5 bars = 65535: still fits
    ASSERT_TRUE(JoinInfo(f, buffer, len));
    EXPECT_EQ(len, 65535);
    // 65530 + 1 + 5 bars = 65536, one more than a uint16_t can hold.
    f.Year = "1";  // 65536 would wrap to 0
    EXPECT_FALSE(JoinInfo(f, buffer, len));
    // A refusal also drops the old buffer and clears pointer and length, so nothing is left to
    // delete here.
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(len, 0);
}

// The loader sizes its two blocks from the file's size and record count. On i686 (a
// 32-bit size_t, 20-byte records) a file above about 1.7 GB asks for more than 4 GB of
// records: that must be refused, never wrapped to a small block that the records then
// overrun. The 32-bit limit shows it on any machine.
TEST(LoadPlan, RefusesBlocksThePlatformCannotAddress)
{
    constexpr uint64_t k32 = UINT32_MAX;
    // Record size and limit are parameters of PlanLoad, not taken from the build, which is what
    // lets a 64-bit machine run the i686 rows.
    struct Case {
        const char* what;
        uint64_t fileSize;
        int32_t count;
        uint64_t recordSize;
        uint64_t limit;
        bool fits;
        size_t records;
        size_t recordBytes;
    };
    // A record takes at least 8 bytes in the file, behind a 4-byte count. So 100 bytes hold at
    // most (100 - 4) / 8 = 12 records, and 12 * 24 = 288 bytes, whatever the count claims. At 1.8
    // GB the same sum gives 225,000,000 records of 20 bytes, 4.5 GB, which is over the 32-bit
    // limit; a count of 1000 brings it down to 20,000 bytes.
    const Case cases[] = {
        {"count above what the file holds", 100, 1000, 24, SIZE_MAX, true, 12, 288},
        {"count below it", 100, 3, 24, SIZE_MAX, true, 3, 72},
        {"count 0", 4, 0, 24, SIZE_MAX, true, 0, 0},
        {"negative count", 100, -5, 24, SIZE_MAX, true, 0, 0},
        {"1.6 GB on i686", 1'600'000'004, INT32_MAX, 20, k32, true, 200'000'000, 4'000'000'000},
        {"1.8 GB on i686", 1'800'000'004, INT32_MAX, 20, k32, false, 0, 0},
        {"1.8 GB with a small count on i686", 1'800'000'004, 1000, 20, k32, true, 1000, 20'000},
        {"a file as large as the address space", k32, 0, 20, k32, false, 0, 0},
        {"one byte less", k32 - 1, 0, 20, k32, true, 0, 0},
    };
    for (const Case& c : cases) {
        TLoadPlan plan;
        EXPECT_EQ(PlanLoad(c.fileSize, c.count, c.recordSize, c.limit, plan), c.fits) << c.what;
        if (!c.fits) continue;
        // The text block is one byte larger than the file. That byte is why a file of UINT32_MAX
        // bytes is refused while one byte less just fits.
        EXPECT_EQ(plan.TextBytes, c.fileSize + 1) << c.what;
        EXPECT_EQ(plan.Records, c.records) << c.what;
        EXPECT_EQ(plan.RecordBytes, c.recordBytes) << c.what;
    }
}

class LoadTest : public ::testing::Test {
protected:
    // Order matters: file is built from dir, so dir has to be declared before it. Members are
    // destroyed in reverse, so the store goes before the directory.
    TempDir dir;
    TiDbRecFile store;
    std::filesystem::path file = dir / "iDbRecs.dat";

    bool Load(const std::string& bytes, IProgress* gauge = nullptr)
    {
        WriteBytes(file, bytes);
        return store.LoadFromFile(file, gauge);
    }
};

TEST_F(LoadTest, LoadsRecordsInFileOrderWithTextsDecoded)
{
    // The rows cover both texts, Text alone, Info alone and a negative Id, which must come through
    // as it is.
    const std::vector<Rec> recs = {
        {5, "Goethe|1749/1832|Duits dichter|Faust|Insel|1808", "Wer immer strebend sich bemüht"},
        {2, "", "Alleen tekst"},
        {9, "Alleen info|||||", ""},
        {-4, "x", "y"},
    };
    FakeProgress gauge;
    ASSERT_TRUE(Load(DbBytes(recs), &gauge));
    ASSERT_EQ(store.Chain->Count(), 4);
    for (int i = 1; i <= 4; ++i) {
        const TiDbRec* r = RecordAt(store, i);
        EXPECT_EQ(r->Id, recs[i - 1].id);
        EXPECT_EQ(InfoOf(r), recs[i - 1].info);
        EXPECT_EQ(TextOf(r), recs[i - 1].text);
        EXPECT_EQ(r->InfoLen, recs[i - 1].info.size());
        EXPECT_EQ(r->TextLen, recs[i - 1].text.size());
        // An empty text is a null pointer, never a pointer to an empty string.
        EXPECT_EQ(r->Info == nullptr, recs[i - 1].info.empty());
        EXPECT_EQ(r->Text == nullptr, recs[i - 1].text.empty());
        EXPECT_EQ(r->Selected, 0);
    }
    EXPECT_EQ(gauge.values, (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_EQ(gauge.shows, 1);
    EXPECT_EQ(gauge.hides, 1);
    // Only a lower bound: at least one round of messages for each of the four records.
    EXPECT_GE(gauge.messageRounds, 4);
}

// The texts are decoded many bytes at a time: every length and every place of the first
// bar must come out right, and no record's bytes may spill into its neighbours'.
// The load's decode of the texts, at each vector width it has.
using LoadAtEachWidth = AtEachWidth<LoadTest>;

TEST_P(LoadAtEachWidth, DecodesTextsOfEveryLengthAndFindsTheirFirstBar)
{
    // Lengths on either side of every vector width the decode may use, with each width
    // this processor has.
    std::vector<Rec> recs;
    std::vector<uint16_t> bars;
    for (size_t len = 0; len <= 140; ++len) {
        // The bar stands first, in the middle, last or nowhere. For len 0 the len - 1 wraps to the
        // largest size_t, which the bar < len tests below treat as no bar.
        for (size_t bar : {size_t{0}, len / 2, len - 1, len + 1}) {
            std::string info, text;
            for (size_t k = 0; k < len; ++k) {
                // Only lowercase letters here and bytes from 0x80 to 0xF7 in the text, so no bar
                // can turn up by accident.
                info.push_back(static_cast<char>('a' + (k + len) % 26));
                text.push_back(static_cast<char>(0x80 + (k * 5 + len) % 120));  // bytes above 127 too
            }
            if (!text.empty() && len % 3 == 0) text[0] = '|';  // a bar right behind an Info is not its bar
            if (bar < len) info[bar] = '|';
            if (bar < len && bar + 3 < len) info[bar + 3] = '|';  // only the first bar counts
            bars.push_back(bar < len ? static_cast<uint16_t>(bar) : TiDbRec::kNoBar);
            // The cut makes text lengths drift away from Info lengths: up to len 46 the text stays
            // whole, len 47 gives 0 and so a record without Text, len 48 gives 3.
            recs.push_back({static_cast<int32_t>(recs.size() + 1), info, text.substr(0, len * 3 % 141)});
        }
    }
    ASSERT_TRUE(Load(DbBytes(recs)));
    ASSERT_EQ(store.Chain->Count(), static_cast<int32_t>(recs.size()));
    for (size_t i = 0; i < recs.size(); ++i) {
        const TiDbRec* r = RecordAt(store, static_cast<int32_t>(i + 1));
        SCOPED_TRACE(::testing::Message() << "record " << i + 1);
        ASSERT_EQ(r->InfoLen, recs[i].info.size());
        ASSERT_EQ(r->TextLen, recs[i].text.size());
        if (r->Info) {
            // One byte more than the length is compared, so the terminator is checked and a
            // neighbour's byte in its place would show.
            EXPECT_EQ(std::string(r->Info, r->InfoLen + 1u), recs[i].info + '\0');
            EXPECT_EQ(r->InfoHead, static_cast<uint8_t>(recs[i].info[0]));
        }
        if (r->Text) {
            EXPECT_EQ(std::string(r->Text, r->TextLen + 1u), recs[i].text + '\0');
        }
        // Without an Info, FirstBar must still hold kNoBar and not a leftover or 0, since 0 means
        // a bar at the very start.
        EXPECT_EQ(r->FirstBar, r->Info ? bars[i] : TiDbRec::kNoBar);
    }
}

INSTANTIATE_AT_EACH_WIDTH(LoadAtEachWidth);

TEST_F(LoadTest, GaugeShowsTruncatedPercentages)
{
    FakeProgress gauge;
    ASSERT_TRUE(Load(DbBytes({{1, "a", "b"}, {2, "c", "d"}, {3, "e", "f"}}), &gauge));
    // 100 / 3 and 200 / 3 are cut to 33 and 66, not rounded to 67.
    EXPECT_EQ(gauge.values, (std::vector<int>{0, 33, 66, 100}));
}

// The loader steps its gauge only where a step does something: the gauge must still be
// told every value, and be let process messages, after the same records as when every
// record is stepped, each time with the records so far already in the chain.
TEST_F(LoadTest, GaugeKeepsItsPaceWithTheRecordsInTheChain)
{
    // With few records each step moves the percentage by a lot; with 4095 or more, some forty or
    // more records share one value and most steps change nothing on the gauge.
    for (const int count : {1, 3, 4095, 4097, 9000}) {
        SCOPED_TRACE(::testing::Message() << count << " records");
        std::vector<Rec> recs;
        // Every sixth record, from i = 3 on, has neither Info nor Text; it must count as a step
        // like the others.
        for (int i = 0; i < count; ++i) recs.push_back({i + 1, i % 2 ? "" : "a|b", i % 3 ? "tekst" : ""});
        // The probe reads the chain's count whenever the gauge is told something, so an event sent
        // before its record was linked would carry too low a number.
        FakeProgress loaded([this] { return static_cast<int64_t>(store.Chain->Count()); });
        ASSERT_TRUE(Load(DbBytes(recs), &loaded));
        ASSERT_EQ(store.Chain->Count(), count);

        FakeProgress expected;  // told the record just stepped
        TGaugeRun run(&expected, true);
        run.Start();
        for (int64_t i = 1; i <= count; ++i) {
            // Set before Step, so that the events of step i carry i, just as the loader's events
            // carry a chain that already holds record i.
            expected.record = i;
            run.Step(i, count);
        }
        EXPECT_EQ(loaded.events, expected.events);
    }
}

TEST_F(LoadTest, EmptyLengthsLoadWithIdZero)
{
    // The first record loses its 77 because both its lengths are 0, the same rule AllocTextBuffers
    // keeps; one non-empty text is enough for the second to keep 78.
    ASSERT_TRUE(Load(DbBytes({{77, "", ""}, {78, "i", ""}})));
    ASSERT_EQ(store.Chain->Count(), 2);
    EXPECT_EQ(RecordAt(store, 1)->Id, 0);
    EXPECT_EQ(RecordAt(store, 1)->Info, nullptr);
    EXPECT_EQ(RecordAt(store, 1)->Text, nullptr);
    EXPECT_EQ(RecordAt(store, 2)->Id, 78);
}

TEST_F(LoadTest, FailuresKeepCompleteRecordsBeforeThem)
{
    // Each record is 8 bytes of header, 8 of Info and 8 of Text, so the file is 4 + 2 * 24 = 52
    // bytes and the second record starts at 28. The cuts below count back from that end.
    const std::string two = DbBytes({{1, "info one", "text one"}, {2, "info two", "text two"}});
    struct Case {
        const char* what;
        std::string bytes;
        bool result;
        int loaded;
    };
    std::string countOnly;
    PutInt32(countOnly, 0);
    std::string negative;
    PutInt32(negative, -3);
    negative += "trailing bytes are ignored";
    // Cutting to 52 - 16 - 8 + 5 = 33 leaves 5 of the second header's 8 bytes; 40 leaves half its
    // Info; 51 lacks one character of its Text. Each time only the first record stays. The last
    // row claims two texts of 65535 bytes with 5 bytes left. Too few records give false, while
    // surplus bytes behind the promised count do no harm.
    const Case cases[] = {
        {"empty file", "", false, 0},
        {"three bytes", std::string("\x01\0\0", 3), false, 0},
        {"count 0", countOnly, true, 0},
        {"negative count", negative, true, 0},
        {"count above records", DbBytes({{1, "info one", "text one"}, {2, "info two", "text two"}}, 3), false, 2},
        {"cut in header", two.substr(0, two.size() - 16 - 8 + 5), false, 1},
        {"cut in info", two.substr(0, two.size() - 12), false, 1},
        {"cut in text", two.substr(0, two.size() - 1), false, 1},
        {"bytes after the last record", two + "junk", true, 2},
        {"largest count", DbBytes({{1, "info one", "text one"}, {2, "info two", "text two"}}, INT32_MAX), false, 2},
        {"lengths beyond the end",
         DbBytes({{1, "info one", "text one"}, {2, "info two", "text two"}}, 3) +
             std::string("\x07\0\0\0\xFF\xFF\xFF\xFF", 8) + "short",
         false, 2},
    };
    // One store serves all the rows, so each count also proves that the previous row's records are
    // gone.
    for (const Case& c : cases) {
        FakeProgress gauge;
        EXPECT_EQ(Load(c.bytes, &gauge), c.result) << c.what;
        // Compared with shows and not with 1, because a load may fail before the gauge was ever
        // shown.
        EXPECT_EQ(gauge.hides, gauge.shows) << c.what << ": the gauge is hidden again";
        ASSERT_NE(store.Chain, nullptr);
        ASSERT_EQ(store.Chain->Count(), c.loaded) << c.what;
        if (c.loaded >= 1) {
            EXPECT_EQ(InfoOf(RecordAt(store, 1)), "info one") << c.what;
            EXPECT_EQ(TextOf(RecordAt(store, 1)), "text one") << c.what;
        }
        if (c.loaded >= 2) {
            EXPECT_EQ(TextOf(RecordAt(store, 2)), "text two") << c.what;
        }
    }
}

TEST_F(LoadTest, MissingFileGivesFalseAndLeavesGaugeAlone)
{
    // Something has to be loaded first, or the count of 0 below would not show that a failed open
    // empties the store.
    ASSERT_TRUE(Load(DbBytes({{1, "a", "b"}})));
    FakeProgress gauge;
    EXPECT_FALSE(store.LoadFromFile(dir / "missing.dat", &gauge));
    EXPECT_EQ(store.Chain->Count(), 0);
    EXPECT_TRUE(gauge.values.empty());
    EXPECT_EQ(gauge.shows, 0);
}

TEST_F(LoadTest, ReloadDiscardsRecordsAndRequest)
{
    ASSERT_TRUE(Load(DbBytes({{1, "a|||||", "eerste"}, {2, "b|||||", "tweede"}})));
    // Writable arrays, since Search lowercases the keywords in the caller's buffer. The lengths in
    // the request leave out the terminator.
    char criteria[] = "a|||||";
    char keywords[] = "+Eerste";
    TSearchRequest request{criteria, 6, keywords, 7};
    store.Search(request, nullptr);
    ASSERT_NE(store.Criteria, nullptr);
    ASSERT_NE(store.Keywords, nullptr);

    ASSERT_TRUE(Load(DbBytes({{3, "c", "derde"}})));
    ASSERT_EQ(store.Chain->Count(), 1);
    EXPECT_EQ(RecordAt(store, 1)->Id, 3);
    EXPECT_EQ(TextOf(RecordAt(store, 1)), "derde");
    EXPECT_EQ(store.Criteria, nullptr);
    EXPECT_EQ(store.CriteriaLen, 0);
    EXPECT_EQ(store.Keywords, nullptr);
    EXPECT_EQ(store.KeywordsLen, 0);
}

// The ranges handed to the page seam, for as long as a test keeps it set.
class FetchedPages {
public:
    // The list is shared by all instances, so it is cleared here to drop what an earlier test
    // noted.
    FetchedPages()
    {
        ranges().clear();
        SetPagesAhead(&Note);
    }
    // Resets the seam to null and not to a former hook, so these objects must not be nested.
    ~FetchedPages() { SetPagesAhead(nullptr); }
    const std::vector<std::pair<const char*, size_t>>& Ranges() const { return ranges(); }
    // True only if one single noted range holds the whole span; two adjoining ranges that share it
    // do not count.
    bool Cover(const void* at, size_t bytes) const
    {
        const auto* p = static_cast<const char*>(at);
        for (const auto& [start, n] : ranges())
            if (p >= start && p + bytes <= start + n) return true;
        return false;
    }

private:
    // The seam takes a plain function pointer, so Note has no object to write to and the list must
    // be static.
    static std::vector<std::pair<const char*, size_t>>& ranges()
    {
        static std::vector<std::pair<const char*, size_t>> r;
        return r;
    }
    static void Note(void* at, size_t bytes) { ranges().emplace_back(static_cast<const char*>(at), bytes); }
};

TEST(PagesAhead, HandsARangeOverInPiecesThatCoverItExactly)
{
    std::vector<char> block(3 * kPagesAheadPiece + 5);
    // Nothing, one byte, exactly one piece, one byte over, and three pieces with a rest of 5.
    for (size_t bytes : {size_t{0}, size_t{1}, kPagesAheadPiece, kPagesAheadPiece + 1, block.size()}) {
        FetchedPages fetched;
        PagesAhead(block.data(), bytes);
        // Each range must start where the one before ended, and the last must end at the block's
        // end. Together that rules out gaps, overlaps and a wrong order; for 0 bytes no range may
        // come at all.
        const char* next = block.data();
        for (const auto& [start, n] : fetched.Ranges()) {
            EXPECT_EQ(start, next) << bytes;
            EXPECT_GT(n, 0u) << bytes;
            EXPECT_LE(n, kPagesAheadPiece) << bytes;
            next = start + n;
        }
        EXPECT_EQ(next, block.data() + bytes);
    }
    // Its constructor sets the seam, so the seam has to be taken away after it and not before.
    FetchedPages none;
    SetPagesAhead(nullptr);
    PagesAhead(block.data(), block.size());
    EXPECT_TRUE(none.Ranges().empty()) << "without the seam nothing is handed over";
}

// MakePages writes into every page the range touches and nowhere outside it: the bytes
// around the range may be another thread's.
TEST(MakePages, WritesIntoEveryPageOfTheRangeAndNothingBesides)
{
    std::vector<char> block(4 * kSmallPageBytes);
    const auto base = reinterpret_cast<uintptr_t>(block.data());
    // With pages of 4096 bytes and a base 16 past a page start this gives 4080. The outer
    // remainder turns a full page into 0 when the base is aligned already. At most one page is
    // lost, so the cases, which reach 100 bytes into a third page, stay inside the four.
    const size_t aligned = (kSmallPageBytes - base % kSmallPageBytes) % kSmallPageBytes;  // first page start
    struct Case {
        size_t from;
        size_t bytes;
    };
    const Case cases[] = {
        {aligned, 1},
        {aligned + 5, kSmallPageBytes - 10},  // inside one page
        {aligned + kSmallPageBytes - 1, 2},  // one byte each side of a page's start
        {aligned + 100, 2 * kSmallPageBytes},  // three pages, neither end aligned
        {aligned, 2 * kSmallPageBytes},  // two whole pages
        {aligned + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes << " bytes at " << c.from - aligned << " from a page's start");
        // Filled with a byte other than 0, so that the zeros MakePages writes can be told from
        // untouched memory.
        std::fill(block.begin(), block.end(), 'x');
        MakePages(block.data() + c.from, c.bytes);
        for (size_t i = 0; i < block.size(); ++i) {
            if (i < c.from || i >= c.from + c.bytes) {
                ASSERT_EQ(block[i], 'x') << "written outside the range at " << i;
            }
        }
        // Starts at the page that holds the first byte, rounded down. The test for bytes > 0 is
        // needed: the empty range starts one byte into a page, and the loop would otherwise demand
        // a write there.
        for (size_t page = (base + c.from) / kSmallPageBytes * kSmallPageBytes;
             c.bytes > 0 && page < base + c.from + c.bytes; page += kSmallPageBytes) {
            // The part of this page that lies in the range, as offsets into the block; one zero in
            // it is enough.
            const size_t lo = std::max(page, base + c.from) - base;
            const size_t hi = std::min(page + kSmallPageBytes, base + c.from + c.bytes) - base;
            EXPECT_TRUE(std::count(block.begin() + static_cast<std::ptrdiff_t>(lo),
                                   block.begin() + static_cast<std::ptrdiff_t>(hi), 0) > 0)
                << "no write into the page at " << page - base;
        }
    }
}

// The loader has the pages fetched of everything it fills: records, texts and links.
TEST_F(LoadTest, FetchesThePagesOfWhatItFills)
{
    // Must stand before the load, as only ranges handed over while the seam is set are noted.
    FetchedPages fetched;
    std::vector<Rec> recs;
    // Text lengths go 0, 7, 14 and wrap at i = 72 to 4, so the first record has no Text and the
    // others lie at uneven distances.
    for (int i = 0; i < 300; ++i)
        recs.push_back({i + 1, "Auteur " + std::to_string(i) + "|||||", std::string(i * 7 % 500, 'q')});
    ASSERT_TRUE(Load(DbBytes(recs)));
    ASSERT_EQ(store.Chain->Count(), 300);
    for (int i = 1; i <= 300; ++i) {
        const TiDbRec* r = RecordAt(store, i);
        EXPECT_TRUE(fetched.Cover(r, sizeof *r)) << "record " << i;
        if (r->Info) {
            EXPECT_TRUE(fetched.Cover(r->Info, r->InfoLen + 1u)) << "Info of record " << i;
        }
        if (r->Text) {
            EXPECT_TRUE(fetched.Cover(r->Text, r->TextLen + 1u)) << "Text of record " << i;
        }
    }
#if !defined(PARVEL_ADDRESS_SANITIZER)  // there every link is an allocation of its own
    for (const TChainLink* link = store.Chain->Head; link; link = link->Next)
        EXPECT_TRUE(fetched.Cover(link, sizeof *link));
#endif
}

TEST_F(LoadTest, StoreFreesRecordsAddedFromOutsideTheFile)
{
    ASSERT_TRUE(Load(DbBytes({{1, "a", "b"}})));
    TiDbRec* extra = NewRecord();
    ASSERT_NE(extra, nullptr);
    extra->InfoLen = 2;
    ASSERT_TRUE(AllocTextBuffers(extra));
    // From here the chain owns the record, so the test must not free it as well. It now holds a
    // record from the file beside one allocated singly, and must release both properly.
    ASSERT_TRUE(store.Chain->Add(extra));
    // Destroying the store frees it through FreeRecord; ASan reports a leak otherwise.
}

}  // namespace
