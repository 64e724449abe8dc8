// Search over a store made from the input, against a plain reading of the rules: every
// record's Selected flag equals a straightforward match of the criteria and the parsed
// keywords; the counters, the copies of the request and the gauge follow from it.

#include <algorithm>
#include <cstring>
#include <vector>

#include "db/Collate.h"
#include "db/Progress.h"
#include "db/search/Keywords.h"
#include "db/iDbRecs.h"
#include "fuzz/FuzzInput.h"
#include "tests/support/native/FakeProgress.h"
#include "tests/support/native/ReferenceSearch.h"

namespace {

std::string Text(const char* p, size_t n) { return p ? std::string(p, n) : std::string(); }

// Texts typed into the panel hold no NUL.
std::string Typed(std::string s)
{
    std::replace(s.begin(), s.end(), '\0', ' ');
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzInput in(data, size);
    TiDbRecFile store;
    std::vector<std::vector<std::string>> recordFields;
    const unsigned count = in.Below(10);
    for (unsigned i = 0; i < count; ++i) {
        // Six fields joined by bars, or any bytes at all.
        std::string info;
        std::vector<std::string> fields(6);
        if (in.Flag()) {
            info = in.Bytes(120);
        } else {
            for (int f = 0; f < 6; ++f) {
                fields[static_cast<size_t>(f)] = in.Bytes(30);
                info += (f ? "|" : "") + fields[static_cast<size_t>(f)];
            }
        }
        const std::string text = in.Bytes(400);
        TiDbRec* rec = NewRecord();
        rec->Id = static_cast<int32_t>(i + 1);
        rec->InfoLen = static_cast<uint16_t>(info.size());
        rec->TextLen = static_cast<uint16_t>(text.size());
        AllocTextBuffers(rec);
        if (rec->Info) std::memcpy(rec->Info, info.data(), info.size());
        if (rec->Text) std::memcpy(rec->Text, text.data(), text.size());
        rec->Selected = in.Flag() ? 1 : 0;
        store.Chain->Add(rec);
        recordFields.push_back(refsearch::Fields(info));
    }

    // The criteria as the panel joins them: each empty, a record's own value, or typed.
    std::vector<std::string> criteria(6);
    std::string joined;
    for (int f = 0; f < 6; ++f) {
        const unsigned how = in.Below(3);
        std::string& c = criteria[static_cast<size_t>(f)];
        if (how == 1 && count > 0) c = recordFields[in.Below(count - 1)][static_cast<size_t>(f)];
        if (how == 2) c = Typed(in.Bytes(300));
        joined += (f ? "|" : "") + c;
    }
    joined = joined.substr(0, 65535);
    std::string keywords = Typed(in.Bytes(600));
    const bool withGauge = in.Flag();
    const bool again = in.Flag();

    std::vector<char> criteriaBuffer(joined.begin(), joined.end()), keywordsBuffer(keywords.begin(), keywords.end());
    criteriaBuffer.push_back('\0');
    keywordsBuffer.push_back('\0');
    TSearchRequest request{joined.empty() ? nullptr : criteriaBuffer.data(), static_cast<uint16_t>(joined.size()),
                           keywords.empty() ? nullptr : keywordsBuffer.data(), static_cast<uint16_t>(keywords.size())};
    FakeProgress gauge;
    store.Search(request, withGauge ? &gauge : nullptr);

    const refsearch::TRule rule = refsearch::MakeRule(joined, keywords);

    FUZZ_CHECK(Text(request.Keywords, request.KeywordsLen) == refsearch::Lower(keywords),
               "the request's keywords, lowercased");
    FUZZ_CHECK(Text(request.Criteria, request.CriteriaLen) == joined, "the request's criteria unchanged");
    const auto check = [&](const char* when) {
        int32_t selCount = 0, first = 0, i = 0;
        for (TChainLink* link = store.Chain->Head; link; link = link->Next) {
            ++i;
            const auto* rec = static_cast<const TiDbRec*>(link->Data);
            const bool want = rule.Criteria(Text(rec->Info, rec->InfoLen)) && rule.Keywords(*rec);
            FUZZ_CHECK(rec->Selected == (want ? 1 : 0), std::string(when) + ": record " + std::to_string(i) +
                                                            " selected " + std::to_string(rec->Selected) + "; info " +
                                                            Shown(Text(rec->Info, rec->InfoLen)) + " text " +
                                                            Shown(Text(rec->Text, rec->TextLen)) + " criteria " +
                                                            Shown(joined) + " keywords " + Shown(keywords));
            if (want && !first) first = i;
            selCount += want;
        }
        FUZZ_CHECK(store.SelCount == selCount, std::string(when) + ": SelCount");
        FUZZ_CHECK(store.CurPos == (selCount ? 1 : 0) && store.CurIndex == first,
                   std::string(when) + ": CurPos, CurIndex");
        FUZZ_CHECK(Text(store.Criteria, store.CriteriaLen) == joined && (store.Criteria == nullptr) == joined.empty(),
                   std::string(when) + ": the store's criteria");
        FUZZ_CHECK(Text(store.Keywords, store.KeywordsLen) == refsearch::Lower(keywords) &&
                       (store.Keywords == nullptr) == keywords.empty(),
                   std::string(when) + ": the store's keywords");
    };
    check("search");
    if (withGauge) {
        std::vector<int> want = {0};
        for (unsigned k = 1; k <= count; ++k) {
            const int percent = static_cast<int>(static_cast<double>(k) / count * 100.0);
            if (percent != want.back()) want.push_back(percent);
        }
        FUZZ_CHECK(gauge.values == want && gauge.shows == 1 && gauge.hides == 1, "the gauge");
    }
    // The store's own copy of the request searched again gives the same selection.
    if (again) {
        TSearchRequest own{store.Criteria, store.CriteriaLen, store.Keywords, store.KeywordsLen};
        store.Search(own, nullptr);
        check("searched again with the store's own request");
    }
    return 0;
}
