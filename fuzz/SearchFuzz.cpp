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

namespace {

constexpr size_t kCut = 255;  // longest term or criterion the search uses

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

std::vector<std::string> Fields(const std::string& info) {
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

// A term list ignores a term that it holds already in the collation's sense.
void AddTerm(std::vector<std::string>& list, const std::string& term) {
    for (const std::string& t : list)
        if (CollationKey(t) == CollationKey(term)) return;
    list.push_back(term);
}

struct TTerms {
    std::vector<std::string> andWords, andPhrases, orWords, orPhrases, notWords, notPhrases;
};

TTerms Parse(const std::string& k) {
    TTerms terms;
    if (k.size() < 2) return terms;
    size_t i = 0;
    const size_t n = k.size();
    while (i < n) {
        const char op = k[i++];
        std::vector<std::string>* words = op == '+' ? &terms.andWords : op == '%' ? &terms.orWords
                                        : op == '-' ? &terms.notWords : nullptr;
        std::vector<std::string>* phrases = op == '+' ? &terms.andPhrases : op == '%' ? &terms.orPhrases
                                          : op == '-' ? &terms.notPhrases : nullptr;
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

bool WholeWord(const std::string& t, const std::string& p) {
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k] != p[0]) continue;
        if (k > 0 && IsWordChar(static_cast<unsigned char>(t[k - 1]))) continue;
        if (t.compare(k, p.size(), p) != 0) continue;
        if (k + p.size() < t.size() && IsWordChar(static_cast<unsigned char>(t[k + p.size()]))) continue;
        return true;
    }
    return false;
}

bool Contains(const std::string& t, const std::string& w) { return t.find(w) != std::string::npos; }

std::string KeepOnly(const std::string& s, const char* keep) {
    std::string out;
    for (char c : s)
        if ((c >= '0' && c <= '9') || (c && std::strchr(keep, c))) out += c;
    return out;
}

// An optional run of spaces, an optional sign and digits alone, in 32 bits; else 0.
int64_t Integer(const std::string& s) {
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

    bool Criteria(const std::string& info) const {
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

    bool Keywords(const TiDbRec& rec) const {
        if (keywordsLen == 0) return any;
        if (rec.TextLen == 0) return false;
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

std::string Text(const char* p, size_t n) { return p ? std::string(p, n) : std::string(); }

// Texts typed into the panel hold no NUL.
std::string Typed(std::string s) {
    std::replace(s.begin(), s.end(), '\0', ' ');
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
        recordFields.push_back(Fields(info));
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

    TRule rule;
    rule.c = Fields(joined);
    for (std::string& c : rule.c) {
        c = c.substr(0, kCut);
        rule.any = rule.any || !c.empty();
    }
    rule.keywordsLen = keywords.size();
    rule.terms = Parse(Lower(keywords));

    FUZZ_CHECK(Text(request.Keywords, request.KeywordsLen) == Lower(keywords), "the request's keywords, lowercased");
    FUZZ_CHECK(Text(request.Criteria, request.CriteriaLen) == joined, "the request's criteria unchanged");
    const auto check = [&](const char* when) {
        int32_t selCount = 0, first = 0, i = 0;
        for (TChainLink* link = store.Chain->Head; link; link = link->Next) {
            ++i;
            const auto* rec = static_cast<const TiDbRec*>(link->Data);
            const bool want = rule.Criteria(Text(rec->Info, rec->InfoLen)) && rule.Keywords(*rec);
            FUZZ_CHECK(rec->Selected == (want ? 1 : 0),
                       std::string(when) + ": record " + std::to_string(i) + " selected " + std::to_string(rec->Selected) +
                           "; info " + Shown(Text(rec->Info, rec->InfoLen)) + " text " +
                           Shown(Text(rec->Text, rec->TextLen)) + " criteria " + Shown(joined) + " keywords " +
                           Shown(keywords));
            if (want && !first) first = i;
            selCount += want;
        }
        FUZZ_CHECK(store.SelCount == selCount, std::string(when) + ": SelCount");
        FUZZ_CHECK(store.CurPos == (selCount ? 1 : 0) && store.CurIndex == first, std::string(when) + ": CurPos, CurIndex");
        FUZZ_CHECK(Text(store.Criteria, store.CriteriaLen) == joined && (store.Criteria == nullptr) == joined.empty(),
                   std::string(when) + ": the store's criteria");
        FUZZ_CHECK(Text(store.Keywords, store.KeywordsLen) == Lower(keywords) && (store.Keywords == nullptr) == keywords.empty(),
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
