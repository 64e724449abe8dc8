#include "db/FileFeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "db/BigBlock.h"

#include "tests/support/native/DbTestSupport.h"

namespace {
using namespace dbtest;

std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
    return s;
}

// A source of the given bytes that a test can make end early, fail, or hold back.
struct Source {
    std::string bytes;
    size_t delivers = std::string::npos;  // bytes it gives before it ends short
    bool failsMidway = false;  // gives nothing from its second read on
    bool holdsBack = false;  // gives each piece after the first only once the caller waits
    std::atomic<size_t> reads{0};
    std::atomic<size_t> readUpTo{0};  // where the last read began, plus one
    size_t given = 0;
    std::function<void()> beforeRead;  // runs on the reading thread before each read

    void OpenIn(TFileFeed& feed, uint64_t announced)
    {
        feed.OpenSource(announced, [this, &feed](char* at, size_t want) -> size_t {
            if (beforeRead) beforeRead();
            readUpTo = static_cast<size_t>(at - feed.Block()) + 1;
            const size_t n = reads++;
            if (holdsBack && n > 0)
                while (feed.Waits() < n && !feed.Stopping()) std::this_thread::yield();
            if (failsMidway && n > 0) return 0;
            const size_t left = std::min(bytes.size(), delivers) - std::min(given, std::min(bytes.size(), delivers));
            const size_t k = std::min(want, left);
            std::memcpy(at, bytes.data() + given, k);
            given += k;
            return k;
        });
    }
};

TEST(FileFeed, HandsOverTheWholeFileInPiecesOnEitherThread)
{
    TempDir dir;
    for (size_t size : {size_t{0}, size_t{1}, size_t{5}, size_t{4096}, size_t{100'003}}) {
        const std::string bytes = Pattern(size);
        WriteBytes(dir / "f.dat", bytes);
        for (bool ahead : {false, true}) {
            for (size_t piece : {size_t{1}, size_t{7}, size_t{1} << 20}) {
                SCOPED_TRACE(::testing::Message() << size << " bytes, ahead " << ahead << ", pieces of " << piece);
                TFileFeed feed;
                ASSERT_TRUE(feed.Open(dir / "f.dat"));
                EXPECT_EQ(feed.Size(), size);
                feed.SetPieceBytes(piece);
                ASSERT_TRUE(feed.Start(ahead));
                EXPECT_FALSE(feed.Start(ahead)) << "a feed starts once";
                // Asked for in uneven steps, as a loader asks record by record.
                for (size_t need = 0; need <= size; need += 1 + need / 3) {
                    ASSERT_TRUE(feed.Have(need));
                    ASSERT_GE(feed.Got(), need);
                    ASSERT_EQ(std::memcmp(feed.Block(), bytes.data(), need), 0);
                }
                EXPECT_TRUE(feed.Have(size));
                EXPECT_FALSE(feed.Have(size + 1));
                EXPECT_EQ(feed.Got(), size);
                TBigBlock<char> block = feed.Finish();
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(std::string(block.get(), size), bytes);
                EXPECT_EQ(feed.Block(), nullptr) << "the block was handed over";
            }
        }
    }
}

TEST(FileFeed, MissingFileIsNotOpenAndHasNoBlock)
{
    TempDir dir;
    TFileFeed feed;
    EXPECT_FALSE(feed.Open(dir / "missing.dat"));
    EXPECT_FALSE(feed.IsOpen());
    EXPECT_FALSE(feed.Start(true));
    EXPECT_FALSE(feed.Have(1));
    EXPECT_EQ(feed.Finish(), nullptr);
}

TEST(FileFeed, SourceEndingShortEndsTheReadWhereItStands)
{
    struct Case {
        const char* what;
        size_t delivers;
        bool failsMidway;
        size_t expectGot;
    };
    const Case cases[] = {
        {"shorter than announced", 1000, false, 1000},
        {"ends inside a piece", 1003, false, 1003},
        {"fails after its first piece", std::string::npos, true, 64},
    };
    for (const Case& c : cases) {
        for (bool ahead : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", ahead " << ahead);
            Source source;
            source.bytes = Pattern(5000);
            source.delivers = c.delivers;
            source.failsMidway = c.failsMidway;
            TFileFeed feed;
            source.OpenIn(feed, 5000);
            feed.SetPieceBytes(64);
            ASSERT_TRUE(feed.Start(ahead));
            EXPECT_TRUE(feed.Have(10));
            EXPECT_FALSE(feed.Have(5000));
            EXPECT_EQ(feed.Got(), c.expectGot);
            EXPECT_TRUE(feed.Have(c.expectGot));
            EXPECT_FALSE(feed.Have(c.expectGot + 1)) << "a read that ended is not tried again";
            EXPECT_EQ(std::memcmp(feed.Block(), source.bytes.data(), c.expectGot), 0);
        }
    }
}

// Finish and the end of a feed stop a thread that is still reading: a reader that waits
// for it to be asked to stop would otherwise hold them forever.
TEST(FileFeed, FinishOrTheEndStopsAReadStillGoing)
{
    for (bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "Finish" : "end of the feed");
        Source source;
        source.bytes = Pattern(10'000);
        source.holdsBack = true;
        {
            TFileFeed feed;
            source.OpenIn(feed, source.bytes.size());
            feed.SetPieceBytes(100);
            ASSERT_TRUE(feed.Start(true));
            ASSERT_TRUE(feed.Have(150));  // waits once: two pieces
            if (finish) {
                TBigBlock<char> block = feed.Finish();
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(std::memcmp(block.get(), source.bytes.data(), 150), 0);
                const size_t reads = source.reads;
                EXPECT_LT(reads, 100u);
                EXPECT_EQ(source.reads, reads) << "nothing is read once Finish returns";
            }
        }
        EXPECT_LT(source.reads.load(), 100u);
    }
}

// The ranges handed to the page seam and the threads that handed them, for as long as a
// test keeps it set. A test may hold the calls of one thread back.
class MadePages {
public:
    struct Call {
        size_t offset;
        size_t bytes;
        std::thread::id thread;
    };

    MadePages(const TFileFeed& feed) : feed_(feed)
    {
        Current() = this;
        SetPagesAhead(&Note);
    }
    ~MadePages()
    {
        SetPagesAhead(nullptr);
        Current() = nullptr;
    }
    std::vector<Call> Calls() const
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return calls_;
    }
    std::function<void()> holdCaller;  // runs after a call from the test's own thread is noted

private:
    static MadePages*& Current()
    {
        static MadePages* current = nullptr;
        return current;
    }
    static void Note(void* at, size_t bytes)
    {
        MadePages& self = *Current();
        const bool caller = std::this_thread::get_id() == self.callerThread_;
        {
            const std::lock_guard<std::mutex> hold(self.lock_);
            self.calls_.push_back(
                {static_cast<size_t>(static_cast<char*>(at) - self.feed_.Block()), bytes, std::this_thread::get_id()});
        }
        if (caller && self.holdCaller) self.holdCaller();
    }

    const TFileFeed& feed_;
    const std::thread::id callerThread_ = std::this_thread::get_id();
    mutable std::mutex lock_;
    std::vector<Call> calls_;
};

// Whether `calls` hand over the pages of every piece exactly once, each piece whole, the
// last one with the byte after the file.
::testing::AssertionResult EveryPieceOnce(std::vector<MadePages::Call> calls, size_t size, size_t piece)
{
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    size_t at = 0;
    for (const MadePages::Call& c : calls) {
        const size_t bytes = std::min(piece, size - at) + (at + piece >= size ? 1 : 0);
        if (c.offset != at || c.bytes != bytes)
            return ::testing::AssertionFailure() << "a call for " << c.bytes << " bytes at " << c.offset
                                                 << " where the piece of " << bytes << " bytes at " << at << " was due";
        at += piece;
    }
    if (at < size) return ::testing::AssertionFailure() << "no call for the piece at " << at;
    return ::testing::AssertionSuccess();
}

// A caller that waits for the thread makes the pages of the pieces the thread has not
// reached, and never of one the thread has taken: every piece's pages are made once, and
// the bytes come out whole although the caller writes into the pieces it makes.
TEST(FileFeed, CallerThatWaitsMakesThePagesOfPiecesStillToBeRead)
{
    constexpr size_t kPiece = 64;
    enum Helps { kNever, kMaybe, kSurely };
    struct Case {
        size_t size;
        Helps callerHelps;  // one piece is never worth it; of two, the thread may not have taken the first yet
    };
    const Case cases[] = {
        {5, kNever}, {kPiece, kNever}, {2 * kPiece, kMaybe}, {20 * kPiece, kSurely}, {20 * kPiece + 5, kSurely},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << " bytes");
        Source source;
        source.bytes = Pattern(c.size);
        source.holdsBack = true;
        TFileFeed feed;
        source.OpenIn(feed, c.size);
        feed.SetPieceBytes(kPiece);
        MadePages made(feed);
        ASSERT_TRUE(feed.Start(true));
        for (size_t need = 0; need <= c.size; need += 1 + need / 3) ASSERT_TRUE(feed.Have(need));
        EXPECT_TRUE(feed.Have(c.size));
        TBigBlock<char> block = feed.Finish();
        EXPECT_EQ(std::string(block.get(), c.size), source.bytes);
        const std::vector<MadePages::Call> calls = made.Calls();
        EXPECT_TRUE(EveryPieceOnce(calls, c.size, kPiece));
        const auto byCaller = static_cast<size_t>(std::count_if(
            calls.begin(), calls.end(), [](const auto& call) { return call.thread == std::this_thread::get_id(); }));
        EXPECT_EQ(byCaller, feed.PiecesMadeByCaller());
        if (c.callerHelps == kSurely) {
            EXPECT_GT(byCaller, 0u);
        } else if (c.callerHelps == kNever) {
            EXPECT_EQ(byCaller, 0u);
        }
    }
}

// The thread that comes to a piece the caller is still making waits for it: read before,
// its bytes would be overwritten where the caller makes the pages.
TEST(FileFeed, ThreadWaitsForAPieceTheCallerIsMaking)
{
    constexpr size_t kPiece = 64, kPieces = 6;
    Source source;
    source.bytes = Pattern(kPieces * kPiece);
    TFileFeed feed;
    source.OpenIn(feed, source.bytes.size());
    feed.SetPieceBytes(kPiece);
    MadePages made(feed);
    std::atomic<bool> callerMaking{false};
    // The thread begins once the caller makes the last piece; the caller goes on once the
    // thread has read all pieces before it and has had time to read that one as well.
    source.beforeRead = [&] {
        while (!callerMaking) std::this_thread::yield();
    };
    made.holdCaller = [&] {
        callerMaking = true;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (source.readUpTo < (kPieces - 2) * kPiece + 1 && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        const auto grace = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (source.readUpTo < (kPieces - 1) * kPiece + 1 && std::chrono::steady_clock::now() < grace)
            std::this_thread::yield();
    };
    ASSERT_TRUE(feed.Start(true));
    ASSERT_TRUE(feed.Have(source.bytes.size()));
    EXPECT_EQ(feed.PiecesMadeByCaller(), 1u);
    TBigBlock<char> block = feed.Finish();
    EXPECT_EQ(std::string(block.get(), source.bytes.size()), source.bytes);
    EXPECT_TRUE(EveryPieceOnce(made.Calls(), source.bytes.size(), kPiece));
}

// What a load leaves: its result, every record and what its gauge showed.
struct Loaded {
    bool result = false;
    std::vector<std::tuple<int32_t, std::string, std::string>> records;
    std::vector<int> gauge;
    int shows = 0, hides = 0;

    bool operator==(const Loaded&) const = default;
};

Loaded Capture(TiDbRecFile& store, bool result, const FakeProgress& gauge)
{
    Loaded l;
    l.result = result;
    for (int32_t i = 1; i <= store.Chain->Count(); ++i) {
        const TiDbRec* r = RecordAt(store, i);
        l.records.emplace_back(r->Id, r->Info ? r->Info : "", r->Text ? r->Text : "");
    }
    l.gauge = gauge.values;
    l.shows = gauge.shows;
    l.hides = gauge.hides;
    return l;
}

// The loader fed by a thread, however the pieces come and wherever the file ends, loads
// what it loads from the same bytes read the plain way.
TEST(FileFeed, LoaderFedByAThreadLoadsWhatAPlainReadLoads)
{
    std::vector<Rec> recs;
    for (int i = 0; i < 120; ++i)
        recs.push_back({i + 1,
                        "Auteur " + std::to_string(i) + "|1900|Dichter|Bron|Uitgever|19" + std::to_string(i % 100),
                        std::string(static_cast<size_t>(i * 13 % 300), static_cast<char>('a' + i % 26))});
    recs[7].text[3] = '\0';  // a text cut at a NUL
    const std::string whole = DbBytes(recs);
    // A file that itself ends five bytes into a header, as a copy cut short does.
    size_t headerAt = 4;
    for (size_t i = 0; i < 60; ++i) headerAt += 8 + recs[i].info.size() + recs[i].text.size();
    const std::string cutInHeader = whole.substr(0, headerAt + 5);
    struct Case {
        const char* what;
        std::string bytes;
        size_t delivers;
        bool failsMidway;
        bool holdsBack;
        size_t piece;
    };
    const Case cases[] = {
        {"in one piece", whole, std::string::npos, false, false, size_t{1} << 20},
        {"in pieces of 7 bytes", whole, std::string::npos, false, false, 7},
        {"by a reader slower than the loader", whole, std::string::npos, false, true, 29},
        {"shorter than announced, inside a record", whole, whole.size() / 2 + 3, false, true, 64},
        {"shorter than announced, inside a header", whole, 4 + 8 + recs[0].info.size() + recs[0].text.size() + 5, false,
         false, 64},
        {"with a read error half-way", whole, std::string::npos, true, false, whole.size() / 2},
        {"ending inside a header", cutInHeader, std::string::npos, false, true, 64},
        {"ending inside a header, its bytes a piece of their own", cutInHeader, std::string::npos, false, false,
         headerAt},
        {"with bytes after the last record", whole + std::string(5000, 'x'), std::string::npos, false, true, 50},
        {"fewer records than the file holds", DbBytes(recs, 40), std::string::npos, false, true, 50},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t arrives = c.failsMidway ? c.piece : std::min(c.delivers, c.bytes.size());
        WriteBytes(dir / "plain.dat", c.bytes.substr(0, arrives));
        TiDbRecFile plainStore;
        FakeProgress plainGauge;
        const bool plainResult = plainStore.LoadFromFile(dir / "plain.dat", &plainGauge);
        const Loaded plain = Capture(plainStore, plainResult, plainGauge);

        Source source;
        source.bytes = c.bytes;
        source.delivers = c.delivers;
        source.failsMidway = c.failsMidway;
        source.holdsBack = c.holdsBack;
        TFileFeed feed;
        source.OpenIn(feed, c.bytes.size());
        feed.SetPieceBytes(c.piece);
        ASSERT_TRUE(feed.Start(true));
        TiDbRecFile store;
        FakeProgress gauge;
        const bool result = store.LoadFromFile(feed, &gauge);
        EXPECT_TRUE(Capture(store, result, gauge) == plain);
        EXPECT_EQ(feed.Block(), nullptr) << "the load ends the feed";
        const size_t reads = source.reads;
        EXPECT_EQ(source.reads, reads) << "nothing is read once the load is done";
        if (c.holdsBack) {
            EXPECT_GT(feed.Waits(), 1u) << "the loader waited for the reader";
        }
    }
}

// A feed that was never started is read by the loader itself, as a plain load.
TEST(FileFeed, LoaderStartsAFeedThatWasOnlyOpened)
{
    TempDir dir;
    WriteBytes(dir / "f.dat", DbBytes({{1, "a", "b"}, {2, "c", "d"}}));
    TFileFeed feed;
    ASSERT_TRUE(feed.Open(dir / "f.dat"));
    TiDbRecFile store;
    EXPECT_TRUE(store.LoadFromFile(feed, nullptr));
    ASSERT_EQ(store.Chain->Count(), 2);
    EXPECT_STREQ(RecordAt(store, 2)->Text, "d");
    EXPECT_TRUE(feed.Started());
}

}  // namespace
