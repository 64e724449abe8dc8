#pragma once

// A plain search, record by record, written straight from the rules with strings and
// loops: the answer that the store's fast search must give for any request. It shares
// only the keyword parser (tested on its own) and the word-character rule with the store.

#include <cstdint>
#include <string>
#include <vector>

#include "db/search/Criteria.h"
#include "db/search/KeywordTests.h"
#include "db/search/Keywords.h"
#include "db/iDbRecs.h"

namespace refsearch {

inline std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

inline bool Holds(const std::string& text, const std::string& term) { return text.find(term) != std::string::npos; }

// The phrase at some place with no word character just before or just after it.
inline bool HoldsWholeWords(const std::string& text, const std::string& phrase) {
    for (size_t k = 0; k + phrase.size() <= text.size(); ++k) {
        if (text.compare(k, phrase.size(), phrase) != 0) continue;
        const bool before = k == 0 || !IsWordChar(static_cast<unsigned char>(text[k - 1]));
        const size_t after = k + phrase.size();
        if (before && (after == text.size() || !IsWordChar(static_cast<unsigned char>(text[after])))) return true;
    }
    return false;
}

inline std::string Digits(const std::string& s, bool keepSlash) {
    std::string out;
    for (char c : s)
        if ((c >= '0' && c <= '9') || c == '-' || (keepSlash && c == '/')) out += c;
    return out;
}

struct TRequest {
    TInfoFields criteria;  // as the search takes them apart (at most 255 characters each)
    std::string keywords;  // as given; lowercased here
};

inline bool MatchCriteria(const TInfoFields& c, const TRequest& request, const TiDbRec& rec) {
    const bool anyCriterion = !(c.Author.empty() && c.AuthorLifetime.empty() && c.AuthorKind.empty() &&
                                c.Source.empty() && c.Publisher.empty() && c.Year.empty());
    if (!anyCriterion) return !request.keywords.empty();
    const std::string info = rec.Info ? std::string(rec.Info) : std::string();  // up to its zero
    if (c.AuthorLifetime.empty()) {
        bool seen = false;
        for (const std::string* f : {&c.Author, &c.AuthorKind, &c.Source, &c.Publisher, &c.Year})
            seen = seen || (!f->empty() && Holds(info, *f));
        if (!seen) return false;
    }
    TInfoFields v = SplitInfo(info.c_str());
    if (!c.AuthorLifetime.empty() && !v.AuthorLifetime.empty()) v.AuthorLifetime = Digits(v.AuthorLifetime, true);
    if (!c.Year.empty() && !v.Year.empty()) v.Year = Digits(v.Year, false);
    if (!c.Author.empty() && c.Author != v.Author) return false;
    if (!c.AuthorKind.empty() && !Holds(v.AuthorKind, c.AuthorKind)) return false;
    if (!c.Source.empty() && c.Source != v.Source) return false;
    if (!c.Publisher.empty() && c.Publisher != v.Publisher) return false;
    if (!c.Year.empty() && c.Year != v.Year) return false;
    if (c.AuthorLifetime.empty()) return true;
    if (v.AuthorLifetime.empty()) return false;
    const int32_t year = ReadIntegerOrZero(c.AuthorLifetime);
    const size_t slash = v.AuthorLifetime.find('/');
    if (slash == std::string::npos) return year >= ReadIntegerOrZero(v.AuthorLifetime);
    return ReadIntegerOrZero(v.AuthorLifetime.substr(0, slash)) <= year &&
           year <= ReadIntegerOrZero(v.AuthorLifetime.substr(slash + 1));
}

inline bool MatchKeywords(const TSearchTerms& terms, bool anyCriterion, const TRequest& request, const TiDbRec& rec) {
    if (request.keywords.empty()) return anyCriterion;
    if (rec.TextLen == 0 || !rec.Text) return false;
    // The text ends at its first NUL, as the display shows it.
    const std::string t = Lower(std::string(rec.Text, strnlen(rec.Text, rec.TextLen)));
    for (const std::string& w : terms.AndWords.Items())
        if (!Holds(t, w)) return false;
    for (const std::string& p : terms.AndPhrases.Items())
        if (!HoldsWholeWords(t, p)) return false;
    if (!terms.OrWords.Empty() || !terms.OrPhrases.Empty()) {
        bool any = false;
        for (const std::string& w : terms.OrWords.Items()) any = any || Holds(t, w);
        for (const std::string& p : terms.OrPhrases.Items()) any = any || HoldsWholeWords(t, p);
        if (!any) return false;
    }
    for (const std::string& w : terms.NotWords.Items())
        if (Holds(t, w)) return false;
    for (const std::string& p : terms.NotPhrases.Items())
        if (HoldsWholeWords(t, p)) return false;
    return true;
}

// The chain positions of the records the request selects.
inline std::vector<int32_t> Search(TiDbRecFile& store, const TRequest& request) {
    TInfoFields c = request.criteria;
    for (std::string* f : {&c.Author, &c.AuthorLifetime, &c.AuthorKind, &c.Source, &c.Publisher, &c.Year})
        if (f->size() > kMaxTermLength) f->resize(kMaxTermLength);
    const bool anyCriterion = !(c.Author.empty() && c.AuthorLifetime.empty() && c.AuthorKind.empty() &&
                                c.Source.empty() && c.Publisher.empty() && c.Year.empty());
    const std::string keywords = Lower(request.keywords);
    TSearchTerms terms;
    if (keywords.size() >= 2) ParseKeywords(keywords.data(), keywords.size(), terms);
    std::vector<int32_t> positions;
    for (int32_t i = 1; i <= store.Chain->Count(); ++i) {
        const auto* rec = static_cast<const TiDbRec*>(store.Chain->GetItem(i));
        if (rec && MatchCriteria(c, request, *rec) && MatchKeywords(terms, anyCriterion, request, *rec))
            positions.push_back(i);
    }
    return positions;
}

// The chain positions that the store's own Search selects for the same request.
inline std::vector<int32_t> StoreSearch(TiDbRecFile& store, const TRequest& request) {
    char* criteria = nullptr;
    uint16_t criteriaLen = 0;
    JoinInfo(request.criteria, criteria, criteriaLen);
    std::string keywords = request.keywords;
    TSearchRequest r{criteria, criteriaLen, keywords.empty() ? nullptr : keywords.data(),
                     static_cast<uint16_t>(keywords.size())};
    store.Search(r, nullptr);
    delete[] criteria;
    std::vector<int32_t> positions;
    for (int32_t i = 1; i <= store.Chain->Count(); ++i) {
        const auto* rec = static_cast<const TiDbRec*>(store.Chain->GetItem(i));
        if (rec && rec->Selected) positions.push_back(i);
    }
    return positions;
}

}  // namespace refsearch
