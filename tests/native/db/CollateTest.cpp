#include <gtest/gtest.h>

#include <algorithm>

#include "db/Collate.h"

namespace {

using Strings = std::vector<std::string>;

Strings Sorted(Strings s)
{
    std::stable_sort(s.begin(), s.end(),
                     [](const std::string& a, const std::string& b) { return CollateCompare(a, b) < 0; });
    return s;
}

TEST(Collation, WordSortOfDutchNames)
{
    // Case ignored; accents only after the letters; blanks and punctuation before letters;
    // digits before letters; hyphen and apostrophe nearly ignored.
    EXPECT_EQ(Sorted({"zee", "Appel", "\xE9\xE9n", "een", "Eerst", "10", "2", "de Vries", "Dekker", "co-op", "coop",
                      "'s-Gravenhage", "Sgravenzande", "Aesop", "Zola", "\xD6sterreich", "Oost"}),
              (Strings{"10", "2", "Aesop", "Appel", "coop", "co-op", "de Vries", "Dekker", "een", "\xE9\xE9n", "Eerst",
                       "Oost", "\xD6sterreich", "'s-Gravenhage", "Sgravenzande", "zee", "Zola"}));
}

TEST(Collation, EqualityIgnoresCaseOnly)
{
    const std::pair<const char*, const char*> same[] = {
        {"appel", "APPEL"},
        {"\xE9\xE9n", "\xC9\xC9N"},
        {"\x9A"
         "a",
         "\x8A"
         "A"},
        {"stra\xDF"
         "e",
         "STRA\xDF"
         "E"},
        {"\xC6sop", "aesop"},  // a ligature sorts as its letters
    };
    for (const auto& [a, b] : same) EXPECT_EQ(CollateCompare(a, b), 0) << a << " " << b;
    const std::pair<const char*, const char*> different[] = {
        {"een", "\xE9\xE9n"}, {"coop", "co-op"}, {"a b", "ab"}, {"ab", "abc"}, {"", "a"},
    };
    for (const auto& [a, b] : different) {
        EXPECT_LT(CollateCompare(a, b), 0) << a << " " << b;
        EXPECT_GT(CollateCompare(b, a), 0) << a << " " << b;
    }
}

std::string ReversedKey(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

TEST(Collation, CanBeReplacedAndRestored)
{
    SetCollation(ReversedKey);
    EXPECT_GT(CollateCompare("ab", "ba"), 0);
    SetCollation(nullptr);
    EXPECT_LT(CollateCompare("ab", "ba"), 0);
}

}  // namespace
