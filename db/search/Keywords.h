#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// Longest term or criterion that a search uses; longer input is cut to this length.
constexpr size_t kMaxTermLength = 255;

// Digits, the letters A to Z and a to z, and the letters of Windows-1252 (Š Œ Ž š œ ž Ÿ ª
// µ º and 192 to 255 except × and ÷). Quotes, dashes and the other signs separate words.
bool IsWordChar(unsigned char c);

// Turns the letters A to Z into a to z; every other byte stays.
void LowerCaseAscii(char* text, size_t n);

// A term list: sorted in the collation order, each term at most once (compared byte for byte,
// as terms are matched).
// Terms are gathered unsorted and sorted once when the list is read, so a keyword string of
// thousands of terms parses in linear time.
class TTermList {
public:
    bool Add(const std::string& term);  // false when the list already holds it
    const std::vector<std::string>& Items() const;
    bool Empty() const { return terms_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> terms_;  // collation key, term
    std::unordered_set<std::string> seen_;
    mutable std::vector<std::string> items_;
    mutable bool sorted_ = true;
};

struct TSearchTerms {
    TTermList AndWords, AndPhrases;  // "+"
    TTermList OrWords, OrPhrases;  // "%"
    TTermList NotWords, NotPhrases;  // "-"
};

// Parses a (lowercased) keyword string of n characters into the six lists. Blanks belong
// to the terms; a quoted phrase runs to its closing quote or the end.
void ParseKeywords(const char* keywords, size_t n, TSearchTerms& terms);
