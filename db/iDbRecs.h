#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/BigBlock.h"
#include "db/Chains.h"

#include "db/InfoFields.h"
class IProgress;
struct TSearchMemory;
class TFileFeed;

// One quotation. Copies handed out by the store share its buffers: never free or change them.
struct TiDbRec {
    int32_t Id = 0;
    uint16_t InfoLen = 0;
    uint16_t TextLen = 0;
    char* Info = nullptr;  // InfoLen + 1 bytes, zero-terminated; nullptr when InfoLen is 0
    char* Text = nullptr;  // TextLen + 1 bytes, zero-terminated; nullptr when TextLen is 0
    uint8_t Selected = 0;  // 1 while the record belongs to the selection
    // Set by the loader, for the search's author test to read before Info itself: Info's
    // first byte, and where its first bar stands (kNoBar when it has none).
    uint8_t InfoHead = 0;
    uint16_t FirstBar = kNoBar;
    static constexpr uint16_t kNoBar = 0xFFFF;
};

// A record with every field zero; nullptr when memory fails. Free it with FreeRecord.
TiDbRec* NewRecord();
// Zeroes the record, frees its buffers and the record itself; always gives nullptr.
TiDbRec* FreeRecord(TiDbRec* rec);
// Frees the record's buffers, then allocates new ones (new char[], zero-terminated) for
// InfoLen and TextLen. Both lengths 0 leave a record with Id 0. False when memory fails.
bool AllocTextBuffers(TiDbRec* rec);

// The byte substitution of the database file's texts: a fixed self-inverse permutation.
// The loader and the tool that writes the file share it.
uint8_t SubstituteByte(uint8_t b);
// Passes n bytes through SubstituteByte in place.
void SubstituteBytes(char* bytes, size_t n);

// The memory LoadFromFile asks for, worked out from the file's size and its record count
// before anything is allocated: one block of fileSize + 1 bytes for the texts and one of
// records, no more records than the count announces or the file can hold (8 bytes each
// at least). Every product is checked against `limit`, the largest block the platform
// can address (SIZE_MAX where the loader asks; a test passes a 32-bit limit to see what
// the i686 build does): false when a block would not fit, so that no block is ever sized
// by a wrapped product.
struct TLoadPlan {
    size_t TextBytes = 0;
    size_t Records = 0;
    size_t RecordBytes = 0;
};
bool PlanLoad(uint64_t fileSize, int32_t recordCount, uint64_t recordSize, uint64_t limit, TLoadPlan& plan);

// What the search panel hands to Search. The caller owns both buffers; Search lowercases
// the letters A to Z of Keywords in place and changes nothing else.
struct TSearchRequest {
    char* Criteria = nullptr;  // JoinInfo of the six criteria
    uint16_t CriteriaLen = 0;
    char* Keywords = nullptr;  // the keyword string, nullptr when empty
    uint16_t KeywordsLen = 0;
};

// The record store: every quotation of the database in memory, in file order, with the
// current selection and the request that produced it. Operations report failure by
// false, nullptr or zero and never throw.
class TiDbRecFile {
public:
    TPointerChain* Chain = nullptr;  // one link per record; nullptr only when memory failed
    int32_t CurPos = 0;  // position of the current record among the selected, 0 = none
    int32_t CurIndex = 0;  // chain position of the record at CurPos, 0 = not known
    int32_t SelCount = 0;  // number of selected records
    char* Criteria = nullptr;  // criteria string of the current selection
    uint16_t CriteriaLen = 0;
    char* Keywords = nullptr;  // keyword string of the current selection
    uint16_t KeywordsLen = 0;

    TiDbRecFile();  // Create
    virtual ~TiDbRecFile();  // Destroy

    TiDbRecFile(const TiDbRecFile&) = delete;
    TiDbRecFile& operator=(const TiDbRecFile&) = delete;

    // Replaces the store's contents by the records of the database file. False when the
    // file cannot be read or ends inside a record (the complete records before stay).
    bool LoadFromFile(const std::filesystem::path& path, IProgress* gauge);
    // The same from a feed of the file that may have begun to read it already.
    bool LoadFromFile(TFileFeed& feed, IProgress* gauge);

    // Selection; positions among the selected records count from 1.
    int32_t IndexOfPos(int32_t n);  // chain position of the n-th selected record, 0 = none
    TiDbRec GetRecordAt(int32_t n);  // copy of it (all zero when none); it becomes current
    bool Deselect(int32_t n);
    void SelectAll();
    void DeselectAll();

    // Selects the records that satisfy the request and keeps a copy of it.
    void Search(TSearchRequest& request, IProgress* gauge);

    // Subsection list files.
    bool LoadSelection(const std::filesystem::path& path);
    // True when the file was written with at least one id. written, when given, tells
    // whether the file was written at all (with no record selected it holds the request
    // alone, which still gives false).
    bool SaveSelection(const std::filesystem::path& path, bool* written = nullptr);
    // Adds id to the list in place of its order (a missing list becomes a new one). False,
    // with the file as it was, when it cannot be read, ends inside its request or an id,
    // cannot be written, or it cannot be told whether it exists.
    bool InsertIntoListFile(const std::filesystem::path& path, int32_t id);

    // The distinct values of field 1, 3, 4 or 5 that begin with letter ("A".."Z", any
    // case), or all of them for '*', sorted in the collation order; for field 3 only the
    // text before the first comma. Replaces the contents of values.
    void CollectValues(int field, char letter, std::vector<std::string>* values, IProgress* gauge);
    // The same for several fields and one letter in one pass over the records: each list
    // gets what CollectValues of its field alone gives it.
    struct TValueList {
        int Field;
        std::vector<std::string>* Values;
    };
    void CollectValues(const TValueList* lists, size_t count, char letter, IProgress* gauge);

private:
    void Clear();
    void ClearRequest();
    bool OwnsStorage(const TiDbRec* rec) const;

    // The records of the last load and the decoded texts they point into.
    TBigBlock<char> texts_;
    TBigBlock<TiDbRec> records_;
    size_t recordCapacity_ = 0;
    size_t recordsMade_ = 0;  // records_[0] to records_[recordsMade_ - 1] hold records, in file order
    // The records of the load whose text holds a NUL before its length, where the text
    // ends as shown: (index in records_, the NUL's place), in file order. The loader notes
    // them while it decodes the texts, so that a search need not look for them; when one
    // could not be noted, cutTextsNoted_ is false.
    std::vector<std::pair<size_t, size_t>> cutTexts_;
    bool cutTextsNoted_ = true;

    // Kept by Search from one search to the next, so that a search takes no fresh memory
    // (db/search/StoreScan.h); made by the first search after a load.
    std::unique_ptr<TSearchMemory> searchMemory_;
};
