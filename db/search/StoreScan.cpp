#include "db/search/StoreScan.h"

#include <algorithm>
#include <cstring>

TStoreScan::TStoreScan(const TiDbRec* records, size_t count, const std::vector<std::pair<size_t, size_t>>* cuts,
                       TOffsets& starts, TOffsets& ends, std::vector<uint8_t>& found, TSampleCounts* counts)
    : recs_(records), count_(count), starts_(starts), ends_(ends), found_(found), counts_(counts)
{
    for (size_t i = 0; i < count_ && !begin_; ++i)
        if (recs_[i].TextLen > 0 && recs_[i].Text) begin_ = recs_[i].Text;
    for (size_t i = count_; i > 0 && !end_; --i)
        if (recs_[i - 1].TextLen > 0 && recs_[i - 1].Text) end_ = recs_[i - 1].Text + recs_[i - 1].TextLen;
    // Where each text starts and ends, as offsets from the first: the finds of a scan
    // are mapped back by these alone. A record without text starts and ends where the
    // one before it ends, so that no find lands in it. Made once per load.
    mapped_ = begin_ && static_cast<uint64_t>(end_ - begin_) <= UINT32_MAX;
    if (mapped_ && (starts_.size() != count_ || ends_.size() != count_)) {
        starts_.resize(count_);
        ends_.resize(count_);
        uint32_t start = 0, end = 0;
        size_t cut = 0;  // the next noted text
        for (size_t i = 0; i < count_; ++i) {
            if (recs_[i].TextLen > 0 && recs_[i].Text) {
                // A text ends at its first NUL, as the display shows it.
                const char* t = recs_[i].Text;
                size_t length = recs_[i].TextLen;
                if (cuts) {
                    if (cut < cuts->size() && (*cuts)[cut].first == i) length = (*cuts)[cut++].second;
                } else if (const void* nul = std::memchr(t, 0, length)) {
                    length = static_cast<size_t>(static_cast<const char*>(nul) - t);
                }
                start = static_cast<uint32_t>(t - begin_);
                end = start + static_cast<uint32_t>(length);
            } else {
                start = end;
            }
            starts_[i] = start;
            ends_[i] = end;
        }
    }
}

namespace {

// The verdicts kept where a term was found (or, for "Niet", where it was not). Over plain
// pointers: a loop over the vectors themselves would read their bounds again after each
// byte it stores, which might have changed them as far as the compiler knows.
void KeepFound(uint8_t* verdict, const uint8_t* found, size_t count)
{
    for (size_t i = 0; i < count; ++i) verdict[i] &= found[i];
}

void KeepNotFound(uint8_t* verdict, const uint8_t* found, size_t count)
{
    for (size_t i = 0; i < count; ++i) verdict[i] &= static_cast<uint8_t>(!found[i]);
}

}  // namespace

void TStoreScan::RuleOut(const TSearchState& state, std::vector<uint8_t>& verdict)
{
    // The records and their count in locals, for the same reason.
    const TiDbRec* const recs = recs_;
    const size_t count = count_;
    uint8_t* const kept = verdict.data();
    // A record without text never matches keywords.
    for (size_t i = 0; i < count; ++i)
        if (recs[i].TextLen == 0 || !recs[i].Text) kept[i] = 0;
    if (!begin_) return;
    std::vector<uint8_t>& found = found_;
    // Several terms: all of them in one pass.
    const size_t orTerms = state.OrWords.size() + state.OrPhrases.size();
    const size_t terms =
        state.AndWords.size() + state.AndPhrases.size() + orTerms + state.NotWords.size() + state.NotPhrases.size();
    if (terms > 1 && mapped_) {
        FindAll(state, verdict, found);
        KeepFound(kept, found.data(), count);
        return;
    }
    // "En": every term must be found.
    for (const auto* list : {&state.AndWords, &state.AndPhrases}) {
        for (const TTermFinder& f : *list) {
            Find(f, list == &state.AndPhrases, verdict, found);
            KeepFound(kept, found.data(), count);
        }
    }
    // "Of" with one term: it must be found, as an "En" term.
    if (orTerms == 1) {
        const bool phrase = state.OrWords.empty();
        Find(phrase ? state.OrPhrases.front() : state.OrWords.front(), phrase, verdict, found);
        KeepFound(kept, found.data(), count);
    }
    // "Of": one of the terms must be found; a record found once is not looked at again.
    else if (orTerms > 0) {
        std::vector<uint8_t> open = verdict, any(count, 0);
        for (const auto* list : {&state.OrWords, &state.OrPhrases}) {
            for (const TTermFinder& f : *list) {
                Find(f, list == &state.OrPhrases, open, found);
                const uint8_t* const now = found.data();
                uint8_t* const anyFound = any.data();
                uint8_t* const stillOpen = open.data();
                for (size_t i = 0; i < count; ++i) {
                    anyFound[i] |= now[i];
                    stillOpen[i] &= static_cast<uint8_t>(!now[i]);
                }
            }
        }
        KeepFound(kept, any.data(), count);
    }
    // "Niet": no term may be found.
    for (const auto* list : {&state.NotWords, &state.NotPhrases}) {
        for (const TTermFinder& f : *list) {
            Find(f, list == &state.NotPhrases, verdict, found);
            KeepNotFound(kept, found.data(), count);
        }
    }
}

// Few records left: each is searched on its own, which costs a call per record but spares
// the bytes of the others. Only where the texts are mapped. An eighth of the records and a
// quarter of the bytes: bench/run row "Search +liefde, author Multatuli 7".
bool TStoreScan::FewLeft(const std::vector<uint8_t>& wanted, size_t wantedCount) const
{
    if (wantedCount >= count_ / 8) return false;
    size_t wantedBytes = 0;
    for (size_t i = 0; i < count_; ++i)
        if (wanted[i]) wantedBytes += ends_[i] - starts_[i] + 64u;
    return wantedBytes < static_cast<size_t>(end_ - begin_) / 4;
}

void TStoreScan::Find(const TTermFinder& term, bool wholeWords, const std::vector<uint8_t>& wanted,
                      std::vector<uint8_t>& found) const
{
    // In locals, as in RuleOut: the stores into found would otherwise make the loops read
    // the members and the vectors' bounds again.
    const TiDbRec* const recs = recs_;
    const size_t count = count_;
    found.assign(count, 0);
    uint8_t* const hit = found.data();
    const uint8_t* const want = wanted.data();
    size_t wantedCount = 0;
    for (size_t i = 0; i < count; ++i) wantedCount += want[i];
    if (wantedCount == 0) return;
    if (!mapped_ || FewLeft(wanted, wantedCount)) {
        for (size_t i = 0; i < count; ++i)
            if (want[i] && recs[i].TextLen > 0 && recs[i].Text) {
                const char* t = recs[i].Text;
                const size_t len = static_cast<size_t>(std::find(t, t + recs[i].TextLen, '\0') - t);
                hit[i] = wholeWords ? term.OccursAsWholeWords(t, len) : term.OccursIn(t, len);
            }
        return;
    }
    const char* const begin = begin_;
    const uint32_t* const starts = starts_.data();
    const uint32_t* const ends = ends_.data();
    const size_t n = static_cast<size_t>(end_ - begin);
    const size_t m = term.Length();
    size_t r = 0;  // the record whose text is the first to end behind the find
    for (size_t at = term.Find(begin, n, 0); at != TTermFinder::npos;) {
        while (r < count && ends[r] <= at) ++r;
        if (r == count) break;
        const size_t textStart = starts[r];
        size_t next = at + 1;
        if (at < textStart) {
            next = textStart;  // between two texts
        } else if (!want[r]) {
            next = ends[r];
        } else if (at + m <= ends[r] && (!wholeWords || TTermFinder::StandsAlone(begin + textStart, ends[r] - textStart,
                                                                                 at - textStart, m))) {
            hit[r] = 1;
            next = ends[r];  // once is enough
        }
        at = term.Find(begin, n, next);
    }
}

void TStoreScan::FindAll(const TSearchState& state, const std::vector<uint8_t>& wanted,
                         std::vector<uint8_t>& found) const
{
    enum : uint8_t { kAnd, kOr, kNot };
    struct TTally {
        const TStoreScan* scan;
        const std::vector<uint8_t>* wanted;
        std::vector<uint8_t>* found;
        std::vector<const TTermFinder*> terms;
        std::vector<uint8_t> kind, wholeWords;
        std::vector<uint32_t> andIndex;  // an "En" term's number among them
        std::vector<uint32_t> andSeen;  // the record (+ 1) in which each "En" term last stood
        size_t ands = 0, ors = 0, nots = 0;
        size_t r = 0;  // the record whose text is the first to end behind the anchor
        size_t open = SIZE_MAX;  // the record being tallied
        size_t andCount = 0;
        bool orFound = false, notFound = false;

        void Close()
        {
            if (open != SIZE_MAX) (*found)[open] = andCount == ands && (ors == 0 || orFound) && !notFound ? 1 : 0;
            open = SIZE_MAX;
        }
    } tally{this, &wanted, &found, {}, {}, {}, {}, {}};
    const auto add = [&tally](const std::vector<TTermFinder>& list, uint8_t kind, bool whole) {
        for (const TTermFinder& f : list) {
            tally.terms.push_back(&f);
            tally.kind.push_back(kind);
            tally.wholeWords.push_back(whole);
            tally.andIndex.push_back(kind == kAnd ? static_cast<uint32_t>(tally.ands++) : 0);
            tally.ors += kind == kOr;
            tally.nots += kind == kNot;
        }
    };
    add(state.AndWords, kAnd, false);
    add(state.AndPhrases, kAnd, true);
    add(state.OrWords, kOr, false);
    add(state.OrPhrases, kOr, true);
    add(state.NotWords, kNot, false);
    add(state.NotPhrases, kNot, true);
    tally.andSeen.assign(tally.ands, 0);
    // A record in which no term stands passes only when nothing had to be found.
    found.assign(count_, tally.ands == 0 && tally.ors == 0 ? 1 : 0);
    for (size_t i = 0; i < count_; ++i) found[i] &= wanted[i];

    const TTermSet set(tally.terms, begin_, static_cast<size_t>(end_ - begin_), counts_);
    const auto onFind = [](void* context, size_t start, size_t j, size_t anchor) -> size_t {
        auto& m = *static_cast<TTally*>(context);
        const TStoreScan& s = *m.scan;
        // The texts that end before the anchor are few, but how many varies from find to
        // find: eight ends are counted at a time, without a branch for each.
        size_t r = m.r;
        const uint32_t* ends = s.ends_.data();
        while (r + 8 <= s.count_) {
            size_t before = 0;
            for (size_t i = 0; i < 8; ++i) before += ends[r + i] <= anchor;
            r += before;
            if (before < 8) break;
        }
        while (r < s.count_ && ends[r] <= anchor) ++r;
        m.r = r;
        if (m.r == s.count_) return TTermFinder::npos;
        const size_t textStart = s.starts_[m.r], textEnd = s.ends_[m.r];
        if (anchor < textStart) return textStart;  // between two texts
        if (!(*m.wanted)[m.r]) return textEnd;
        const size_t len = m.terms[j]->Length();
        if (start < textStart || start + len > textEnd) return anchor;  // across a text's edge
        if (m.wholeWords[j] &&
            !TTermFinder::StandsAlone(s.begin_ + textStart, textEnd - textStart, start - textStart, len))
            return anchor;
        if (m.open != m.r) {
            m.Close();
            m.open = m.r;
            m.andCount = 0;
            m.orFound = m.notFound = false;
        }
        if (m.kind[j] == kNot) {
            m.notFound = true;
            return textEnd;  // settled: it fails
        }
        if (m.kind[j] == kOr) {
            m.orFound = true;
        } else if (m.andSeen[m.andIndex[j]] != m.r + 1) {
            m.andSeen[m.andIndex[j]] = static_cast<uint32_t>(m.r + 1);
            ++m.andCount;
        }
        // Settled when it passes and no "Niet" term could still undo that.
        if (m.nots == 0 && m.andCount == m.ands && (m.ors == 0 || m.orFound)) return textEnd;
        return anchor;
    };
    size_t wantedCount = 0;
    for (size_t i = 0; i < count_; ++i) wantedCount += wanted[i];
    if (FewLeft(wanted, wantedCount)) {
        for (size_t i = 0; i < count_; ++i)
            if (wanted[i]) {
                tally.r = i;
                set.Scan(begin_, ends_[i], starts_[i], onFind, &tally);
            }
    } else {
        set.Scan(begin_, static_cast<size_t>(end_ - begin_), 0, onFind, &tally);
    }
    tally.Close();
}
