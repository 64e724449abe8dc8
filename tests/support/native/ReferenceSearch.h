#pragma once

// A plain search, record by record, written straight from the rules with strings and
// loops: the answer that the store's fast search must give for any request, for the native
// tests and the search's fuzzer alike. It shares only the word-character rule with the
// store.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "db/iDbRecs.h"
#include "db/search/Keywords.h"

namespace refsearch {

constexpr size_t kCut = 255;  // longest term or criterion the search uses

inline std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

inline std::vector<std::string> Fields(const std::string& info)
{
    std::vector<std::string> f(6);
    std::string s = info.substr(0, info.find('\0'));
    for (int i = 0; i < 5; ++i) {
        const size_t bar = s.find('|');
        if (bar == std::string::npos) continue;
        f[static_cast<size_t>(i)] = s.substr(0, bar);
        s.erase(0, bar + 1);
    }
    f[5] = s.substr(0, s.find('|'));
    return f;
}

// A term list holds each term once: terms are matched byte for byte once A to Z are
// lowered, so only the same bytes are the same term.
inline void AddTerm(std::vector<std::string>& list, const std::string& term)
{
    for (const std::string& t : list)
        if (t == term) return;
    list.push_back(term);
}

struct TTerms {
    std::vector<std::string> andWords, andPhrases, orWords, orPhrases, notWords, notPhrases;
};

inline TTerms Parse(const std::string& k)
{
    TTerms terms;
    if (k.size() < 2) return terms;
    size_t i = 0;
    const size_t n = k.size();
    while (i < n) {
        const char op = k[i++];
        std::vector<std::string>* words = op == '+'   ? &terms.andWords
                                          : op == '%' ? &terms.orWords
                                          : op == '-' ? &terms.notWords
                                                      : nullptr;
        std::vector<std::string>* phrases = op == '+'   ? &terms.andPhrases
                                            : op == '%' ? &terms.orPhrases
                                            : op == '-' ? &terms.notPhrases
                                                        : nullptr;
        if (!words) continue;
        std::string term;
        if (i < n && k[i] == '"') {
            ++i;
            while (i < n && k[i] != '"') term += k[i++];
            if (i < n) ++i;
            if (!term.empty()) AddTerm(*phrases, term.substr(0, kCut));
        } else {
            while (i < n && k[i] != '"' && k[i] != '+' && k[i] != '-' && k[i] != '%') term += k[i++];
            if (i < n && k[i] == '"') ++i;
            if (!term.empty()) AddTerm(*words, term.substr(0, kCut));
        }
    }
    return terms;
}

inline bool WholeWord(const std::string& t, const std::string& p)
{
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k] != p[0]) continue;
        if (k > 0 && IsWordChar(static_cast<unsigned char>(t[k - 1]))) continue;
        if (t.compare(k, p.size(), p) != 0) continue;
        if (k + p.size() < t.size() && IsWordChar(static_cast<unsigned char>(t[k + p.size()]))) continue;
        return true;
    }
    return false;
}

inline bool Contains(const std::string& t, const std::string& w) { return t.find(w) != std::string::npos; }

inline std::string KeepOnly(const std::string& s, const char* keep)
{
    std::string out;
    for (char c : s)
        if ((c >= '0' && c <= '9') || (c && std::strchr(keep, c))) out += c;
    return out;
}

// An optional run of spaces, an optional sign and digits alone, in 32 bits; else 0.
inline int64_t Integer(const std::string& s)
{
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (s[i] == '-' || s[i] == '+') negative = s[i++] == '-';
    if (i == s.size()) return 0;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return 0;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return 0;
    }
    v = negative ? -v : v;
    return v > 2147483647LL ? 0 : v;
}

struct TRule {
    std::vector<std::string> c;  // the six criteria
    bool any = false;
    size_t keywordsLen = 0;
    TTerms terms;

    bool Criteria(const std::string& info) const
    {
        if (!any) return keywordsLen > 0;
        const std::string whole = info.substr(0, info.find('\0'));
        if (c[1].empty()) {
            bool seen = false;
            for (int f : {0, 2, 3, 4, 5}) seen = seen || (!c[f].empty() && Contains(whole, c[f]));
            if (!seen) return false;
        }
        std::vector<std::string> v = Fields(info);
        if (!c[1].empty() && !v[1].empty()) v[1] = KeepOnly(v[1], "/-");
        if (!c[5].empty() && !v[5].empty()) v[5] = KeepOnly(v[5], "-");
        if (!c[0].empty() && c[0] != v[0]) return false;
        if (!c[2].empty() && !Contains(v[2], c[2])) return false;
        if (!c[3].empty() && c[3] != v[3]) return false;
        if (!c[4].empty() && c[4] != v[4]) return false;
        if (!c[5].empty() && c[5] != v[5]) return false;
        if (c[1].empty()) return true;
        if (v[1].empty()) return false;
        const int64_t year = Integer(c[1]);
        const size_t slash = v[1].find('/');
        if (slash == std::string::npos) return year >= Integer(v[1]);
        return Integer(v[1].substr(0, slash)) <= year && year <= Integer(v[1].substr(slash + 1));
    }

    bool Keywords(const TiDbRec& rec) const
    {
        if (keywordsLen == 0) return any;
        if (rec.TextLen == 0 || !rec.Text) return false;
        const std::string t = Lower(rec.Text);  // the text as the program holds it: to its zero
        for (const std::string& w : terms.andWords)
            if (!Contains(t, w)) return false;
        for (const std::string& p : terms.andPhrases)
            if (!WholeWord(t, p)) return false;
        if (!terms.orWords.empty() || !terms.orPhrases.empty()) {
            bool one = false;
            for (const std::string& w : terms.orWords) one = one || Contains(t, w);
            for (const std::string& p : terms.orPhrases) one = one || WholeWord(t, p);
            if (!one) return false;
        }
        for (const std::string& w : terms.notWords)
            if (Contains(t, w)) return false;
        for (const std::string& p : terms.notPhrases)
            if (WholeWord(t, p)) return false;
        return true;
    }
};

// The rule of a request: the criteria as the panel joins them, the keywords as typed.
inline TRule MakeRule(const std::string& joinedCriteria, const std::string& keywords)
{
    TRule rule;
    rule.c = Fields(joinedCriteria);
    for (std::string& c : rule.c) {
        c = c.substr(0, kCut);
        rule.any = rule.any || !c.empty();
    }
    rule.keywordsLen = keywords.size();
    rule.terms = Parse(Lower(keywords));
    return rule;
}

struct TRequest {
    TInfoFields criteria;  // as the panel has them
    std::string keywords;  // as given; lowercased by the search
};

// The chain positions of the records the request selects.
inline std::vector<int32_t> Search(TiDbRecFile& store, const TRequest& request)
{
    std::string joined;
    for (int n = 1; n <= 6; ++n) joined += (n > 1 ? "|" : "") + request.criteria.Field(n);
    const TRule rule = MakeRule(joined, request.keywords);
    std::vector<int32_t> positions;
    for (int32_t i = 1; i <= store.Chain->Count(); ++i) {
        const auto* rec = static_cast<const TiDbRec*>(store.Chain->GetItem(i));
        if (rec && rule.Criteria(rec->Info ? std::string(rec->Info, rec->InfoLen) : std::string()) &&
            rule.Keywords(*rec))
            positions.push_back(i);
    }
    return positions;
}

// The chain positions that the store's own Search selects for the same request.
inline std::vector<int32_t> StoreSearch(TiDbRecFile& store, const TRequest& request)
{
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
