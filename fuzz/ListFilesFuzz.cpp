// The subsection list files: LoadSelection, SaveSelection and InsertIntoListFile against
// the plain reading of the format, over a store of records with ids from the input; a
// save read back gives the same selection; a write that fails at any stage leaves the
// old file (or its absence) byte for byte.

#include <algorithm>
#include <set>
#include <vector>

#include "db/Bytes.h"
#include "db/FileIo.h"
#include "db/ListFiles.h"
#include "db/iDbRecs.h"
#include "fuzz/FuzzInput.h"

namespace {

int g_failStage = -1;  // the write stage that fails, -1: none

bool FailAt(TWriteStage stage) { return static_cast<int>(stage) == g_failStage; }

struct TPlainList {
    bool ok = false;
    std::string criteria, keywords;
    std::vector<int32_t> ids;
};

uint32_t Little(const std::string& b, size_t at, int width)
{
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Two counted strings, then whole ids to the end; a part of an id makes the file bad.
TPlainList PlainList(const std::string& b)
{
    TPlainList list;
    size_t at = 0;
    for (std::string* s : {&list.criteria, &list.keywords}) {
        if (b.size() - at < 2) return list;
        const size_t n = Little(b, at, 2);
        at += 2;
        if (b.size() - at < n) return list;
        *s = b.substr(at, n);
        at += n;
    }
    if ((b.size() - at) % 4 != 0) return list;
    for (; at < b.size(); at += 4) list.ids.push_back(static_cast<int32_t>(Little(b, at, 4)));
    list.ok = true;
    return list;
}

std::string Int32Le(int32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>(static_cast<uint32_t>(v) >> (8 * i) & 0xFF);
    return s;
}

std::string U16Le(size_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }

std::string Text(const char* p, uint16_t n) { return p ? std::string(p, n) : std::string(); }

struct TState {
    std::vector<uint8_t> selected;
    int32_t curPos, curIndex, selCount;
    std::string criteria, keywords;
};

TState StateOf(const TiDbRecFile& store, const std::vector<TiDbRec*>& recs)
{
    TState s{{},
             store.CurPos,
             store.CurIndex,
             store.SelCount,
             Text(store.Criteria, store.CriteriaLen),
             Text(store.Keywords, store.KeywordsLen)};
    for (const TiDbRec* r : recs) s.selected.push_back(r->Selected);
    FUZZ_CHECK((store.Criteria == nullptr) == (store.CriteriaLen == 0), "Criteria nil exactly when empty");
    FUZZ_CHECK((store.Keywords == nullptr) == (store.KeywordsLen == 0), "Keywords nil exactly when empty");
    FUZZ_CHECK(!store.Criteria || store.Criteria[store.CriteriaLen] == '\0', "Criteria ends in a zero");
    FUZZ_CHECK(!store.Keywords || store.Keywords[store.KeywordsLen] == '\0', "Keywords ends in a zero");
    return s;
}

// What LoadSelection must leave: the listed records selected, each id looked for forward
// from the record matched last, then backward from the one before it.
void CheckLoad(const TiDbRecFile& store, const std::vector<TiDbRec*>& recs, bool result, bool exists,
               const std::string& bytes)
{
    const TPlainList list = exists ? PlainList(bytes) : TPlainList{};
    const TState got = StateOf(store, recs);
    const bool want = !recs.empty() && list.ok;
    FUZZ_CHECK(result == want, "LoadSelection gave " + std::to_string(result) + " for " + Shown(bytes));
    if (!want) {
        FUZZ_CHECK(got.curPos == 0 && got.curIndex == 0 && got.selCount == 0, "a failed load selects nothing");
        FUZZ_CHECK(std::count(got.selected.begin(), got.selected.end(), 1) == 0, "a failed load leaves no flag");
        FUZZ_CHECK(got.criteria.empty() && got.keywords.empty(), "a failed load keeps no request");
        return;
    }
    FUZZ_CHECK(got.criteria == list.criteria && got.keywords == list.keywords, "the request of the file");
    std::set<int32_t> storeIds;
    for (const TiDbRec* r : recs) storeIds.insert(r->Id);
    std::vector<uint8_t> selected(recs.size(), 0);
    if (storeIds.size() == recs.size()) {
        size_t last = 0;
        for (int32_t id : list.ids) {
            size_t found = 0;
            for (size_t i = last + 1; i <= recs.size() && !found; ++i)
                if (recs[i - 1]->Id == id) found = i;
            for (size_t i = last; i >= 2 && !found; --i)
                if (recs[i - 2]->Id == id) found = i - 1;
            if (found) {
                selected[found - 1] = 1;
                last = found;
            }
        }
        FUZZ_CHECK(got.selected == selected, "the selected records");
    } else {
        // Records sharing an id: which of them a listed id selects is the search's own
        // affair; every selected one is listed, and every listed id that a record has
        // selects one of them.
        const std::set<int32_t> listed(list.ids.begin(), list.ids.end());
        for (size_t i = 0; i < recs.size(); ++i) {
            FUZZ_CHECK(!got.selected[i] || listed.count(recs[i]->Id), "only listed records are selected");
            selected[i] = got.selected[i];
        }
        for (int32_t id : listed) {
            bool any = !storeIds.count(id);
            for (size_t i = 0; i < recs.size(); ++i) any = any || (recs[i]->Id == id && got.selected[i]);
            FUZZ_CHECK(any, "listed id " + std::to_string(id) + " selects a record");
        }
    }
    const auto first = std::find(selected.begin(), selected.end(), 1);
    const int32_t count = static_cast<int32_t>(std::count(selected.begin(), selected.end(), 1));
    FUZZ_CHECK(got.selCount == count, "SelCount");
    FUZZ_CHECK(got.curPos == (count > 0 ? 1 : 0), "CurPos");
    FUZZ_CHECK(got.curIndex == (count > 0 ? static_cast<int32_t>(first - selected.begin()) + 1 : 0), "CurIndex");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput in(data, size);
    const auto folder = FreshScratchFolder();
    const auto path = folder / "7.dat";

    // The store: up to 12 records, ids mostly small so that lists name them.
    TiDbRecFile store;
    std::vector<TiDbRec*> recs;
    const unsigned count = in.Below(12);
    for (unsigned i = 0; i < count; ++i) {
        TiDbRec* rec = NewRecord();
        rec->Id = in.Flag() ? in.Int32() : static_cast<int32_t>(in.Below(15)) - 3;
        rec->Selected = in.Flag() ? 1 : 0;
        store.Chain->Add(rec);
        recs.push_back(rec);
    }
    // A state before: some request, some counters, which every operation must replace.
    const std::string criteria = in.Bytes(300), keywords = in.Bytes(300);
    store.Criteria = criteria.empty() ? nullptr : NewText(criteria.size(), criteria.data());
    store.CriteriaLen = static_cast<uint16_t>(criteria.size());
    store.Keywords = keywords.empty() ? nullptr : NewText(keywords.size(), keywords.data());
    store.KeywordsLen = static_cast<uint16_t>(keywords.size());
    store.CurPos = store.CurIndex = store.SelCount = in.Flag() ? 1 : 0;

    const unsigned operation = in.Below(2);
    const int faultStage = static_cast<int>(in.Below(4)) - 1;  // -1 or a stage
    const int32_t newId = in.Flag() ? in.Int32() : static_cast<int32_t>(in.Below(15)) - 3;
    const bool exists = !in.Flag();
    const std::string old = in.Rest();
    if (exists) WriteFileBytes(path, old);

    g_failStage = faultStage;
    SetWriteFault(FailAt);
    if (operation == 0) {
        const bool result = store.LoadSelection(path);
        CheckLoad(store, recs, result, exists, old);
    } else if (operation == 1) {
        // Saved: the two strings as the store holds them, then the selected ids.
        std::string want = U16Le(store.CriteriaLen) + criteria + U16Le(store.KeywordsLen) + keywords;
        bool anyId = false;
        for (const TiDbRec* r : recs) {
            if (r->Selected != 1) continue;
            want += Int32Le(r->Id);
            anyId = true;
        }
        const TState before = StateOf(store, recs);
        const bool result = store.SaveSelection(path);
        if (faultStage >= 0) {
            FUZZ_CHECK(!result, "a failed save gives false");
            FUZZ_CHECK(std::filesystem::exists(path) == exists && ReadFileBytes(path) == (exists ? old : ""),
                       "a failed save keeps the old file");
        } else {
            FUZZ_CHECK(result == anyId, "SaveSelection is true when it wrote ids");
            const std::string saved = ReadFileBytes(path);
            FUZZ_CHECK(saved == want, "saved " + Shown(saved));
            // Read back, the same selection and request.
            const bool loaded = store.LoadSelection(path);
            CheckLoad(store, recs, loaded, true, saved);
            std::set<int32_t> ids;
            for (const TiDbRec* r : recs) ids.insert(r->Id);
            if (ids.size() == recs.size() && !recs.empty()) {
                const TState after = StateOf(store, recs);
                FUZZ_CHECK(after.selected == before.selected && after.criteria == before.criteria &&
                               after.keywords == before.keywords,
                           "a save read back gives the same selection and request");
            }
        }
    } else {
        // Inserted: the id before the first larger one, once; a file shorter than 4 bytes
        // becomes an empty request with the id; a broken file stays as it is.
        bool result = false, writes = false;
        std::string want = exists ? old : "";
        if (want.size() < 4) {
            want = std::string(4, '\0') + Int32Le(newId);
            result = writes = true;
        } else if (want.size() >= 4 + Little(want, 0, 2) &&
                   want.size() >= 4 + Little(want, 0, 2) + Little(want, 2 + Little(want, 0, 2), 2)) {
            const size_t start = 4 + Little(want, 0, 2) + Little(want, 2 + Little(want, 0, 2), 2);
            size_t at = start;
            bool present = false;
            for (; at + 4 <= want.size(); at += 4) {
                const int32_t id = static_cast<int32_t>(Little(want, at, 4));
                if (id == newId) present = true;
                if (id >= newId) break;
            }
            if (present) {
                result = true;
            } else if ((want.size() - start) % 4 == 0) {
                want.insert(at, Int32Le(newId));
                result = writes = true;
            }
        }
        const bool got = store.InsertIntoListFile(path, newId);
        if (writes && faultStage >= 0) {
            FUZZ_CHECK(!got, "a failed insert gives false");
            want = exists ? old : "";
        } else {
            FUZZ_CHECK(got == result, "InsertIntoListFile gave " + std::to_string(got) + " for " + Shown(old));
        }
        FUZZ_CHECK(ReadFileBytes(path) == want, "after inserting " + std::to_string(newId) + ": " +
                                                    Shown(ReadFileBytes(path)) + " from " + Shown(old));
        FUZZ_CHECK(std::filesystem::exists(path) == (exists || (writes && faultStage < 0)),
                   "the file is there when written");
    }
    FUZZ_CHECK(!std::filesystem::exists(folder / "7.dat.new"), "nothing is left beside the list");
    SetWriteFault(nullptr);
    return 0;
}
