#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "db/BigBlock.h"
#include "db/FileIo.h"

// One file read into one block of memory, for a reader of the block that works through it
// from its start. The bytes come in pieces: read on a thread of the feed's own, which can
// start long before they are needed (the program makes its windows meanwhile), or read on
// the caller's thread as it asks for them. Either way the caller asks with Have for the
// bytes it is about to use and waits only for those that have not come yet. The block
// holds one byte more than the file, for the caller's own use: no read fills it.
//
// Fresh memory costs a fault per page at its first write, which can cost the thread as
// much as the reading itself. A caller that has to wait for the thread makes the pages of
// the thread's pieces meanwhile, from the block's end down, while the thread reads from its
// start up: each piece's pages are made once, by one of the two, before it is read into.
class TFileFeed {
public:
    // Reads up to `bytes` into `at` and gives how many came: fewer only at the end of the
    // source or on an error.
    using TReadPiece = std::function<size_t(char* at, size_t bytes)>;

    TFileFeed() = default;
    ~TFileFeed();  // ends a read on the thread where it stands and waits for it
    TFileFeed(const TFileFeed&) = delete;
    TFileFeed& operator=(const TFileFeed&) = delete;

    // Opens the file and learns its size; false when either cannot be had.
    bool Open(const std::filesystem::path& path);
    // For tests: a source that announces `size` bytes and is read through `read`.
    void OpenSource(uint64_t size, TReadPiece read);
    bool IsOpen() const { return open_; }
    uint64_t Size() const { return size_; }

    // The largest piece read at once (at least 1); for tests, before Start.
    void SetPieceBytes(size_t bytes) { piece_ = bytes ? bytes : 1; }

    // Takes the block (Size() + 1 bytes) and begins to read the file into it: on a thread
    // of its own when `ahead` (when no thread can be had, Have reads instead). False when
    // the feed is not open, was started before, or the block cannot be had.
    bool Start(bool ahead);
    bool Started() const { return started_; }
    char* Block() const { return block_.get(); }

    // Whether the file's first `need` bytes are in the block: waits for them (or reads
    // them) until they are there or the read has ended short of them, making the pages
    // of pieces still to be read while it waits. The bytes below what it said were there
    // are the caller's: the feed never writes them again.
    bool Have(size_t need);
    // The number of the file's bytes in the block, as far as Have last saw.
    size_t Got() const { return seen_; }

    // Without a block: whether the file's first `bytes` bytes can be read at all.
    bool CanRead(size_t bytes);

    // Ends the read where it stands (a piece being read is finished first) and hands the
    // block over; the feed is then done.
    TBigBlock<char> Finish();

    // How often Have went to wait for the thread because its bytes were missing; a test's
    // reader can hold back every piece until the caller waits for it.
    size_t Waits() const { return waits_.load(); }
    // How many pieces' pages Have made while it waited.
    size_t PiecesMadeByCaller() const { return madeByCaller_.load(); }
    // Whether Finish (or the end of the feed) has asked the thread to stop.
    bool Stopping() const { return stop_.load(); }

private:
    size_t ReadPiece(size_t at, size_t want, bool makePages);
    // The bytes of the thread's piece `piece` whose pages are made with it: the last
    // piece takes the byte after the file along.
    size_t PieceBytes(size_t piece) const;
    // Whether the thread makes the pages of its next piece itself; when the caller has
    // taken it, waits until the caller has made them.
    bool TakePiece(size_t piece);
    void ReadAhead();
    void EndThread();

    TFile file_;
    TReadPiece read_;
    bool open_ = false;
    bool started_ = false;
    uint64_t size_ = 0;
    size_t piece_ = size_t{1} << 20;
    TBigBlock<char> block_;

    // What the caller has seen; the thread publishes its progress under the lock.
    size_t seen_ = 0;
    bool seenEnd_ = false;
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable arrived_;
    size_t got_ = 0;  // under lock_
    bool ended_ = false;  // under lock_: the thread reads no more
    // The thread's pieces of piece_ bytes, split between the two (under lock_): those
    // below front_ are the thread's to make, those from back_ up the caller's, and the
    // caller has made those from backMade_ up.
    size_t front_ = 0;
    size_t back_ = 0;
    size_t backMade_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> waits_{0};
    std::atomic<size_t> madeByCaller_{0};
};
