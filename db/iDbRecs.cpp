#include "db/iDbRecs.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "db/Bytes.h"
#include "db/FileFeed.h"
#include "db/FileIo.h"
#include "db/GaugeRun.h"
#include "db/search/StoreScan.h"
#include "db/simd/TextDecode.h"

TiDbRec* NewRecord() { return new (std::nothrow) TiDbRec{}; }

TiDbRec* FreeRecord(TiDbRec* rec)
{
    if (!rec) return nullptr;
    rec->Id = 0;
    rec->InfoLen = 0;
    rec->TextLen = 0;
    FreeText(rec->Info);
    FreeText(rec->Text);
    rec->Selected = 0;
    delete rec;
    return nullptr;
}

bool AllocTextBuffers(TiDbRec* rec)
{
    if (!rec) return false;
    FreeText(rec->Info);
    FreeText(rec->Text);
    if (rec->InfoLen == 0 && rec->TextLen == 0) {
        rec->Id = 0;
        return true;
    }
    if (rec->InfoLen > 0 && !(rec->Info = NewText(rec->InfoLen))) return false;
    if (rec->TextLen > 0 && !(rec->Text = NewText(rec->TextLen))) return false;
    return true;
}

uint8_t SubstituteByte(uint8_t b) { return static_cast<uint8_t>(b ^ kTextMask); }

void SubstituteBytes(char* bytes, size_t n) { SubstituteCopy(bytes, bytes, n); }

TiDbRecFile::TiDbRecFile() : Chain(new (std::nothrow) TPointerChain("iDbRecs")) {}

TiDbRecFile::~TiDbRecFile()
{
    Clear();
    delete Chain;
    Chain = nullptr;
}

bool TiDbRecFile::OwnsStorage(const TiDbRec* rec) const
{
    const auto p = reinterpret_cast<uintptr_t>(rec);
    const auto first = reinterpret_cast<uintptr_t>(records_.get());
    return records_ && p >= first && p < first + recordCapacity_ * sizeof(TiDbRec);
}

void TiDbRecFile::ClearRequest()
{
    FreeText(Criteria);
    CriteriaLen = 0;
    FreeText(Keywords);
    KeywordsLen = 0;
}

void TiDbRecFile::Clear()
{
    if (Chain) {
        // Records of a load live in the store's block, which goes as a whole; others came
        // from NewRecord. The links go all at once.
        for (TChainLink* link = Chain->Tail; link; link = link->Prev) {
            auto* rec = static_cast<TiDbRec*>(link->Data);
            if (rec && !OwnsStorage(rec)) FreeRecord(rec);
            link->Data = nullptr;
        }
        Chain->Clear();
    }
    records_.reset();
    recordCapacity_ = 0;
    recordsMade_ = 0;
    cutTexts_.clear();
    cutTexts_.shrink_to_fit();
    cutTextsNoted_ = true;
    searchMemory_.reset();
    texts_.reset();
    ClearRequest();
}

bool PlanLoad(uint64_t fileSize, int32_t recordCount, uint64_t recordSize, uint64_t limit, TLoadPlan& plan)
{
    plan = {};
    limit = std::min<uint64_t>(limit, SIZE_MAX);
    if (fileSize >= limit) return false;  // the texts' block holds one byte more
    plan.TextBytes = static_cast<size_t>(fileSize + 1);
    if (recordCount <= 0 || fileSize < 4) return true;
    const uint64_t records = std::min<uint64_t>(static_cast<uint64_t>(recordCount), (fileSize - 4) / 8);
    if (recordSize > 0 && records > limit / recordSize) return false;
    plan.Records = static_cast<size_t>(records);
    plan.RecordBytes = static_cast<size_t>(records * recordSize);
    return true;
}

// The file is read into one buffer that becomes the home of every text: each record's
// Info is moved one byte past the start of its 8-byte header, which makes room for the
// zero behind it and for the zero that ends the previous record's Text (which stays where
// it is). Records come from one block sized by the file, their links from one run of links.
bool TiDbRecFile::LoadFromFile(const std::filesystem::path& path, IProgress* gauge)
{
    TFileFeed feed;
    feed.Open(path);
    return LoadFromFile(feed, gauge);
}

bool TiDbRecFile::LoadFromFile(TFileFeed& feed, IProgress* gauge)
{
    Clear();
    // On every way out the feed's reading ends, and its block goes unless it was kept.
    struct TFeedEnd {
        TFileFeed& feed;
        ~TFeedEnd() { feed.Finish(); }
    } feedEnd{feed};
    if (!feed.IsOpen()) return false;
    const uint64_t size = feed.Size();
    if (size < 4) return false;
    TLoadPlan plan;
    if (!PlanLoad(size, 0, sizeof(TiDbRec), SIZE_MAX, plan)) return true;  // cannot be held

    if (!feed.Started()) feed.Start(false);
    if (!feed.Block()) {
        // No room for the texts: nothing can be loaded, yet the file is sound as far as known.
        return feed.CanRead(4);
    }
    char* const buffer = feed.Block();
    // The bytes come in pieces (read here, or by a thread that began before), each piece
    // decoded while it is still in the processor's cache.
    const size_t fileSize = static_cast<size_t>(size);
    size_t got = 0;
    const auto have = [&](size_t need) {
        if (need <= got) return true;
        const bool had = feed.Have(need);
        got = feed.Got();
        return had;
    };
    // Whether `count` more bytes from `from` (never beyond the file) can be had; compared
    // against what is left, so that no sum made from the file's lengths can wrap.
    const auto haveMore = [&](size_t from, size_t count) { return count <= fileSize - from && have(from + count); };
    if (!have(4)) return false;
    auto* bytes = reinterpret_cast<unsigned char*>(buffer);
    const int32_t recordCount = GetInt32(bytes);

    bool result = true;
    TGaugeRun run(gauge, true);
    run.Start();
    if (recordCount > 0 && Chain) {
        if (PlanLoad(fileSize, recordCount, sizeof(TiDbRec), SIZE_MAX, plan))
            records_.reset(static_cast<TiDbRec*>(AllocBigBlock(plan.RecordBytes)));
        PagesAhead(records_.get(), records_ ? plan.RecordBytes : 0);
        recordCapacity_ = records_ ? plan.Records : 0;
        TLinkRun links(*Chain, recordCapacity_);
        const BuildRecordsFn buildRecords = ChooseBuildRecords();
        TBuildPass pass{buffer, got, 4, 0, records_.get(), &links, &cutTexts_, &cutTextsNoted_};
        const auto count = static_cast<size_t>(recordCount);
        // Without room for the records or their links no record can be kept.
        const bool held = records_ && links.Capacity() == recordCapacity_;
        bool joined = true;
        // The records between two steps of the gauge are built in one go.
        while (held && pass.Made < count) {
            if (pass.Made == recordCapacity_) {
                // The file cannot hold another record: every record takes 8 bytes at least.
                result = false;
                break;
            }
            const auto stepAt = static_cast<uint64_t>(run.NextStep(static_cast<int64_t>(pass.Made) + 1, recordCount));
            const size_t until = static_cast<size_t>(std::min<uint64_t>(std::min(count, recordCapacity_), stepAt));
            pass.Got = got;
            if (const size_t need = buildRecords(pass, until)) {
                if (!haveMore(pass.Pos, need)) {
                    result = false;
                    break;
                }
                continue;
            }
            if (pass.Made == stepAt) {
                if (!(joined = links.Join(pass.Made))) break;
                recordsMade_ = pass.Made;
                run.Step(static_cast<int64_t>(pass.Made), recordCount);
            }
        }
        if (joined) links.Join(pass.Made);
        recordsMade_ = static_cast<size_t>(Chain->Count());
        // Texts noted of records that did not reach the chain (memory failed) are not ours.
        while (!cutTexts_.empty() && cutTexts_.back().first >= recordsMade_) cutTexts_.pop_back();
        // The read ends here: what stays unread is never used.
        TBigBlock<char> texts = feed.Finish();
        texts[pass.Pos] = 0;  // ends the last record's Text
        if (Chain->Count() > 0) texts_ = std::move(texts);
    }
    if (!Chain || Chain->Count() == 0) {
        records_.reset();
        recordCapacity_ = 0;
        recordsMade_ = 0;
        cutTexts_.clear();
    }
    run.Finish();
    return result;
}
