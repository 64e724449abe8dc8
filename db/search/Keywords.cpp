/*
 * Classifies and lowers bytes by table lookup, and splits a keyword string into lists of words and
 * quoted phrases. ParseKeywords hands each term to a TTermList, which drops repeats at once but
 * puts off sorting until Items is read. A later Add marks the order stale, so the next read
 * rebuilds it.
 */
#include "db/search/Keywords.h"

#include <algorithm>
#include <cstring>

#include "db/Collate.h"
#include "db/search/Fold.h"

namespace {

struct TWordCharTable {
    bool word[256];
    constexpr TWordCharTable() : word()
    {
        for (int c = 0; c < 256; ++c)
            word[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      (c >= 192 && c != 215 && c != 247);
        for (int c : {138, 140, 142, 154, 156, 158, 159, 170, 181, 186}) word[c] = true;
    }
};
constexpr TWordCharTable kWordChars;

}  // namespace

bool IsWordChar(unsigned char c) { return kWordChars.word[c]; }

void LowerCaseAscii(char* text, size_t n)
{
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(kFold.map[static_cast<unsigned char>(text[i])]);
}

bool TTermList::Add(const std::string& term)
{
    // Terms match byte for byte once A to Z are lowered, so only the same bytes are the same
    // term: "été" and "Été" find different records and both stay.
    if (!seen_.insert(term).second) return false;
    terms_.emplace_back(CollationKey(term), term);
    sorted_ = false;
    return true;
}

const std::vector<std::string>& TTermList::Items() const
{
    if (!sorted_) {
        // The terms are moved out of this copy below, so terms_ stays whole for later adds.
        auto byKey = terms_;
        // Equal collation keys fall back to the term's bytes, so the result does not depend on the
        // order of adding.
        std::sort(byKey.begin(), byKey.end());
        items_.clear();
        items_.reserve(byKey.size());
        for (auto& [key, term] : byKey) items_.push_back(std::move(term));
        sorted_ = true;
    }
    return items_;
}

void ParseKeywords(const char* keywords, size_t n, TSearchTerms& terms)
{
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
            // Bytes past the limit are read but dropped, so parsing still resumes behind the
            // closing quote.
            for (; i < n && keywords[i] != '"'; ++i)
                if (term.size() < kMaxTermLength) term.push_back(keywords[i]);
            if (i < n) ++i;  // the closing quote
            if (!term.empty()) phrases->Add(term);
        } else {
            // An operator ends the word and starts the next term: "+a-b" puts a in AndWords and b
            // in NotWords. strchr also finds its own terminator, so a zero byte ends a word too.
            for (; i < n && !std::strchr("\"+-%", keywords[i]); ++i)
                if (term.size() < kMaxTermLength) term.push_back(keywords[i]);
            if (i < n && keywords[i] == '"') ++i;
            if (!term.empty()) words->Add(term);
        }
    }
}
