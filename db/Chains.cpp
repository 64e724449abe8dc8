#include "db/Chains.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "db/BigBlock.h"
#include "db/Sanitizers.h"

// A store makes a million links at start-up and keeps them for the whole run: one
// allocation each would cost more than the rest of the load. Links are therefore cut
// from blocks of growing size, and links given back are kept on a free list; when the
// last link goes, the blocks go too. Links are made and freed on the main thread only
// (the thread that reads the database file makes none). Under AddressSanitizer every
// link is an allocation of its own, so that misuse of links stays visible.
namespace {

#if defined(PARVEL_ADDRESS_SANITIZER)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

class TLinkPool {
public:
    void* Take() noexcept
    {
        ++live_;
        if (free_) {
            FreeSlot* slot = free_;
            free_ = slot->next;
            return slot;
        }
        if (unused_ == end_ && !Grow()) {
            --live_;
            return nullptr;
        }
        return unused_++;
    }

    // `links` links side by side, in address order; nullptr when memory fails.
    TChainLink* TakeRun(size_t links) noexcept
    {
        if (links > static_cast<size_t>(end_ - unused_) && !GrowBy(links)) return nullptr;
        TChainLink* run = unused_;
        unused_ += links;
        live_ += links;
        return run;
    }

    // The last `links` links of a run that were never used: cut again later when nothing
    // was cut behind them.
    void GiveRunBack(TChainLink* first, size_t links) noexcept
    {
        if (links == 0) return;
        if (first + links == unused_) {
            unused_ = first;
            live_ -= links;
            if (live_ == 0) Release();
            return;
        }
        for (size_t k = links; k-- > 0;) Give(first + k);
    }

    // Whether the given number of links are all the links that are out now.
    bool AllOut(size_t links) const noexcept { return links == live_; }

    // Takes every link back at once: only when no link is out any more but those of
    // one chain that is being emptied (see AllOut).
    void TakeAllBack() noexcept
    {
        live_ = 0;
        Release();
    }

    void Give(void* link) noexcept
    {
        auto* slot = static_cast<FreeSlot*>(link);
        slot->next = free_;
        free_ = slot;
        if (--live_ == 0) Release();
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    static_assert(sizeof(TChainLink) >= sizeof(FreeSlot));
    // Up to 4 MiB a block: large enough for huge pages, small enough to waste little.
    static constexpr size_t kFirstLinks = 256;
    static constexpr size_t kMostLinks = (size_t{4} << 20) / sizeof(TChainLink);

    bool Grow() noexcept { return GrowBy(std::min(nextLinks_, kMostLinks)); }

    bool GrowBy(size_t links) noexcept
    {
        auto* block = static_cast<TChainLink*>(AllocBigBlock(links * sizeof(TChainLink)));
        if (!block) return false;
        PagesAhead(block, links * sizeof(TChainLink));
        try {
            blocks_.push_back(block);
        } catch (...) {
            FreeBigBlock(block);
            return false;
        }
        // Cut in address order, so that a chain built in one go lies in one piece.
        unused_ = block;
        end_ = block + links;
        nextLinks_ = std::max(nextLinks_, std::min(links * 2, kMostLinks));
        return true;
    }

    void Release() noexcept
    {
        for (void* block : blocks_) FreeBigBlock(block);
        blocks_.clear();
        free_ = nullptr;
        unused_ = end_ = nullptr;
        nextLinks_ = kFirstLinks;
    }

    std::vector<void*> blocks_;
    FreeSlot* free_ = nullptr;  // links given back
    TChainLink* unused_ = nullptr;  // the part of the newest block not cut yet
    TChainLink* end_ = nullptr;
    size_t live_ = 0;
    size_t nextLinks_ = kFirstLinks;
};

// Never destroyed, so that chains destroyed late at exit still find it.
TLinkPool& Pool()
{
    static TLinkPool* pool = new TLinkPool;
    return *pool;
}

}  // namespace

void* TChainLink::operator new(size_t size, const std::nothrow_t&) noexcept
{
    if (!kPooled) return ::operator new(size, std::nothrow);
    return Pool().Take();
}

void TChainLink::operator delete(void* link) noexcept
{
    if (!link) return;
    if (!kPooled) {
        ::operator delete(link);
        return;
    }
    Pool().Give(link);
}

TChainLink* NewLink(TChainLink* neighbour, bool after)
{
    TChainLink* link = new (std::nothrow) TChainLink;
    if (!link || !neighbour) return link;
    if (after) {
        link->Prev = neighbour;
        link->Next = neighbour->Next;
        if (neighbour->Next) neighbour->Next->Prev = link;
        neighbour->Next = link;
    } else {
        link->Next = neighbour;
        link->Prev = neighbour->Prev;
        if (neighbour->Prev) neighbour->Prev->Next = link;
        neighbour->Prev = link;
    }
    return link;
}

bool FreeLink(TChainLink* link)
{
    if (!link) return false;
    if (link->Next) link->Next->Prev = link->Prev;
    if (link->Prev) link->Prev->Next = link->Next;
    delete link;
    return true;
}

// Under AddressSanitizer the run is a staging area from which Join makes links one by one.
TLinkRun::TLinkRun(TPointerChain& chain, size_t capacity) : chain_(chain)
{
    if (capacity == 0) return;
    if (kPooled) {
        links_ = Pool().TakeRun(capacity);
    } else if (capacity <= SIZE_MAX / sizeof(TChainLink)) {
        links_ = static_cast<TChainLink*>(std::malloc(capacity * sizeof(TChainLink)));
    }
    if (links_) capacity_ = capacity;
}

TLinkRun::~TLinkRun()
{
    if (!links_) return;
    if (kPooled) {
        Pool().GiveRunBack(links_ + joined_, capacity_ - joined_);
    } else {
        std::free(links_);
    }
}

bool TLinkRun::Join(size_t n)
{
    if (n <= joined_) return true;
    if (!kPooled) {
        for (; joined_ < n; ++joined_)
            if (!chain_.Add(links_[joined_].Data)) return false;
        return true;
    }
    TChainLink* first = links_ + joined_;
    TChainLink* last = links_ + n - 1;
    first->Prev = chain_.Tail;
    if (chain_.Tail) {
        chain_.Tail->Next = first;
    } else {
        chain_.Head = first;
    }
    last->Next = nullptr;
    chain_.Tail = chain_.Cursor = last;
    chain_.ItemCount += static_cast<int32_t>(n - joined_);
    chain_.CursorIndex = chain_.ItemCount;
    joined_ = n;
    return true;
}

TPointerChain::TPointerChain(const char* name) : Name(name) {}

TPointerChain::~TPointerChain() { Clear(); }

void TPointerChain::Clear()
{
    if (kPooled && ItemCount > 0 && Pool().AllOut(static_cast<size_t>(ItemCount))) {
        // This chain holds every link there is: the pool takes its blocks back whole.
        Pool().TakeAllBack();
    } else {
        while (ItemCount > 0 && Tail) {
            TChainLink* prev = Tail->Prev;
            FreeLink(Tail);
            Tail = prev;
            --ItemCount;
        }
    }
    Head = Tail = Cursor = nullptr;
    ItemCount = CursorIndex = 0;
}

void* TPointerChain::GetItem(int32_t index)
{
    if (ItemCount <= 0 || index <= 0 || index > ItemCount) return nullptr;
    const int32_t c = CursorIndex;
    bool forward = true;
    if (index > c) {
        if (!(index - c < ItemCount - index)) {
            // A tie goes to the tail, not to the cursor.
            Cursor = Tail;
            CursorIndex = ItemCount;
            forward = false;
        }
    } else if (index < c) {
        if (c - index < index - 1) {
            forward = false;
        } else {
            Cursor = Head;
            CursorIndex = 1;
        }
    }
    if (forward) {
        while (Cursor->Next && CursorIndex != index && CursorIndex < ItemCount) {
            Cursor = Cursor->Next;
            ++CursorIndex;
        }
    } else {
        while (Cursor->Prev && CursorIndex != index && CursorIndex > 1) {
            Cursor = Cursor->Prev;
            --CursorIndex;
        }
    }
    return CursorIndex == index ? Cursor->Data : nullptr;
}

void TPointerChain::SetItem(int32_t index, void* data)
{
    GetItem(index);
    if (ItemCount > 0 && CursorIndex == index) {
        Cursor->Data = data;
    } else if (ItemCount > 0) {
        Cursor = Head;
        CursorIndex = 1;
    }
}

bool TPointerChain::Add(void* data)
{
    TChainLink* link = NewLink(Tail, true);
    if (!link) return false;
    link->Data = data;
    if (ItemCount == 0) Head = link;
    Tail = Cursor = link;
    CursorIndex = ++ItemCount;
    return true;
}

bool TPointerChain::Delete(int32_t index)
{
    if (ItemCount <= 0 || index > ItemCount) return false;
    GetItem(index);
    if (CursorIndex != index) {
        Cursor = Head;
        CursorIndex = 1;
        return false;
    }
    TChainLink* gone = Cursor;
    if (index == 1) Head = gone->Next;
    if (index == ItemCount) Tail = gone->Prev;
    FreeLink(gone);
    --ItemCount;
    if (ItemCount > 0) {
        Cursor = Head;
        CursorIndex = 1;
    } else {
        Cursor = Head = Tail = nullptr;
        CursorIndex = 0;
    }
    return true;
}
