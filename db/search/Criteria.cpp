#include "db/search/Criteria.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void KeepOnly(std::string& s, bool keepSlash)
{
    s.erase(std::remove_if(s.begin(), s.end(),
                           [keepSlash](char c) { return !(IsDigit(c) || c == '-' || (keepSlash && c == '/')); }),
            s.end());
}

}  // namespace

int32_t ReadIntegerOrZero(const std::string& text)
{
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

namespace {

// Whether the record's Info, read up to its first zero byte, holds the text.
bool InfoHolds(const TiDbRec& rec, const std::string& text)
{
    if (!rec.Info) return false;
    const std::string_view info(rec.Info, rec.InfoLen);
    const size_t at = info.find(text);
    // A zero inside the buffer ends the string: a find behind it does not count.
    return at != std::string_view::npos && !std::memchr(rec.Info, 0, at + text.size());
}

}  // namespace

bool MatchCriteria(const TSearchState& state, const TiDbRec& rec)
{
    const TInfoFields& c = state.Criteria;
    if (!state.AnyCriterion) return state.KeywordsLen > 0;

    // The author is the text before Info's first bar, so its criterion (which holds no bar
    // and no zero) is a test of Info's start. It must hold in any case, and when it does,
    // the quick test below passes too.
    if (!c.Author.empty()) {
        const size_t a = c.Author.size();
        if (!rec.Info || rec.InfoLen <= a || rec.Info[a] != '|' || std::memcmp(rec.Info, c.Author.data(), a) != 0)
            return false;
        if (c.AuthorLifetime.empty() && c.AuthorKind.empty() && c.Source.empty() && c.Publisher.empty() &&
            c.Year.empty())
            return true;
    } else if (c.AuthorLifetime.empty()) {
        // Quick test on the whole Info before it is taken apart.
        bool seen = false;
        for (const std::string* f : {&c.AuthorKind, &c.Source, &c.Publisher, &c.Year}) {
            if (!f->empty() && InfoHolds(rec, *f)) {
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
