/*
 * Turns a request's raw criteria and keywords into what the matching reads: fields cut to the term
 * length, and one finder per parsed term. Parsing must come before compiling, which reads the
 * sorted lists.
 */
#include "db/search/SearchState.h"

#include <string>

namespace {

void CutToTermLength(std::string& s)
{
    if (s.size() > kMaxTermLength) s.resize(kMaxTermLength);
}

}  // namespace

void TSearchState::Prepare(const char* criteria, uint16_t criteriaLen, const char* keywords, uint16_t keywordsLen)
{
    // The copy ends in a zero, which SplitInfo's plain pointer needs to know the length.
    Criteria = criteria && criteriaLen > 0 ? SplitInfo(std::string(criteria, criteriaLen).c_str()) : TInfoFields{};
    std::string* fields[] = {&Criteria.Author, &Criteria.AuthorLifetime, &Criteria.AuthorKind,
                             &Criteria.Source, &Criteria.Publisher,      &Criteria.Year};
    AnyCriterion = false;
    for (std::string* f : fields) {
        CutToTermLength(*f);
        AnyCriterion = AnyCriterion || !f->empty();
    }
    KeywordsLen = keywords ? keywordsLen : 0;
    // A term takes an operator and at least one character; a single byte yields none, yet
    // KeywordsLen stays 1.
    if (KeywordsLen >= 2) ParseKeywords(keywords, KeywordsLen, Terms);
    const auto compile = [](const TTermList& list, std::vector<TTermFinder>& out) {
        out.clear();
        for (const std::string& t : list.Items()) out.emplace_back(t, true);
    };
    compile(Terms.AndWords, AndWords);
    compile(Terms.AndPhrases, AndPhrases);
    compile(Terms.OrWords, OrWords);
    compile(Terms.OrPhrases, OrPhrases);
    compile(Terms.NotWords, NotWords);
    compile(Terms.NotPhrases, NotPhrases);
}
