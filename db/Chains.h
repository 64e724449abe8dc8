#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// One link of a TPointerChain. The chain owns the link, never what Data points at.
// Links come from a pool of their own (see Chains.cpp): a store holds one per quotation.
struct TChainLink {
    void* Data = nullptr;
    TChainLink* Next = nullptr;  // towards the tail; nullptr at the tail
    TChainLink* Prev = nullptr;  // towards the head; nullptr at the head

    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* link) noexcept;
};

// Allocates a link with Data nullptr. With a neighbour it is spliced in directly
// behind it (after == true) or directly in front of it. nullptr when memory fails.
TChainLink* NewLink(TChainLink* neighbour, bool after);

// Joins the link's neighbours to each other and frees the link; false for nullptr.
bool FreeLink(TChainLink* link);

// Doubly linked list of untyped pointers with 1-based positional access. It remembers
// the link reached last (the cursor), so walking position by position costs one step
// per call; a jump starts from the cursor, the head or the tail, whichever the rules of
// GetItem pick. Nothing here throws; failures are reported by nullptr or false.
class TPointerChain {
public:
    int32_t ItemCount = 0;
    TChainLink* Cursor = nullptr;  // nullptr only while empty
    int32_t CursorIndex = 0;  // 1-based position of Cursor; 0 while empty
    TChainLink* Head = nullptr;
    TChainLink* Tail = nullptr;
    const char* Name = nullptr;  // stored as given, never read or copied

    explicit TPointerChain(const char* name);  // Create
    virtual ~TPointerChain();  // Destroy: frees the links, not their data

    // Frees every link (not their data) and leaves the chain empty.
    void Clear();

    TPointerChain(const TPointerChain&) = delete;
    TPointerChain& operator=(const TPointerChain&) = delete;

    int32_t Count() const { return ItemCount; }
    void* GetItem(int32_t index);
    void SetItem(int32_t index, void* data);
    bool Add(void* data);
    bool Delete(int32_t index);
    TChainLink* NextLink() const { return Cursor ? Cursor->Next : nullptr; }
    TChainLink* PrevLink() const { return Cursor ? Cursor->Prev : nullptr; }
};

// Links for a chain about to grow at its tail by up to `capacity` items in one go, cut from
// one piece of memory. The caller fills links 0, 1, 2, ... in order with Fill and hands
// those filled so far to the chain with Join, as often as it likes; from then on they are
// the chain's own links, which Add, Delete and Clear treat like any other. The links
// never joined go back when the run ends.
class TLinkRun {
public:
    TLinkRun(TPointerChain& chain, size_t capacity);  // no links (Capacity 0) when memory fails
    ~TLinkRun();
    TLinkRun(const TLinkRun&) = delete;
    TLinkRun& operator=(const TLinkRun&) = delete;

    size_t Capacity() const { return capacity_; }

    // Link k (below Capacity) carries data, with its neighbours in the run beside it;
    // Join sets the ends. Always inlined, as GetInt32 is, for the decode loops of db/simd/.
    __attribute__((always_inline)) void Fill(size_t k, void* data)
    {
        TChainLink* link = links_ + k;
        ::new (static_cast<void*>(link)) TChainLink{data, link + 1, k ? link - 1 : nullptr};
    }

    // Links up to n - 1 (all filled) join the chain's tail, which leaves the cursor on the
    // tail as Add does. False when the chain could not take them all (memory failed): it
    // then holds those it took.
    bool Join(size_t n);

private:
    TPointerChain& chain_;
    TChainLink* links_ = nullptr;
    size_t capacity_ = 0;
    size_t joined_ = 0;
};
