#include "app/QuoteView.h"

#include <cctype>
#include <climits>

std::vector<std::string> InfoLines(const TInfoFields& f)
{
    std::vector<std::string> lines;
    if (!f.Author.empty())
        lines.push_back(f.AuthorLifetime.empty() ? "- " + f.Author : "- " + f.Author + " (" + f.AuthorLifetime + ")");
    if (!f.AuthorKind.empty()) lines.push_back("- " + f.AuthorKind);
    if (!f.Source.empty()) {
        std::string line = "- " + f.Source;
        if (!f.Publisher.empty()) line += ", " + f.Publisher;
        if (!f.Year.empty()) line += ", " + f.Year;
        lines.push_back(line);
    }
    return lines;
}

std::string QuoteMemoText(const std::string& text, const TInfoFields& f)
{
    std::string out = text;
    if (!out.empty() && out.compare(out.size() >= 2 ? out.size() - 2 : 0, 2, "\r\n") != 0) out += "\r\n";
    // out now ends where the empty line begins
    for (const std::string& line : InfoLines(f)) out += "\r\n" + line;
    return out;
}

int FirstTarget(const TNavState& s) { return s.StoreExists && s.SelCount > 0 && s.CurPos > 1 ? 1 : 0; }

int PreviousTarget(const TNavState& s) { return s.StoreExists && s.SelCount > 0 && s.CurPos > 1 ? s.CurPos - 1 : 0; }

int NextTarget(const TNavState& s)
{
    return s.StoreExists && s.SelCount > 0 && s.CurPos < s.SelCount ? s.CurPos + 1 : 0;
}

int LastTarget(const TNavState& s) { return s.StoreExists && s.SelCount > 0 && s.CurPos < s.SelCount ? s.SelCount : 0; }

namespace {

// Decimal integer with optional blanks before it and an optional sign.
bool ParseInteger(const std::string& s, int& value)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

int TypedTarget(const TNavState& s, const std::string& typed)
{
    if (!s.StoreExists || s.SelCount == 0) return 0;
    int n = s.CurPos;
    if (!ParseInteger(typed, n)) n = s.CurPos;
    return n != s.CurPos && n >= 1 && n <= s.SelCount ? n : 0;
}
