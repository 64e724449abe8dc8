#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "db/Collate.h"
#include "db/GaugeRun.h"
#include "db/iDbRecs.h"

namespace {

// Fields 1 to last (at most 5) of an Info string, by the rules of SplitInfo, without
// copying: a field that no bar ends is empty. Every record's Info is split on the first
// filling, so the bars are looked for here, sixteen bytes at a time where the processor
// compares that many at once, instead of by a library call per field. Where the first
// bar stands is known of the records of a load (the loader noted it): the search for bars
// then begins behind it.
struct TInfoViews {
    static constexpr size_t kBarUnknown = SIZE_MAX;
    static constexpr size_t kNoBar = SIZE_MAX - 1;

    std::string_view Field[5];

    TInfoViews(std::string_view info, int last, size_t firstBar)
    {
        const char* p = info.data();
        const size_t n = info.size();
        size_t start = 0, i = 0;
        int found = 0;
        // Ends the next field at the bar at `at`; true when it was the last one wanted.
        const auto bar = [&](size_t at) {
            Field[found] = info.substr(start, at - start);
            start = at + 1;
            return ++found >= last;
        };
        if (last <= 0 || firstBar == kNoBar) return;
        if (firstBar != kBarUnknown) {
            if (bar(firstBar)) return;
            i = firstBar + 1;
        }
#if defined(__SSE2__)
        const __m128i bars = _mm_set1_epi8('|');
        for (; i + 16 <= n; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            for (auto bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, bars))); bits;
                 bits &= bits - 1)
                if (bar(i + static_cast<size_t>(__builtin_ctz(bits)))) return;
        }
#endif
        for (; i < n; ++i)
            if (p[i] == '|' && bar(i)) return;
    }
};

// Windows-1252 letters folded to one case, for telling values apart without regard to case.
struct TCaseFold {
    unsigned char map[256];
    constexpr TCaseFold() : map()
    {
        for (int c = 0; c < 256; ++c) {
            int f = c;
            if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) f = c + 32;
            if (c == 0x8A || c == 0x8C || c == 0x8E) f = c + 16;  // Š Œ Ž
            if (c == 0x9F) f = 0xFF;  // Ÿ
            map[c] = static_cast<unsigned char>(f);
        }
    }
};
constexpr TCaseFold kCaseFold;

// Hash and equality of values without regard to case, on the store's own text.
struct TFoldedHash {
    size_t operator()(std::string_view s) const
    {
        uint64_t h = 1469598103934665603ull;
        for (char c : s) h = (h ^ kCaseFold.map[static_cast<unsigned char>(c)]) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

struct TFoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const
    {
        if (a.size() != b.size()) return false;
        // A value met again is mostly spelled as before: eight bytes at a time compared
        // as they stand, and by their folded letters from the first that differ.
        size_t i = 0;
        for (; i + 8 <= a.size(); i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x != y) break;
        }
        for (; i < a.size(); ++i)
            if (kCaseFold.map[static_cast<unsigned char>(a[i])] != kCaseFold.map[static_cast<unsigned char>(b[i])])
                return false;
        return true;
    }
};

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The values of one field for one letter, gathered record by record. The values stay views
// of the records' Info until the list is made.
class TValueCollector {
public:
    TValueCollector(int field, char letter) : field_(field), letter_(letter), all_(letter == '*') {}

    // Whether the record adds nothing, told without reading its Info: the author of a
    // record of the load by the loader's note of Info's first bar and first byte.
    bool Skips(const TiDbRec& rec, bool ownsStorage) const
    {
        return field_ == 1 && ownsStorage &&
               (rec.FirstBar == TiDbRec::kNoBar || rec.FirstBar == 0 ||
                (!all_ && UpperAscii(static_cast<char>(rec.InfoHead)) != letter_));
    }

    void Add(const TInfoViews& fields)
    {
        std::string_view value = fields.Field[field_ - 1];
        if (value.empty() || (!all_ && UpperAscii(value.front()) != letter_)) return;
        if (field_ == 3) value = value.substr(0, value.find(','));
        // Values that differ only in case count once, spelled as first met.
        if (seen_.insert(value).second) found_.push_back(value);
    }

    // Sorted once at the end. Values the collation takes as equal (beyond case) also
    // count once: the stable sort keeps the one met first in front.
    void MakeList(std::vector<std::string>* values) const
    {
        values->clear();
        std::vector<std::pair<std::string, size_t>> keyed;
        keyed.reserve(found_.size());
        for (size_t k = 0; k < found_.size(); ++k) keyed.emplace_back(CollationKey(found_[k]), k);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        values->reserve(keyed.size());
        for (size_t k = 0; k < keyed.size(); ++k) {
            if (k > 0 && keyed[k].first == keyed[k - 1].first) continue;
            values->emplace_back(found_[keyed[k].second]);
        }
    }

private:
    int field_;
    char letter_;
    bool all_;
    std::unordered_set<std::string_view, TFoldedHash, TFoldedEqual> seen_;
    std::vector<std::string_view> found_;
};

bool HasValueList(int field) { return field == 1 || field == 3 || field == 4 || field == 5; }

}  // namespace

void TiDbRecFile::CollectValues(int field, char letter, std::vector<std::string>* values, IProgress* gauge)
{
    if (!values) return;
    const TValueList list{field, values};
    CollectValues(&list, 1, letter, gauge);
}

void TiDbRecFile::CollectValues(const TValueList* lists, size_t count, char letter, IProgress* gauge)
{
    if (!Chain || !lists) return;
    std::vector<size_t> wanted;  // the lists that have a field to collect
    for (size_t k = 0; k < count; ++k) {
        if (!lists[k].Values) continue;
        lists[k].Values->clear();
        if (HasValueList(lists[k].Field)) wanted.push_back(k);
    }
    if (wanted.empty()) return;
    letter = UpperAscii(letter);

    TGaugeRun run(gauge, true);
    run.Start();
    try {
        std::vector<TValueCollector> collectors;
        collectors.reserve(wanted.size());
        int last = 0;  // Info is read up to the last field asked for
        for (size_t k : wanted) {
            collectors.emplace_back(lists[k].Field, letter);
            last = std::max(last, lists[k].Field);
        }
        const int32_t total = Chain->Count();
        int32_t i = 0;
        for (TChainLink* link = Chain->Head; link && i < total; link = link->Next) {
            ++i;
            run.Step(i, total);
            const auto* rec = static_cast<const TiDbRec*>(link->Data);
            if (!rec || !rec->Info) continue;
            // Info is split once, and only when a list needs it.
            const bool owned = OwnsStorage(rec);
            std::optional<TInfoViews> fields;
            for (TValueCollector& c : collectors) {
                if (c.Skips(*rec, owned)) continue;
                if (!fields)
                    fields.emplace(std::string_view(rec->Info, rec->InfoLen), last,
                                   !owned                             ? TInfoViews::kBarUnknown
                                   : rec->FirstBar == TiDbRec::kNoBar ? TInfoViews::kNoBar
                                                                      : size_t{rec->FirstBar});
                c.Add(*fields);
            }
        }
        for (size_t n = 0; n < wanted.size(); ++n) collectors[n].MakeList(lists[wanted[n]].Values);
    } catch (const std::bad_alloc&) {
        for (size_t k : wanted) lists[k].Values->clear();
    }
    run.Finish();
}
