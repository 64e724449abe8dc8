#include "db/Search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "db/Bytes.h"
#include "db/Collate.h"
#include "db/GaugeRun.h"

namespace {

struct TFoldTable {
    unsigned char map[256];
    constexpr TFoldTable() : map() {
        for (int c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
};
constexpr TFoldTable kFold;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void KeepOnly(std::string& s, bool keepSlash) {
    s.erase(std::remove_if(s.begin(), s.end(),
                           [keepSlash](char c) { return !(IsDigit(c) || c == '-' || (keepSlash && c == '/')); }),
            s.end());
}

void CutToTermLength(std::string& s) {
    if (s.size() > kMaxTermLength) s.resize(kMaxTermLength);
}

}  // namespace

namespace {

struct TWordCharTable {
    bool word[256];
    constexpr TWordCharTable() : word() {
        for (int c = 0; c < 256; ++c)
            word[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      (c >= 192 && c != 215 && c != 247);
        for (int c : {138, 140, 142, 154, 156, 158, 159, 170, 181, 186}) word[c] = true;
    }
};
constexpr TWordCharTable kWordChars;

}  // namespace

bool IsWordChar(unsigned char c) { return kWordChars.word[c]; }

void LowerCaseAscii(char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(kFold.map[static_cast<unsigned char>(text[i])]);
}

bool TTermList::Add(const std::string& term) {
    std::string key = CollationKey(term);
    if (!keys_.insert(key).second) return false;
    terms_.emplace_back(std::move(key), term);
    sorted_ = false;
    return true;
}

const std::vector<std::string>& TTermList::Items() const {
    if (!sorted_) {
        auto byKey = terms_;
        std::sort(byKey.begin(), byKey.end());
        items_.clear();
        items_.reserve(byKey.size());
        for (auto& [key, term] : byKey) items_.push_back(std::move(term));
        sorted_ = true;
    }
    return items_;
}

void ParseKeywords(const char* keywords, size_t n, TSearchTerms& terms) {
    if (!keywords) return;
    size_t i = 0;
    while (i < n) {
        const char op = keywords[i++];
        TTermList* words;
        TTermList* phrases;
        if (op == '+') {
            words = &terms.AndWords;
            phrases = &terms.AndPhrases;
        } else if (op == '%') {
            words = &terms.OrWords;
            phrases = &terms.OrPhrases;
        } else if (op == '-') {
            words = &terms.NotWords;
            phrases = &terms.NotPhrases;
        } else {
            continue;
        }
        std::string term;
        if (i < n && keywords[i] == '"') {
            ++i;
            for (; i < n && keywords[i] != '"'; ++i)
                if (term.size() < kMaxTermLength) term.push_back(keywords[i]);
            if (i < n) ++i;  // the closing quote
            if (!term.empty()) phrases->Add(term);
        } else {
            for (; i < n && !std::strchr("\"+-%", keywords[i]); ++i)
                if (term.size() < kMaxTermLength) term.push_back(keywords[i]);
            if (i < n && keywords[i] == '"') ++i;
            if (!term.empty()) words->Add(term);
        }
    }
}

// How common a byte is in Dutch text, roughly: the scan looks for the least common byte
// of a term, which keeps the places where the whole term must be compared few.
int Commonness(unsigned char c) {
    static const char kByFrequency[] = " enatirodslgvhkmubpwjzcf";
    if (const char* at = std::strchr(kByFrequency, c); at && c) return 100 - static_cast<int>(at - kByFrequency);
    if (c == ',' || c == '.') return 70;
    return 0;
}

TTermFinder::TTermFinder(const std::string& term, bool foldText) : term_(term), fold_(foldText) {
    const auto commonness = [this](size_t i) { return Commonness(static_cast<unsigned char>(term_[i])); };
    for (size_t i = 1; i < term_.size(); ++i)
        if (commonness(i) < commonness(rare_)) rare_ = i;
    second_ = rare_ == 0 && term_.size() > 1 ? 1 : 0;
    for (size_t i = 0; i < term_.size(); ++i)
        if (i != rare_ && (second_ == rare_ || commonness(i) < commonness(second_))) second_ = i;
}

namespace {

using TBlock = uint8_t __attribute__((vector_size(16)));
// The lanes of a compared block are read back as two little-endian 64-bit halves.
static_assert(std::endian::native == std::endian::little);

bool SameFrom(const unsigned char* text, const unsigned char* term, size_t m, bool fold) {
    for (size_t j = 0; j < m; ++j)
        if ((fold ? kFold.map[text[j]] : text[j]) != term[j]) return false;
    return true;
}

}  // namespace

size_t TTermFinder::Find(const char* text, size_t n, size_t from) const {
    const size_t m = term_.size();
    if (m == 0 || !text || n < m || from > n - m) return npos;
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const auto* p = reinterpret_cast<const unsigned char*>(term_.data());
    const size_t last = n - m;  // the last place the term can start
    size_t pos = from;
    // Sixteen places at once: the bytes at the two indexes are compared with the term's
    // bytes there, and with their capitals when the text is folded.
    const auto capital = [this](unsigned char c) {
        return fold_ && c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
    };
    TBlock want1, want2, alt1, alt2;
    for (auto i = 0; i < 16; ++i) {
        want1[i] = p[rare_];
        want2[i] = p[second_];
        alt1[i] = capital(p[rare_]);
        alt2[i] = capital(p[second_]);
    }
    const auto scanBlock = [&](size_t at) -> size_t {
        TBlock x1, x2;
        std::memcpy(&x1, t + at + rare_, 16);
        std::memcpy(&x2, t + at + second_, 16);
        const TBlock hit = ((TBlock)(x1 == want1) | (TBlock)(x1 == alt1)) & ((TBlock)(x2 == want2) | (TBlock)(x2 == alt2));
        uint64_t halves[2];
        std::memcpy(halves, &hit, 16);
        if ((halves[0] | halves[1]) == 0) return npos;
        for (int h = 0; h < 2; ++h) {
            for (uint64_t bits = halves[h]; bits;) {
                const int lane = __builtin_ctzll(bits) / 8;
                const size_t place = at + static_cast<size_t>(h * 8 + lane);
                if (SameFrom(t + place, p, m, fold_)) return place;
                bits &= ~(uint64_t{0xFF} << (lane * 8));
            }
        }
        return npos;
    };
    if (last - pos + 1 >= 16) {
        for (; pos + 15 <= last; pos += 16)
            if (const size_t at = scanBlock(pos); at != npos) return at;
        // The rest as one block that overlaps places already looked at.
        return pos <= last ? scanBlock(last - 15) : npos;
    }
    for (; pos <= last; ++pos)
        if (SameFrom(t + pos, p, m, fold_)) return pos;
    return npos;
}

bool TTermFinder::OccursAsWholeWords(const char* text, size_t n) const {
    const size_t m = term_.size();
    for (size_t k = Find(text, n, 0); k != npos; k = Find(text, n, k + 1)) {
        const bool startsWord = k == 0 || !IsWordChar(static_cast<unsigned char>(text[k - 1]));
        const bool endsWord = k + m == n || !IsWordChar(static_cast<unsigned char>(text[k + m]));
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool MatchWholeWord(const char* text, const char* phrase) {
    if (!text || !phrase || !*phrase) return false;
    return TTermFinder(phrase, false).OccursAsWholeWords(text, std::strlen(text));
}

int32_t ReadIntegerOrZero(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return 0;
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return 0;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(value);
}

void TSearchState::Prepare(const char* criteria, uint16_t criteriaLen, const char* keywords, uint16_t keywordsLen) {
    Criteria = criteria && criteriaLen > 0 ? SplitInfo(std::string(criteria, criteriaLen).c_str()) : TInfoFields{};
    std::string* fields[] = {&Criteria.Author, &Criteria.AuthorLifetime, &Criteria.AuthorKind,
                             &Criteria.Source, &Criteria.Publisher, &Criteria.Year};
    AnyCriterion = false;
    for (std::string* f : fields) {
        CutToTermLength(*f);
        AnyCriterion = AnyCriterion || !f->empty();
    }
    KeywordsLen = keywords ? keywordsLen : 0;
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

bool MatchCriteria(const TSearchState& state, const TiDbRec& rec) {
    const TInfoFields& c = state.Criteria;
    if (!state.AnyCriterion) return state.KeywordsLen > 0;

    // Quick test on the whole Info before it is taken apart.
    const std::string_view info = rec.Info ? std::string_view(rec.Info) : std::string_view();
    if (c.AuthorLifetime.empty()) {
        bool seen = false;
        for (const std::string* f : {&c.Author, &c.AuthorKind, &c.Source, &c.Publisher, &c.Year}) {
            if (!f->empty() && info.find(*f) != std::string_view::npos) {
                seen = true;
                break;
            }
        }
        if (!seen) return false;
    }

    TInfoFields v = SplitInfo(rec.Info);
    if (!c.AuthorLifetime.empty() && !v.AuthorLifetime.empty()) KeepOnly(v.AuthorLifetime, true);
    if (!c.Year.empty() && !v.Year.empty()) KeepOnly(v.Year, false);

    if (!c.Author.empty() && c.Author != v.Author) return false;
    if (!c.AuthorKind.empty() && v.AuthorKind.find(c.AuthorKind) == std::string::npos) return false;
    if (!c.Source.empty() && c.Source != v.Source) return false;
    if (!c.Publisher.empty() && c.Publisher != v.Publisher) return false;
    if (!c.Year.empty() && c.Year != v.Year) return false;

    if (c.AuthorLifetime.empty()) return true;
    if (v.AuthorLifetime.empty()) return false;
    const int32_t year = ReadIntegerOrZero(c.AuthorLifetime);
    const size_t slash = v.AuthorLifetime.find('/');
    if (slash == std::string::npos) return year >= ReadIntegerOrZero(v.AuthorLifetime);
    const int32_t birth = ReadIntegerOrZero(v.AuthorLifetime.substr(0, slash));
    const int32_t death = ReadIntegerOrZero(v.AuthorLifetime.substr(slash + 1));
    return birth <= year && year <= death;
}

// The text is searched with its letters A to Z folded, which gives the results of a
// lowercased copy without making one.
bool MatchKeywords(const TSearchState& state, const TiDbRec& rec) {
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


void TiDbRecFile::Search(TSearchRequest& request, IProgress* gauge) {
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
        const int32_t count = Chain->Count();
        int32_t i = 0;
        for (TChainLink* link = Chain->Head; link && i < count; link = link->Next) {
            ++i;
            auto* rec = static_cast<TiDbRec*>(link->Data);
            if (!rec) continue;
            rec->Selected = (MatchCriteria(state, *rec) && MatchKeywords(state, *rec)) ? 1 : 0;
            if (rec->Selected) {
                if (CurPos == 0) {
                    CurPos = 1;
                    CurIndex = i;
                }
                ++SelCount;
            }
            run.Step(i, count);
        }
    } catch (const std::bad_alloc&) {
        // Out of memory in the middle: no half-made selection is left behind.
        for (TChainLink* link = Chain->Head; link; link = link->Next)
            if (link->Data) static_cast<TiDbRec*>(link->Data)->Selected = 0;
        CurPos = CurIndex = SelCount = 0;
    }
    run.Finish();
}
