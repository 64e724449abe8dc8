// The database loader against the plain reading of the file: every complete record,
// in file order, with the bytes the file holds; the result; the gauge's percentages;
// nothing left of the load before.

#include <cstring>
#include <vector>

#include "db/Progress.h"
#include "db/iDbRecs.h"
#include "fuzz/FuzzInput.h"
#include "tests/support/native/PlainDb.h"

namespace {

struct TRecordingGauge : IProgress {
    std::vector<int> values;
    int shows = 0, hides = 0;
    bool visible = false;
    void SetProgress(int percent) override { values.push_back(percent); }
    void Show() override
    {
        ++shows;
        visible = true;
    }
    void Hide() override
    {
        ++hides;
        visible = false;
    }
    void ProcessMessages() override {}
};

std::string Bytes(const char* p, size_t n) { return p ? std::string(p, n) : std::string(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    const TPlainDb plain = ReadPlainDb(file);
    const auto folder = FreshScratchFolder();

    // A load before, with a request in the store: the new load must leave nothing of it.
    TiDbRecFile store;
    WriteFileBytes(folder / "before.dat", PlainDbBytes({{7, "a|b|c|d|e|f", "vorige"}, {8, "", "tekst"}}));
    FUZZ_CHECK(store.LoadFromFile(folder / "before.dat", nullptr), "the first load");
    char keywords[] = "+vorige";
    char criteria[] = "|||||";
    TSearchRequest request{criteria, 5, keywords, 7};
    store.Search(request, nullptr);

    WriteFileBytes(folder / "iDbRecs.dat", file);
    TRecordingGauge gauge;
    const bool result = store.LoadFromFile(folder / "iDbRecs.dat", &gauge);

    FUZZ_CHECK(result == plain.Result, "result " + std::to_string(result));
    FUZZ_CHECK(store.Chain != nullptr, "the store has its chain");
    FUZZ_CHECK(store.Chain->Count() == static_cast<int32_t>(plain.Records.size()),
               "loaded " + std::to_string(store.Chain->Count()) + " of " + std::to_string(plain.Records.size()));
    FUZZ_CHECK(store.Criteria == nullptr && store.CriteriaLen == 0 && store.Keywords == nullptr &&
                   store.KeywordsLen == 0,
               "the request of the load before is gone");
    int32_t i = 0;
    for (TChainLink* link = store.Chain->Head; link; link = link->Next) {
        const TPlainRecord& want = plain.Records[static_cast<size_t>(i++)];
        const auto* rec = static_cast<const TiDbRec*>(link->Data);
        const std::string where = "record " + std::to_string(i) + ": ";
        FUZZ_CHECK(rec != nullptr, where + "present");
        FUZZ_CHECK(rec->Id == want.Id,
                   where + "id " + std::to_string(rec->Id) + ", file says " + std::to_string(want.Id));
        FUZZ_CHECK(rec->InfoLen == want.Info.size() && rec->TextLen == want.Text.size(), where + "lengths");
        FUZZ_CHECK((rec->Info == nullptr) == want.Info.empty(), where + "Info is nil exactly when empty");
        FUZZ_CHECK((rec->Text == nullptr) == want.Text.empty(), where + "Text is nil exactly when empty");
        FUZZ_CHECK(Bytes(rec->Info, rec->InfoLen) == want.Info,
                   where + "Info " + Shown(Bytes(rec->Info, rec->InfoLen)));
        FUZZ_CHECK(Bytes(rec->Text, rec->TextLen) == want.Text,
                   where + "Text " + Shown(Bytes(rec->Text, rec->TextLen)));
        FUZZ_CHECK(!rec->Info || rec->Info[rec->InfoLen] == '\0', where + "Info ends in a zero");
        FUZZ_CHECK(!rec->Text || rec->Text[rec->TextLen] == '\0', where + "Text ends in a zero");
        FUZZ_CHECK(rec->Selected == 0, where + "not selected");
        // The note the author test reads instead of Info: its first byte and first bar.
        const size_t bar = want.Info.find('|');
        FUZZ_CHECK(rec->FirstBar == (bar == std::string::npos ? TiDbRec::kNoBar : bar), where + "first bar");
        FUZZ_CHECK(want.Info.empty() || rec->InfoHead == static_cast<uint8_t>(want.Info[0]), where + "first byte");
    }
    FUZZ_CHECK(i == store.Chain->Count(), "the links reach every record");

    // The gauge: untouched below 4 bytes; otherwise 0 and shown, then the integer part of
    // i / count * 100 after record i (each change once), hidden at the end.
    if (file.size() < 4) {
        FUZZ_CHECK(gauge.values.empty() && gauge.shows == 0 && gauge.hides == 0, "the gauge is left alone");
    } else {
        std::vector<int> want = {0};
        for (size_t k = 1; k <= plain.Records.size(); ++k) {
            const int percent = static_cast<int>(static_cast<double>(k) / plain.Announced * 100.0);
            if (percent != want.back()) want.push_back(percent);
        }
        FUZZ_CHECK(gauge.values == want, "gauge values: " + std::to_string(gauge.values.size()) + " changes");
        FUZZ_CHECK(gauge.shows == 1 && gauge.hides == 1 && !gauge.visible, "the gauge is shown, then hidden");
    }

    // The store answers from what it loaded: all of it selected, the last record found.
    store.SelectAll();
    if (!plain.Records.empty()) {
        const TiDbRec last = store.GetRecordAt(static_cast<int32_t>(plain.Records.size()));
        FUZZ_CHECK(last.Id == plain.Records.back().Id && Bytes(last.Text, last.TextLen) == plain.Records.back().Text,
                   "the last record through the selection");
    }
    return 0;
}
