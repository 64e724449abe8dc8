#include "db/iDbRecs.h"

#include <bit>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

#include "db/Bytes.h"
#include "db/FileFeed.h"
#include "db/FileIo.h"
#include "db/GaugeRun.h"
#include "db/Search.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PARVEL_WIDE_DECODE 1
#endif

namespace {

// Every text byte of the database file is stored XOR this mask: a self-inverse
// permutation without fixed points, which the loader can undo many bytes at a time.
constexpr uint8_t kTextMask = 0xA5;

}  // namespace

TiDbRec* NewRecord() { return new (std::nothrow) TiDbRec{}; }

TiDbRec* FreeRecord(TiDbRec* rec) {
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

bool AllocTextBuffers(TiDbRec* rec) {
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

namespace {
// Copies n bytes through the substitution, a vector of bytes at a time. dst may equal src
// or lie below it (the loader moves each Info a few bytes down while decoding it). The
// vectors are 16 bytes wide everywhere, 32 or 64 where the processor has them.
using Lanes16 = uint8_t __attribute__((vector_size(16)));

// Where the first lane of `same` (all ones or zero per lane) that is set stands; 16 when none.
inline size_t FirstSet(Lanes16 same) {
#if defined(__SSE2__)
    return static_cast<size_t>(__builtin_ctz(static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(same))) | 0x10000u));
#else
    static_assert(std::endian::native == std::endian::little);  // the lanes are read as two halves
    uint64_t halves[2];
    std::memcpy(halves, &same, 16);
    if (halves[0]) return static_cast<size_t>(__builtin_ctzll(halves[0])) / 8;
    if (halves[1]) return 8 + static_cast<size_t>(__builtin_ctzll(halves[1])) / 8;
    return 16;
#endif
}

#if defined(PARVEL_WIDE_DECODE)
using Lanes32 = uint8_t __attribute__((vector_size(32)));
using Lanes64 = uint8_t __attribute__((vector_size(64)));

// The wide ones take their vector by reference: where the caller is not inlined into a
// wide decode (unoptimised builds), it was built without AVX and can pass it only in memory.
__attribute__((target("avx2"))) inline size_t FirstSet(const Lanes32& same) {
    const uint64_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(same)));
    return static_cast<size_t>(__builtin_ctzll(bits | (uint64_t{1} << 32)));
}
#endif

// Where the first lane that holds `b` stands; the vector's width when none does.
inline size_t FindByte(Lanes16 block, uint8_t b) { return FirstSet((Lanes16)(block == (Lanes16{} + b))); }

#if defined(PARVEL_WIDE_DECODE)
__attribute__((target("avx2"))) inline size_t FindByte(const Lanes32& block, uint8_t b) {
    return FirstSet((Lanes32)(block == (Lanes32{} + b)));
}

// Compared straight into a mask: through a vector of lanes it costs two more steps.
__attribute__((target("avx512bw"))) inline size_t FindByte(const Lanes64& block, uint8_t b) {
    const uint64_t bits = _mm512_cmpeq_epi8_mask(reinterpret_cast<__m512i>(block), _mm512_set1_epi8(static_cast<char>(b)));
    return bits ? static_cast<size_t>(__builtin_ctzll(bits)) : 64;
}
#endif

// The next narrower vector, for what is shorter than a vector; void below 16 bytes.
template <class Lanes>
struct THalf {
    using Type = void;
};
#if defined(PARVEL_WIDE_DECODE)
template <>
struct THalf<Lanes64> {
    using Type = Lanes32;
};
template <>
struct THalf<Lanes32> {
    using Type = Lanes16;
};
#endif

// Copies n bytes through the substitution and gives where the first byte `wanted` of the
// result stands (n when there is none); with wanted -1 it looks for none. Vectors go from
// the start, and the last one ends exactly at the n-th byte, overlapping the one before it;
// what is shorter than a vector goes as narrower vectors, the last few bytes one at a time.
// Nothing before src or dst, or behind their n bytes, is read or written: a wider store
// reaching into the bytes that the next record's loads read would make those loads wait
// until it is done, as the processor cannot hand them bytes from a store that covers them
// only in part. The last vector is read before anything is written, as the one before it
// may overwrite part of it (and dst may lie a few bytes below src).
template <class Lanes, int wanted>
inline size_t SubstituteCopyAndFind(char* dst, const char* src, size_t n) {
    constexpr size_t width = sizeof(Lanes);
    if (n < width) {
        if constexpr (!std::is_void_v<typename THalf<Lanes>::Type>) {
            return SubstituteCopyAndFind<typename THalf<Lanes>::Type, wanted>(dst, src, n);
        } else {
            size_t found = n;
            for (size_t i = 0; i < n; ++i) {
                dst[i] = static_cast<char>(SubstituteByte(static_cast<uint8_t>(src[i])));
                if constexpr (wanted >= 0)
                    if (found == n && dst[i] == static_cast<char>(wanted)) found = i;
            }
            return found;
        }
    }
    const Lanes mask = Lanes{} + kTextMask;
    Lanes last;
    std::memcpy(&last, src + n - width, width);
    last ^= mask;
    size_t found = n;
    for (size_t i = 0; i + width < n; i += width) {
        Lanes block;
        std::memcpy(&block, src + i, width);
        block ^= mask;
        std::memcpy(dst + i, &block, width);
        if constexpr (wanted >= 0) {
            if (found == n) {
                const size_t at = FindByte(block, static_cast<uint8_t>(wanted));
                if (at < width) found = i + at;
            }
        }
    }
    std::memcpy(dst + n - width, &last, width);
    if constexpr (wanted >= 0) {
        // Bytes it shares with the vector before were looked at there.
        if (found == n) {
            const size_t at = FindByte(last, static_cast<uint8_t>(wanted));
            if (at < width) found = n - width + at;
        }
    }
    return found;
}

// Decodes one record whose 8-byte header stands at `at`: its Info moves one byte down and
// gets its zero, its Text is decoded where it stands. Gives where Info's first bar and Text's first NUL stand (the length
// when there is none).
struct TDecoded {
    size_t Bar;
    size_t Nul;
};

template <class Lanes>
inline TDecoded DecodeRecordAs(char* at, size_t infoLen, size_t textLen) {
    TDecoded d{0, 0};
    if (infoLen > 0) {
        char* info = at + 1;
        d.Bar = SubstituteCopyAndFind<Lanes, '|'>(info, at + 8, infoLen);
        info[infoLen] = '\0';
    }
    if (textLen > 0) {
        char* text = at + 8 + infoLen;
        d.Nul = SubstituteCopyAndFind<Lanes, 0>(text, text, textLen);
    }
    return d;
}

// Where a load stands in its pass over the file's bytes, for the loops below.
struct TBuildPass {
    char* Bytes;      // the file, read into the texts' block
    size_t Got;       // how many of its bytes are there
    size_t Pos;       // where the next record's header stands
    size_t Made;      // records built: Records[0] to Records[Made - 1], each in its link
    TiDbRec* Records;
    TLinkRun* Links;
    std::vector<std::pair<size_t, size_t>>* CutTexts;
    bool* CutTextsNoted;
};

// Seldom needed, and kept out of the loops.
__attribute__((noinline, cold)) void NoteCutText(TBuildPass& pass, size_t record, size_t nul) {
    try {
        pass.CutTexts->emplace_back(record, nul);
    } catch (const std::bad_alloc&) {
        *pass.CutTextsNoted = false;  // a search looks for them itself
    }
}

// Builds records, each in the next link of the run, until `until` are made or the next one
// is not all there yet. Gives how many bytes from Pos the next record needs then (8 when
// its header is missing), or 0 when `until` was reached.
template <class Lanes>
inline size_t BuildRecordsAs(TBuildPass& pass, size_t until) {
    char* const bytes = pass.Bytes;
    const size_t got = pass.Got;
    TiDbRec* const records = pass.Records;
    TLinkRun& links = *pass.Links;
    size_t pos = pass.Pos;
    size_t made = pass.Made;
    size_t need = 0;
    while (made < until) {
        if (got - pos < 8) {
            need = 8;
            break;
        }
        const char* header = bytes + pos;
        const int32_t id = GetInt32(header);
        const uint16_t infoLen = GetUInt16(header + 4);
        const uint16_t textLen = GetUInt16(header + 6);
        const size_t body = size_t{infoLen} + textLen;
        if (got - pos - 8 < body) {
            need = 8 + body;
            break;
        }
        bytes[pos] = 0;  // ends the previous record's Text
        const TDecoded d = DecodeRecordAs<Lanes>(bytes + pos, infoLen, textLen);
        char* const info = bytes + pos + 1;
        // The block is raw memory: each record is made where it is first needed, each
        // field written once.
        TiDbRec* rec = ::new (static_cast<void*>(records + made)) TiDbRec{
            (infoLen == 0 && textLen == 0) ? 0 : id,
            infoLen,
            textLen,
            infoLen > 0 ? info : nullptr,
            textLen > 0 ? info + 7 + infoLen : nullptr,
            0,
            infoLen > 0 ? static_cast<uint8_t>(info[0]) : uint8_t{0},
            d.Bar < infoLen ? static_cast<uint16_t>(d.Bar) : TiDbRec::kNoBar,
        };
        links.Fill(made, rec);
        // A text ends at its first NUL, as shown; the few that hold one are noted.
        if (d.Nul < textLen) [[unlikely]]
            NoteCutText(pass, made, d.Nul);
        pos += 8 + body;
        ++made;
    }
    pass.Pos = pos;
    pass.Made = made;
    return need;
}

using BuildRecordsFn = size_t (*)(TBuildPass&, size_t);

__attribute__((flatten)) size_t BuildRecords16(TBuildPass& pass, size_t until) {
    return BuildRecordsAs<Lanes16>(pass, until);
}

#if defined(PARVEL_WIDE_DECODE)
__attribute__((target("avx2"), flatten)) size_t BuildRecords32(TBuildPass& pass, size_t until) {
    return BuildRecordsAs<Lanes32>(pass, until);
}

__attribute__((target("avx512bw"), flatten)) size_t BuildRecords64(TBuildPass& pass, size_t until) {
    return BuildRecordsAs<Lanes64>(pass, until);
}
#endif

// The widest loop the processor has, within the limit the scans keep (tests lower it to
// run every width on one machine).
BuildRecordsFn ChooseBuildRecords() {
#if defined(PARVEL_WIDE_DECODE)
    switch (TTermFinder::ScanWidth()) {
    case 2: return BuildRecords64;
    case 1: return BuildRecords32;
    default: break;
    }
#endif
    return BuildRecords16;
}

void SubstituteCopy(char* dst, const char* src, size_t n) { SubstituteCopyAndFind<Lanes16, -1>(dst, src, n); }
}  // namespace

void SubstituteBytes(char* bytes, size_t n) { SubstituteCopy(bytes, bytes, n); }

const std::string& TInfoFields::Field(int number) const {
    switch (number) {
    case 1: return Author;
    case 2: return AuthorLifetime;
    case 3: return AuthorKind;
    case 4: return Source;
    case 5: return Publisher;
    default: return Year;
    }
}

TInfoFields SplitInfo(const char* info) {
    TInfoFields f;
    if (!info) return f;
    std::string_view s(info);
    std::string* firstFive[] = {&f.Author, &f.AuthorLifetime, &f.AuthorKind, &f.Source, &f.Publisher};
    for (std::string* field : firstFive) {
        const size_t bar = s.find('|');
        if (bar == std::string_view::npos) continue;
        field->assign(s.substr(0, bar));
        s.remove_prefix(bar + 1);
    }
    f.Year.assign(s.substr(0, s.find('|')));
    return f;
}

bool JoinInfo(const TInfoFields& fields, char*& buffer, uint16_t& length) {
    FreeText(buffer);
    length = 0;
    size_t total = 5;
    for (int n = 1; n <= 6; ++n) total += fields.Field(n).size();
    if (total > 0xFFFF) return false;  // the 16-bit length must not wrap
    buffer = NewText(total);
    if (!buffer) return false;
    char* p = buffer;
    for (int n = 1; n <= 6; ++n) {
        const std::string& s = fields.Field(n);
        std::memcpy(p, s.data(), s.size());
        p += s.size();
        if (n < 6) *p++ = '|';
    }
    length = static_cast<uint16_t>(total);
    return true;
}

TiDbRecFile::TiDbRecFile() : Chain(new (std::nothrow) TPointerChain("iDbRecs")) {}

TiDbRecFile::~TiDbRecFile() {
    Clear();
    delete Chain;
    Chain = nullptr;
}

bool TiDbRecFile::OwnsStorage(const TiDbRec* rec) const {
    const auto p = reinterpret_cast<uintptr_t>(rec);
    const auto first = reinterpret_cast<uintptr_t>(records_.get());
    return records_ && p >= first && p < first + recordCapacity_ * sizeof(TiDbRec);
}

void TiDbRecFile::ClearRequest() {
    FreeText(Criteria);
    CriteriaLen = 0;
    FreeText(Keywords);
    KeywordsLen = 0;
}

void TiDbRecFile::Clear() {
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
    searchMemory_ = TSearchMemory();
    texts_.reset();
    ClearRequest();
}

bool PlanLoad(uint64_t fileSize, int32_t recordCount, uint64_t recordSize, uint64_t limit, TLoadPlan& plan) {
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
bool TiDbRecFile::LoadFromFile(const std::filesystem::path& path, IProgress* gauge) {
    TFileFeed feed;
    feed.Open(path);
    return LoadFromFile(feed, gauge);
}

bool TiDbRecFile::LoadFromFile(TFileFeed& feed, IProgress* gauge) {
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
