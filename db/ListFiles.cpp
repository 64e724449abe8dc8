#include "db/ListFiles.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "db/Bytes.h"
#include "db/FileIo.h"
#include "db/iDbRecs.h"

namespace {

std::filesystem::path ListFileIn(const std::filesystem::path& folder, std::string_view digits) {
    if (!IsListNumberText(digits)) return {};
    return folder / (std::string(digits) + ".dat");
}

}  // namespace

bool IsListNumberText(std::string_view digits) {
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

std::filesystem::path UserListFile(const std::filesystem::path& base, std::string_view digits) {
    return ListFileIn(base / "User", digits);
}

std::filesystem::path ShippedListFile(const std::filesystem::path& base, std::string_view digits) {
    return ListFileIn(base / "D" / "Q", digits);
}

std::filesystem::path ListFileToRead(const std::filesystem::path& base, std::string_view digits) {
    std::filesystem::path user = UserListFile(base, digits);
    std::error_code ec;
    if (user.empty() || std::filesystem::exists(user, ec)) return user;
    return ShippedListFile(base, digits);
}

TListRead ParseListFile(std::string_view bytes, TListContents& list) {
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

TListRead ReadListFile(const std::filesystem::path& path, TListContents& list) {
    list = TListContents();
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes)) return TListRead::CannotRead;
    return ParseListFile(bytes, list);
}

namespace {

// A request string of the store: a new buffer, nullptr when empty. False when memory fails.
bool CopyRequestString(const std::string& text, char*& buffer, uint16_t& length) {
    if (text.empty()) return true;
    buffer = NewText(text.size(), text.data());
    if (!buffer) return false;
    length = static_cast<uint16_t>(text.size());
    return true;
}

}  // namespace

bool TiDbRecFile::LoadSelection(const std::filesystem::path& path) {
    CurPos = CurIndex = SelCount = 0;
    ClearRequest();
    if (!Chain || Chain->Count() == 0) return false;
    std::vector<TiDbRec*> records;
    TListContents list;
    try {
        records.reserve(static_cast<size_t>(Chain->Count()));
        for (TChainLink* link = Chain->Head; link; link = link->Next) {
            auto* rec = static_cast<TiDbRec*>(link->Data);
            if (rec) rec->Selected = 0;
            records.push_back(rec);
        }
        if (ReadListFile(path, list) != TListRead::Ok) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }

    bool result = CopyRequestString(list.Criteria, Criteria, CriteriaLen) &&
                  CopyRequestString(list.Keywords, Keywords, KeywordsLen);
    // The search for each id starts right after the record matched last, so ids in
    // store order cost one step each.
    const size_t count = records.size();
    size_t last = 0;  // 1-based position of the record matched last, 0 = none
    for (size_t k = 0; result && k < list.Ids.size(); ++k) {
        const int32_t id = list.Ids[k];
        size_t found = 0;
        for (size_t i = last + 1; i <= count && !found; ++i)
            if (records[i - 1] && records[i - 1]->Id == id) found = i;
        for (size_t i = last; i >= 2 && !found; --i)
            if (records[i - 2] && records[i - 2]->Id == id) found = i - 1;
        if (found) {
            records[found - 1]->Selected = 1;
            last = found;
        }
    }

    if (!result) {
        // Nothing of a broken list stays selected, so the selection matches SelCount.
        for (TiDbRec* rec : records)
            if (rec) rec->Selected = 0;
        ClearRequest();
        return false;
    }
    for (size_t i = 1; i <= count; ++i) {
        if (records[i - 1] && records[i - 1]->Selected) {
            if (SelCount == 0) {
                CurPos = 1;
                CurIndex = static_cast<int32_t>(i);
            }
            ++SelCount;
        }
    }
    return true;
}

bool TiDbRecFile::SaveSelection(const std::filesystem::path& path) {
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
    return WriteFileAtomically(path, bytes) && anyId;
}

bool TiDbRecFile::InsertIntoListFile(const std::filesystem::path& path, int32_t id) {
    if (path.empty()) return false;
    try {
        std::string bytes;
        std::error_code ec;
        if (std::filesystem::exists(path, ec) && !ReadWholeFile(path, bytes)) return false;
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
