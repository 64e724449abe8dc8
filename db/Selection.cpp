#include "db/iDbRecs.h"

namespace {

bool IsSelectedAt(TPointerChain& chain, int32_t i)
{
    const auto* rec = static_cast<const TiDbRec*>(chain.GetItem(i));
    return rec && rec->Selected == 1;
}

// Walks stop on the record that brings the count of selected records to n.
int32_t WalkForwards(TPointerChain& chain, int32_t i, int32_t c, int32_t n)
{
    while (i <= chain.Count() && c < n) {
        if (IsSelectedAt(chain, i)) ++c;
        if (c < n) ++i;
    }
    return c == n ? i : 0;
}

int32_t WalkBackwards(TPointerChain& chain, int32_t i, int32_t c, int32_t n)
{
    while (i >= 1 && c > n) {
        if (IsSelectedAt(chain, i)) --c;
        if (c > n) --i;
    }
    return c == n ? i : 0;
}

}  // namespace

int32_t TiDbRecFile::IndexOfPos(int32_t n)
{
    // Positions beyond SelCount name no record; a walk from the end would stop on one anyway.
    if (!Chain || Chain->Count() == 0 || n < 1 || n > Chain->Count() || n > SelCount) return 0;
    const int32_t count = Chain->Count();
    const bool cached = CurIndex >= 1 && CurIndex <= count;
    if (cached && n == CurPos) return CurIndex;
    int32_t found;
    if (cached && n > CurPos) {
        found = (n - CurPos < SelCount - n) ? WalkForwards(*Chain, CurIndex + 1, CurPos, n)
                                            : WalkBackwards(*Chain, count, SelCount + 1, n);
    } else if (cached && n < CurPos) {
        found = (CurPos - n < n - 1) ? WalkBackwards(*Chain, CurIndex - 1, CurPos, n) : WalkForwards(*Chain, 1, 0, n);
    } else {
        found = WalkForwards(*Chain, 1, 0, n);
    }
    if (found < 1 || found > count) return 0;
    CurPos = n;
    CurIndex = found;
    return found;
}

TiDbRec TiDbRecFile::GetRecordAt(int32_t n)
{
    const int32_t index = IndexOfPos(n);
    if (index == 0) return TiDbRec{};
    const auto* rec = static_cast<const TiDbRec*>(Chain->GetItem(index));
    return rec ? *rec : TiDbRec{};
}

bool TiDbRecFile::Deselect(int32_t n)
{
    const int32_t index = IndexOfPos(n);
    if (index == 0) return false;
    auto* rec = static_cast<TiDbRec*>(Chain->GetItem(index));
    if (!rec) return false;
    rec->Selected = 0;
    --SelCount;
    CurIndex = 0;  // CurPos now names the selected record that followed
    return true;
}

void TiDbRecFile::SelectAll()
{
    if (!Chain) return;
    if (Chain->Count() == 0) {
        CurPos = CurIndex = SelCount = 0;
        return;
    }
    for (TChainLink* link = Chain->Head; link; link = link->Next)
        if (link->Data) static_cast<TiDbRec*>(link->Data)->Selected = 1;
    SelCount = Chain->Count();
    if (CurIndex >= 1 && CurIndex <= Chain->Count()) {
        CurPos = CurIndex;
    } else {
        CurPos = CurIndex = 1;
    }
}

void TiDbRecFile::DeselectAll()
{
    if (!Chain || Chain->Count() == 0) return;
    for (TChainLink* link = Chain->Head; link; link = link->Next)
        if (link->Data) static_cast<TiDbRec*>(link->Data)->Selected = 0;
    CurPos = CurIndex = SelCount = 0;
}
