#include "db/search/KeywordTests.h"

#include <algorithm>
#include <cstring>

bool MatchWholeWord(const char* text, const char* phrase)
{
    if (!text || !phrase || !*phrase) return false;
    return TTermFinder(phrase, false).OccursAsWholeWords(text, std::strlen(text));
}

// The text is searched with its letters A to Z folded, which gives the results of a
// lowercased copy without making one.
bool MatchKeywords(const TSearchState& state, const TiDbRec& rec)
{
    if (state.KeywordsLen == 0) return state.AnyCriterion;
    if (rec.TextLen == 0 || !rec.Text) return false;
    const char* t = rec.Text;
    const size_t n = static_cast<size_t>(std::find(t, t + rec.TextLen, '\0') - t);  // it ends at a NUL, as shown

    for (const TTermFinder& f : state.AndWords)
        if (!f.OccursIn(t, n)) return false;
    for (const TTermFinder& f : state.AndPhrases)
        if (!f.OccursAsWholeWords(t, n)) return false;

    if (!state.OrWords.empty() || !state.OrPhrases.empty()) {
        const bool any = std::any_of(state.OrWords.begin(), state.OrWords.end(),
                                     [&](const TTermFinder& f) { return f.OccursIn(t, n); }) ||
                         std::any_of(state.OrPhrases.begin(), state.OrPhrases.end(),
                                     [&](const TTermFinder& f) { return f.OccursAsWholeWords(t, n); });
        if (!any) return false;
    }

    for (const TTermFinder& f : state.NotWords)
        if (f.OccursIn(t, n)) return false;
    for (const TTermFinder& f : state.NotPhrases)
        if (f.OccursAsWholeWords(t, n)) return false;
    return true;
}
