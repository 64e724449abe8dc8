#include "db/Chains.h"

#include <new>

TChainLink* NewLink(TChainLink* neighbour, bool after) {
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

bool FreeLink(TChainLink* link) {
    if (!link) return false;
    if (link->Next) link->Next->Prev = link->Prev;
    if (link->Prev) link->Prev->Next = link->Next;
    delete link;
    return true;
}

TPointerChain::TPointerChain(const char* name) : Name(name) {}

TPointerChain::~TPointerChain() {
    while (ItemCount > 0 && Tail) {
        TChainLink* prev = Tail->Prev;
        FreeLink(Tail);
        Tail = prev;
        --ItemCount;
    }
    Head = Tail = Cursor = nullptr;
    ItemCount = CursorIndex = 0;
}

void* TPointerChain::GetItem(int32_t index) {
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

void TPointerChain::SetItem(int32_t index, void* data) {
    GetItem(index);
    if (ItemCount > 0 && CursorIndex == index) {
        Cursor->Data = data;
    } else if (ItemCount > 0) {
        Cursor = Head;
        CursorIndex = 1;
    }
}

bool TPointerChain::Add(void* data) {
    TChainLink* link = NewLink(Tail, true);
    if (!link) return false;
    link->Data = data;
    if (ItemCount == 0) Head = link;
    Tail = Cursor = link;
    CursorIndex = ++ItemCount;
    return true;
}

bool TPointerChain::Delete(int32_t index) {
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
