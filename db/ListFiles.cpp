#include "db/ListFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "db/Bytes.h"
#include "db/FileIo.h"
#include "db/iDbRecs.h"

namespace {

// Where the records of a list's ids stand in the store. The store's one pass notes, for
// every id the list names, its records with their positions in ascending order; so a
// list costs that pass plus a few steps per id, however its ids are ordered and whether
// or not the store still holds them.
class TListIndex {
public:
    struct TPlace {
        size_t Position = 0;  // 1-based store position; 0 = none
        TiDbRec* Record = nullptr;
    };

    explicit TListIndex(const std::vector<int32_t>& ids)
    {
        size_t capacity = 16;
        int bits = 4;
        for (; capacity < 2 * ids.size(); capacity *= 2) ++bits;
        mask_ = capacity - 1;
        shift_ = 64 - bits;
        slots_.assign(capacity, -1);
        for (int32_t id : ids) {
            size_t at = Home(id);
            while (slots_[at] >= 0 && keys_[static_cast<size_t>(slots_[at])] != id) at = (at + 1) & mask_;
            if (slots_[at] < 0) {
                slots_[at] = static_cast<int32_t>(keys_.size());
                keys_.push_back(id);
            }
        }
        places_.resize(keys_.size());
    }

    // Called for every record in store order.
    void Note(TiDbRec* rec, size_t position)
    {
        if (const int32_t slot = Slot(rec->Id); slot >= 0)
            places_[static_cast<size_t>(slot)].push_back({position, rec});
    }

    // The first record with the id behind position last, else the last one before it;
    // none when the store holds no other record with that id.
    TPlace Find(int32_t id, size_t last) const
    {
        const int32_t slot = Slot(id);
        if (slot < 0) return {};
        const std::vector<TPlace>& at = places_[static_cast<size_t>(slot)];
        auto behind =
            std::partition_point(at.begin(), at.end(), [last](const TPlace& p) { return p.Position <= last; });
        if (behind != at.end()) return *behind;
        auto before = std::partition_point(at.begin(), at.end(), [last](const TPlace& p) { return p.Position < last; });
        return before == at.begin() ? TPlace{} : *(before - 1);
    }

private:
    // Multiplicative hashing: the top bits of the product mix every bit of the id.
    size_t Home(int32_t id) const
    {
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15u) >> shift_);
    }
    int32_t Slot(int32_t id) const
    {
        for (size_t at = Home(id);; at = (at + 1) & mask_) {
            const int32_t slot = slots_[at];
            if (slot < 0 || keys_[static_cast<size_t>(slot)] == id) return slot;
        }
    }

    size_t mask_ = 0;
    int shift_ = 60;
    std::vector<int32_t> slots_;  // index into keys_, -1 = free
    std::vector<int32_t> keys_;  // the distinct ids of the list
    std::vector<std::vector<TPlace>> places_;
};

std::filesystem::path ListFileIn(const std::filesystem::path& folder, std::string_view digits)
{
    if (!IsListNumberText(digits)) return {};
    return folder / (std::string(digits) + ".dat");
}

}  // namespace

bool IsListNumberText(std::string_view digits)
{
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

std::filesystem::path UserListFile(const std::filesystem::path& base, std::string_view digits)
{
    return ListFileIn(base / "User", digits);
}

std::filesystem::path ShippedListFile(const std::filesystem::path& base, std::string_view digits)
{
    return ListFileIn(base / "D" / "Q", digits);
}

std::filesystem::path ListFileToRead(const std::filesystem::path& base, std::string_view digits)
{
    std::filesystem::path user = UserListFile(base, digits);
    if (user.empty()) return user;
    switch (FilePresence(user)) {
    case TPresence::Present:
        return user;
    case TPresence::Absent:
        return ShippedListFile(base, digits);
    case TPresence::Unknown:
        break;
    }
    // The shipped copy read in its place would be written back over the user's own.
    return {};
}

TListRead ParseListFile(std::string_view bytes, TListContents& list)
{
    list = TListContents();
    size_t at = 0;
    const auto readString = [&](std::string& text, TListRead cutInLength, TListRead cutInText) {
        if (bytes.size() - at < 2) return cutInLength;
        const uint16_t n = GetUInt16(bytes.data() + at);
        at += 2;
        if (bytes.size() - at < n) return cutInText;
        text.assign(bytes.substr(at, n));
        at += n;
        return TListRead::Ok;
    };
    if (TListRead r = readString(list.Criteria, TListRead::CutInCriteriaLength, TListRead::CutInCriteria);
        r != TListRead::Ok)
        return r;
    if (TListRead r = readString(list.Keywords, TListRead::CutInKeywordsLength, TListRead::CutInKeywords);
        r != TListRead::Ok)
        return r;
    list.Ids.reserve((bytes.size() - at) / 4);
    for (; bytes.size() - at >= 4; at += 4) list.Ids.push_back(GetInt32(bytes.data() + at));
    return at == bytes.size() ? TListRead::Ok : TListRead::CutInId;
}

TListRead ReadListFile(const std::filesystem::path& path, TListContents& list)
{
    list = TListContents();
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes)) return TListRead::CannotRead;
    return ParseListFile(bytes, list);
}

namespace {

// A request string of the store: a new buffer, nullptr when empty. False when memory fails.
bool CopyRequestString(const std::string& text, char*& buffer, uint16_t& length)
{
    if (text.empty()) return true;
    buffer = NewText(text.size(), text.data());
    if (!buffer) return false;
    length = static_cast<uint16_t>(text.size());
    return true;
}

}  // namespace

bool TiDbRecFile::LoadSelection(const std::filesystem::path& path)
{
    CurPos = CurIndex = SelCount = 0;
    ClearRequest();
    if (!Chain || Chain->Count() == 0) return false;
    TListContents list;
    bool valid = false;
    std::unique_ptr<TListIndex> index;
    try {
        // A list that ends inside an id is broken as a whole: nothing of it is selected.
        valid = ReadListFile(path, list) == TListRead::Ok && CopyRequestString(list.Criteria, Criteria, CriteriaLen) &&
                CopyRequestString(list.Keywords, Keywords, KeywordsLen);
        if (valid) index = std::make_unique<TListIndex>(list.Ids);
        // One pass over the store clears the old selection and notes the list's records.
        size_t position = 0;
        for (TChainLink* link = Chain->Head; link; link = link->Next) {
            ++position;
            if (auto* rec = static_cast<TiDbRec*>(link->Data)) {
                rec->Selected = 0;
                if (index) index->Note(rec, position);
            }
        }
    } catch (const std::bad_alloc&) {
        for (TChainLink* link = Chain->Head; link; link = link->Next)
            if (auto* rec = static_cast<TiDbRec*>(link->Data)) rec->Selected = 0;
        valid = false;
    }
    if (!valid) {
        ClearRequest();
        return false;
    }
    // Each id takes the first record with that id behind the record matched last, else
    // the nearest one before it; so ids in store order select one record each.
    size_t last = 0;  // position of the record matched last, 0 = none
    size_t first = 0;
    for (int32_t id : list.Ids) {
        const TListIndex::TPlace found = index->Find(id, last);
        if (!found.Record) continue;
        if (!found.Record->Selected) {
            found.Record->Selected = 1;
            ++SelCount;
            if (first == 0 || found.Position < first) first = found.Position;
        }
        last = found.Position;
    }
    if (SelCount > 0) {
        CurPos = 1;
        CurIndex = static_cast<int32_t>(first);
    }
    return true;
}

bool TiDbRecFile::SaveSelection(const std::filesystem::path& path, bool* written)
{
    if (written) *written = false;
    if (path.empty()) return false;
    bool anyId = false;
    std::string bytes;
    try {
        AppendUInt16(bytes, Criteria ? CriteriaLen : 0);
        if (Criteria) bytes.append(Criteria, CriteriaLen);
        AppendUInt16(bytes, Keywords ? KeywordsLen : 0);
        if (Keywords) bytes.append(Keywords, KeywordsLen);
        if (Chain) {
            for (TChainLink* link = Chain->Head; link; link = link->Next) {
                const auto* rec = static_cast<const TiDbRec*>(link->Data);
                if (rec && rec->Selected == 1) {
                    bytes += Int32Bytes(rec->Id);
                    anyId = true;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // With no id the two strings are still written, yet that counts as no list saved.
    const bool ok = WriteFileAtomically(path, bytes);
    if (written) *written = ok;
    return ok && anyId;
}

bool TiDbRecFile::InsertIntoListFile(const std::filesystem::path& path, int32_t id)
{
    if (path.empty()) return false;
    try {
        std::string bytes;
        const TPresence presence = FilePresence(path);
        if (presence == TPresence::Unknown) return false;  // a new list would replace one that may be there
        if (presence == TPresence::Present && !ReadWholeFile(path, bytes)) return false;
        if (bytes.size() < 4) return WriteFileAtomically(path, std::string(4, '\0') + Int32Bytes(id));

        const size_t criteriaEnd = 2 + static_cast<size_t>(GetUInt16(bytes.data()));
        if (bytes.size() < criteriaEnd + 2) return false;
        const size_t idsStart = criteriaEnd + 2 + GetUInt16(bytes.data() + criteriaEnd);
        if (bytes.size() < idsStart) return false;

        // The ids are kept ascending: the new one goes before the first larger one.
        size_t at = idsStart;
        for (; at < bytes.size(); at += 4) {
            if (bytes.size() - at < 4) return false;  // ends inside an id
            const int32_t present = GetInt32(bytes.data() + at);
            if (present == id) return true;
            if (present > id) break;
        }
        // A list ending inside an id cannot take an id in the middle without damage.
        if ((bytes.size() - idsStart) % 4 != 0) return false;
        bytes.insert(at, Int32Bytes(id));
        return WriteFileAtomically(path, bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CopyListFile(const std::filesystem::path& source, const std::filesystem::path& dest)
{
    if (source.empty() || dest.empty()) return false;
    if (FilePresence(source) != TPresence::Present) return false;
    try {
        std::string bytes;
        return ReadWholeFile(source, bytes) && WriteFileAtomically(dest, bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
