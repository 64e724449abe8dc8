#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "db/Bytes.h"
#include "db/GaugeRun.h"
#include "db/iDbRecs.h"
#include "db/search/Criteria.h"
#include "db/search/KeywordTests.h"
#include "db/search/Keywords.h"
#include "db/search/SearchState.h"
#include "db/search/StoreScan.h"

void TiDbRecFile::Search(TSearchRequest& request, IProgress* gauge)
{
    CurPos = CurIndex = SelCount = 0;
    if (!Chain) {
        ClearRequest();
        return;
    }
    const uint16_t keywordsLen = request.Keywords ? request.KeywordsLen : 0;
    if (keywordsLen > 0) LowerCaseAscii(request.Keywords, keywordsLen);
    const uint16_t criteriaLen = request.Criteria ? request.CriteriaLen : 0;

    TGaugeRun run(gauge, false);
    try {
        // The request may be made of the store's own strings (a search again, a reset):
        // everything is read from it, and copied, before the store's strings are freed.
        TSearchState state;
        state.Prepare(request.Criteria, criteriaLen, request.Keywords, keywordsLen);
        // The store's own string, whole, is already the copy.
        const bool sameCriteria = criteriaLen > 0 && request.Criteria == Criteria && criteriaLen == CriteriaLen;
        const bool sameKeywords = keywordsLen > 0 && request.Keywords == Keywords && keywordsLen == KeywordsLen;
        char* criteria = sameCriteria ? Criteria : criteriaLen > 0 ? NewText(criteriaLen, request.Criteria) : nullptr;
        char* keywords = sameKeywords ? Keywords : keywordsLen > 0 ? NewText(keywordsLen, request.Keywords) : nullptr;
        if (!sameCriteria) FreeText(Criteria);
        if (!sameKeywords) FreeText(Keywords);
        Criteria = criteria;
        CriteriaLen = criteria ? criteriaLen : 0;
        Keywords = keywords;
        KeywordsLen = keywords ? keywordsLen : 0;

        run.Start();
        // With keywords, the verdicts for the records of the load come all at once, before
        // the walk below; a record put into the chain some other way is tested on its own.
        const bool byKeywords = state.KeywordsLen > 0;
        // The records whose Info is asked for ahead of the test: bench/run row "Search author Multatuli 7".
        constexpr size_t kAhead = 64;
        // A record of the load: with an author asked for, the loader's note of where Info's
        // first bar stands and of its first byte rules out most records without reading
        // Info; otherwise Info is asked for ahead.
        // The records and their count are taken by value, as the walk's stores to the records
        // could change the store's members as far as the compiler knows.
        // So are the author's length and first byte, which the stores would otherwise make
        // the walk read again for every record.
        const size_t authorSize = state.Criteria.Author.size();
        const uint8_t authorHead = authorSize > 0 ? static_cast<uint8_t>(state.Criteria.Author[0]) : 0;
        const TiDbRec* const records = records_.get();
        const size_t made = recordsMade_;
        const auto matchLoaded = [&state, authorSize, authorHead, records, made](size_t k) -> uint8_t {
            const TiDbRec& rec = records[k];
            if (authorSize > 0) {
                if (rec.FirstBar != authorSize || rec.InfoHead != authorHead) return 0;
            } else if (k + kAhead < made) {
                __builtin_prefetch(records[k + kAhead].Info);
            }
            return MatchCriteria(state, rec) ? 1 : 0;
        };
        const uint8_t* verdicts = nullptr;  // one for each record of the load, with keywords
        if (made > 0 && byKeywords) {
            if (!searchMemory_) searchMemory_ = std::make_unique<TSearchMemory>();
            TSearchMemory& memory = *searchMemory_;
            std::vector<uint8_t>& verdict = memory.Verdict;
            verdict.assign(made, 1);  // without criteria the keywords alone decide
            if (state.AnyCriterion)
                for (size_t k = 0; k < made; ++k) verdict[k] = matchLoaded(k);
            TStoreScan(records, made, cutTextsNoted_ ? &cutTexts_ : nullptr, memory.Starts, memory.Ends, memory.Found,
                       &memory.Counts)
                .RuleOut(state, verdict);
            verdicts = verdict.data();
        }
        const int32_t count = Chain->Count();
        const auto first = reinterpret_cast<uintptr_t>(records);
        // Counted in locals, and given to the store at the end, for the same reason.
        int32_t selCount = 0, firstSelected = 0;
        // The gauge is stepped only at the records where a step does anything.
        int64_t nextStep = run.NextStep(1, count);
        int32_t i = 0;
        for (TChainLink* link = Chain->Head; link && i < count; link = link->Next) {
            ++i;
            auto* rec = static_cast<TiDbRec*>(link->Data);
            if (!rec) continue;
            const size_t k = (reinterpret_cast<uintptr_t>(rec) - first) / sizeof(TiDbRec);
            uint8_t selected;
            if (records && reinterpret_cast<uintptr_t>(rec) >= first && k < made) {
                if (byKeywords) {
                    selected = verdicts[k];
                } else {
                    // The criteria alone decide (MatchKeywords holds exactly when one is set).
                    selected = matchLoaded(k);
                }
            } else {
                selected = (MatchCriteria(state, *rec) && MatchKeywords(state, *rec)) ? 1 : 0;
            }
            // Written only when it changes: most records keep theirs from search to search.
            if (rec->Selected != selected) rec->Selected = selected;
            // Counted without a branch on it: a search that selects many records selects
            // them at random, where such a branch is guessed wrong often.
            selCount += selected;
            if (firstSelected == 0 && selected) firstSelected = i;
            if (i >= nextStep) {
                run.Step(i, count);
                nextStep = run.NextStep(i + int64_t{1}, count);
            }
        }
        SelCount = selCount;
        if (firstSelected > 0) {
            CurPos = 1;
            CurIndex = firstSelected;
        }
    } catch (const std::bad_alloc&) {
        // Out of memory in the middle: no half-made selection is left behind.
        for (TChainLink* link = Chain->Head; link; link = link->Next)
            if (link->Data) static_cast<TiDbRec*>(link->Data)->Selected = 0;
        CurPos = CurIndex = SelCount = 0;
    }
    run.Finish();
}
