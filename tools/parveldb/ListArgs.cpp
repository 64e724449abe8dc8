#include "tools/parveldb/ListArgs.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_map>

#include "db/FileIo.h"

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

char* CopyBuffer(const std::string& s)
{
    if (s.empty()) return nullptr;
    char* b = new (std::nothrow) char[s.size() + 1];
    if (b) std::memcpy(b, s.c_str(), s.size() + 1);
    return b;
}

std::string LengthPrefixed(const std::string& s)
{
    std::string b;
    b += static_cast<char>(s.size() & 0xFF);
    b += static_cast<char>((s.size() >> 8) & 0xFF);
    return b + s;
}

}  // namespace

bool ParseIdList(std::string_view text, std::vector<int32_t>& ids, std::string& error)
{
    ids.clear();
    if (Trim(text).empty()) return true;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string_view item =
            Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        int32_t id = 0;
        auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
        if (item.empty() || ec != std::errc() || ptr != item.data() + item.size()) {
            error = std::string(item) + ": not a 32-bit whole number";
            return false;
        }
        ids.push_back(id);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

std::string FormatIdList(const std::vector<int32_t>& ids)
{
    std::string s;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(ids[i]);
    }
    return s;
}

bool CheckRequestStrings(const TListContents& list, std::string& error)
{
    constexpr size_t kMax = std::numeric_limits<uint16_t>::max();
    if (list.Criteria.size() > kMax || list.Keywords.size() > kMax) {
        error = "criteria and keywords hold at most 65535 characters each";
        return false;
    }
    if (!list.Criteria.empty() && std::count(list.Criteria.begin(), list.Criteria.end(), '|') != 5) {
        error = "--criteria must be six fields joined by five bars '|' (or empty)";
        return false;
    }
    return true;
}

bool WriteListFile(const std::filesystem::path& path, const TListContents& list, TiDbRecFile* database,
                   std::string& error)
{
    std::vector<int32_t> ids = list.Ids;
    std::sort(ids.begin(), ids.end());
    auto twice = std::adjacent_find(ids.begin(), ids.end());
    if (twice != ids.end()) {
        error = "id " + std::to_string(*twice) + " given twice";
        return false;
    }

    TiDbRecFile bare;
    TiDbRecFile& store = database ? *database : bare;
    if (!store.Chain) {
        error = "out of memory";
        return false;
    }
    if (database) {
        std::unordered_map<int32_t, TiDbRec*> byId;
        for (TChainLink* link = store.Chain->Head; link; link = link->Next) {
            auto* rec = static_cast<TiDbRec*>(link->Data);
            if (rec) {
                rec->Selected = 0;
                byId.emplace(rec->Id, rec);
            }
        }
        for (int32_t id : ids) {
            auto it = byId.find(id);
            if (it == byId.end()) {
                error = "id " + std::to_string(id) + " is not in the database";
                return false;
            }
            it->second->Selected = 1;
        }
    } else {
        // Bare records in ascending order: the store writes them as a database would.
        for (int32_t id : ids) {
            TiDbRec* rec = NewRecord();
            if (!rec || !store.Chain->Add(rec)) {
                FreeRecord(rec);
                error = "out of memory";
                return false;
            }
            rec->Id = id;
            rec->Selected = 1;
        }
    }

    // The request the list file carries, as a search leaves it in the store.
    delete[] store.Criteria;
    delete[] store.Keywords;
    store.Criteria = CopyBuffer(list.Criteria);
    store.CriteriaLen = store.Criteria ? static_cast<uint16_t>(list.Criteria.size()) : 0;
    store.Keywords = CopyBuffer(list.Keywords);
    store.KeywordsLen = store.Keywords ? static_cast<uint16_t>(list.Keywords.size()) : 0;
    if (store.CriteriaLen != list.Criteria.size() || store.KeywordsLen != list.Keywords.size()) {
        error = "out of memory";
        return false;
    }

    // SaveSelection counts a list without ids as not saved, although it writes the file:
    // then the file must hold exactly the two strings.
    if (!store.SaveSelection(path)) {
        std::string written;
        const bool emptyListWritten = ids.empty() && ReadWholeFile(path, written) &&
                                      written == LengthPrefixed(list.Criteria) + LengthPrefixed(list.Keywords);
        if (!emptyListWritten) {
            error = "cannot be written";
            return false;
        }
    }
    return true;
}
