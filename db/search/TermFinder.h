#pragma once

#include <cstddef>
#include <string>

// Finds a term in a text with the letters A to Z of the text taken as a to z (the term
// holds no capitals A to Z), or byte for byte when folding is off. It scans sixteen places
// at a time for the term's two least common bytes and compares the whole term only where
// both stand.
class TTermFinder {
public:
    TTermFinder(const std::string& term, bool foldText);
    size_t Find(const char* text, size_t n, size_t from) const;  // npos when absent
    bool OccursIn(const char* text, size_t n) const { return Find(text, n, 0) != npos; }
    // Occurs with a non-word character (or the text's edge) on either side.
    bool OccursAsWholeWords(const char* text, size_t n) const;
    // Whether the m bytes at k in the text have a non-word character (or the text's edge)
    // on either side.
    static bool StandsAlone(const char* text, size_t n, size_t k, size_t m);
    size_t Length() const { return term_.size(); }
    const std::string& Term() const { return term_; }
    bool Folds() const { return fold_; }
    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    std::string term_;
    bool fold_;
    size_t rare_ = 0;  // indexes of the two least common bytes of the term,
    size_t second_ = 0;  // which the scan looks for together
};
