#include "db/FileFeed.h"

#include <algorithm>
#include <cstdio>
#include <utility>

TFileFeed::~TFileFeed() { EndThread(); }

bool TFileFeed::Open(const std::filesystem::path& path)
{
    if (open_) return false;
    TFile f = OpenFile(path, false);
    if (!f) return false;
    const long long size = FileSize(f.get());
    if (size < 0) return false;
    std::FILE* stream = f.get();
    file_ = std::move(f);
    OpenSource(static_cast<uint64_t>(size),
               [stream](char* at, size_t bytes) { return std::fread(at, 1, bytes, stream); });
    return true;
}

void TFileFeed::OpenSource(uint64_t size, TReadPiece read)
{
    size_ = size;
    read_ = std::move(read);
    open_ = true;
}

bool TFileFeed::Start(bool ahead)
{
    if (!open_ || started_ || size_ >= SIZE_MAX) return false;
    block_.reset(static_cast<char*>(AllocBigBlock(static_cast<size_t>(size_) + 1)));
    if (!block_) return false;
    started_ = true;
    front_ = 0;
    back_ = backMade_ = static_cast<size_t>(size_) / piece_ + (static_cast<size_t>(size_) % piece_ != 0 ? 1 : 0);
    if (ahead) {
        try {
            thread_ = std::thread([this] { ReadAhead(); });
        } catch (...) {
            // No thread: the bytes are read as they are asked for.
        }
    }
    return true;
}

// One piece into the block at `at`, its pages fetched first unless they were made; the
// file's last piece takes the byte after it along, where the caller ends the file's last text.
size_t TFileFeed::ReadPiece(size_t at, size_t want, bool makePages)
{
    if (want == 0) return 0;
    if (makePages) PagesAhead(block_.get() + at, want + (at + want == size_ ? 1 : 0));
    return std::min(read_(block_.get() + at, want), want);
}

size_t TFileFeed::PieceBytes(size_t piece) const
{
    const auto size = static_cast<size_t>(size_);
    const size_t at = piece * piece_;
    const size_t bytes = std::min(size - at, piece_);
    return at + bytes == size ? bytes + 1 : bytes;
}

bool TFileFeed::TakePiece(size_t piece)
{
    std::unique_lock<std::mutex> hold(lock_);
    if (piece < back_) {
        front_ = piece + 1;
        return true;
    }
    // The caller makes its pieces one at a time and finishes each before it leaves Have.
    arrived_.wait(hold, [&] { return backMade_ <= piece; });
    return false;
}

void TFileFeed::ReadAhead()
{
    const auto size = static_cast<size_t>(size_);
    size_t at = 0;
    bool end = size == 0;
    while (!end && !stop_.load()) {
        const size_t want = std::min(size - at, piece_);
        const size_t read = ReadPiece(at, want, TakePiece(at / piece_));
        at += read;
        end = read < want || at == size;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            got_ = at;
        }
        arrived_.notify_all();
    }
    {
        const std::lock_guard<std::mutex> hold(lock_);
        ended_ = true;
    }
    arrived_.notify_all();
}

bool TFileFeed::Have(size_t need)
{
    if (seen_ >= need || seenEnd_ || !block_) return seen_ >= need;
    if (thread_.joinable()) {
        std::unique_lock<std::mutex> hold(lock_);
        while (got_ < need && !ended_) {
            // Rather than wait idle, make the pages of the last piece nobody has taken;
            // the one the thread takes next stays its own.
            if (back_ > front_ + 1) {
                const size_t piece = --back_;
                hold.unlock();
                MakePages(block_.get() + piece * piece_, PieceBytes(piece));
                hold.lock();
                backMade_ = piece;
                ++madeByCaller_;
                arrived_.notify_all();  // the thread may be waiting for this piece
                continue;
            }
            ++waits_;
            arrived_.wait(hold);
        }
        seen_ = got_;
        seenEnd_ = ended_;
        return seen_ >= need;
    }
    // Read here, in pieces large enough that the calls cost nothing beside the copying.
    const auto size = static_cast<size_t>(size_);
    while (seen_ < need && !seenEnd_) {
        const size_t want = std::min(size - seen_, std::max(piece_, need - seen_));
        const size_t read = ReadPiece(seen_, want, true);
        seen_ += read;
        seenEnd_ = read < want || seen_ == size;
    }
    return seen_ >= need;
}

bool TFileFeed::CanRead(size_t bytes)
{
    char head[16];
    if (!open_ || block_ || bytes > sizeof head) return false;
    return read_(head, bytes) == bytes;
}

void TFileFeed::EndThread()
{
    if (!thread_.joinable()) return;
    stop_.store(true);
    thread_.join();
    seen_ = got_;
    seenEnd_ = true;
}

TBigBlock<char> TFileFeed::Finish()
{
    stop_.store(true);
    EndThread();
    seenEnd_ = true;
    return std::move(block_);
}
