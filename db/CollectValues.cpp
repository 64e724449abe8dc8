#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "db/Collate.h"
#include "db/GaugeRun.h"
#include "db/iDbRecs.h"

namespace {

// Field 1 to 5 of an Info string, by the rules of SplitInfo, without copying.
std::string_view InfoField(std::string_view info, int number) {
    for (int n = 1; n <= number; ++n) {
        const size_t bar = info.find('|');
        if (bar == std::string_view::npos) return {};
        if (n == number) return info.substr(0, bar);
        info.remove_prefix(bar + 1);
    }
    return {};
}

// Windows-1252 letters folded to one case, for telling values apart without regard to case.
struct TCaseFold {
    unsigned char map[256];
    constexpr TCaseFold() : map() {
        for (int c = 0; c < 256; ++c) {
            int f = c;
            if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) f = c + 32;
            if (c == 0x8A || c == 0x8C || c == 0x8E) f = c + 16;  // Š Œ Ž
            if (c == 0x9F) f = 0xFF;                              // Ÿ
            map[c] = static_cast<unsigned char>(f);
        }
    }
};
constexpr TCaseFold kCaseFold;

// Hash and equality of values without regard to case, on the store's own text.
struct TFoldedHash {
    size_t operator()(std::string_view s) const {
        uint64_t h = 1469598103934665603ull;
        for (char c : s) h = (h ^ kCaseFold.map[static_cast<unsigned char>(c)]) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

struct TFoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (kCaseFold.map[static_cast<unsigned char>(a[i])] != kCaseFold.map[static_cast<unsigned char>(b[i])])
                return false;
        return true;
    }
};

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

void TiDbRecFile::CollectValues(int field, char letter, std::vector<std::string>* values, IProgress* gauge) {
    if (!Chain || !values) return;
    values->clear();
    if (field != 1 && field != 3 && field != 4 && field != 5) return;
    letter = UpperAscii(letter);
    const bool all = letter == '*';

    TGaugeRun run(gauge, true);
    run.Start();
    try {
        // Values that differ only in case count once, spelled as first met. The values
        // stay views of the records' Info until the list is made.
        std::unordered_set<std::string_view, TFoldedHash, TFoldedEqual> seen;
        std::vector<std::string_view> found;
        const int32_t total = Chain->Count();
        int32_t i = 0;
        for (TChainLink* link = Chain->Head; link && i < total; link = link->Next) {
            ++i;
            run.Step(i, total);
            const auto* rec = static_cast<const TiDbRec*>(link->Data);
            if (!rec || !rec->Info) continue;
            // An author of a record of the load is told by the loader's note of Info's first
            // bar and first byte, without reading Info itself.
            if (field == 1 && OwnsStorage(rec) &&
                (rec->FirstBar == TiDbRec::kNoBar || rec->FirstBar == 0 ||
                 (!all && UpperAscii(static_cast<char>(rec->InfoHead)) != letter)))
                continue;
            std::string_view value = InfoField(std::string_view(rec->Info, rec->InfoLen), field);
            if (value.empty() || (!all && UpperAscii(value.front()) != letter)) continue;
            if (field == 3) value = value.substr(0, value.find(','));
            if (seen.insert(value).second) found.push_back(value);
        }

        // Sorted once at the end. Values the collation takes as equal (beyond case) also
        // count once: the stable sort keeps the one met first in front.
        std::vector<std::pair<std::string, size_t>> keyed;
        keyed.reserve(found.size());
        for (size_t k = 0; k < found.size(); ++k) keyed.emplace_back(CollationKey(found[k]), k);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        values->reserve(keyed.size());
        for (size_t k = 0; k < keyed.size(); ++k) {
            if (k > 0 && keyed[k].first == keyed[k - 1].first) continue;
            values->emplace_back(found[keyed[k].second]);
        }
    } catch (const std::bad_alloc&) {
        values->clear();
    }
    run.Finish();
}
