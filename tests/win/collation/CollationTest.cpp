#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "db/Collate.h"
#include "platform/SystemCollation.h"

namespace {

using Strings = std::vector<std::string>;

std::string Utf8ToCp1252(const std::string& utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    const int m = WideCharToMultiByte(1252, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(1252, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

// The author, kind, source and publisher values of the sample quotations, and the words of
// their texts, in Windows-1252.
Strings SampleValues()
{
    std::ifstream in(PARVEL_SAMPLE_TSV, std::ios::binary);
    std::set<std::string> values;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cols;
        std::stringstream ss(line);
        for (std::string col; std::getline(ss, col, '\t');) cols.push_back(Utf8ToCp1252(col));
        for (size_t c : {1u, 3u, 4u, 5u})
            if (c < cols.size() && !cols[c].empty()) values.insert(cols[c]);
        if (cols.size() > 7) {
            std::stringstream words(cols[7]);
            for (std::string w; words >> w;) values.insert(w);
        }
    }
    return Strings(values.begin(), values.end());
}

// Texts that exercise accents, ligatures, case, hyphens, apostrophes, digits and signs.
const Strings kTricky = {
    "de Gaulle",
    "De Gaulle",
    "Dekker",
    "de Vries",
    "'s-Gravenhage",
    "Sgravenzande",
    "co-op",
    "coop",
    "\xC6sop",
    "Aesop",
    "\xE9\xE9n",
    "een",
    "E\xE9n",
    "Eerst",
    "\xD6sterreich",
    "Oost",
    "Zola",
    "zee",
    "stra\xDF"
    "e",
    "strasse",
    "10",
    "2",
    "\xBD",
    "1/2",
    "(anoniem)",
    "\x84"
    "Citaat\x93",
    "na\xEF"
    "ef",
    "naief",
    "\x8A"
    "ostakovitsj",
    "Sjostakovitsj",
    "\x9C"
    "uvre",
    "oeuvre",
    "Fran\xE7ois",
    "Francois",
    "a b",
    "ab",
    "a-b",
    "a'b",
    "a\x96"
    "b",
    "",
    " ",
    "!",
    "~",
    "\xA9 1990",
    "\x80 5",
    "\xFE"
    "orn",
    "thorn",
    "\xF8re",
};

Strings SortedBy(Strings values, bool (*less)(const std::string&, const std::string&))
{
    std::stable_sort(values.begin(), values.end(), less);
    return values;
}

bool SystemLess(const std::string& a, const std::string& b) { return SystemCompare(a, b) < 0; }
bool SystemKeyLess(const std::string& a, const std::string& b) { return SystemSortKey(a) < SystemSortKey(b); }
bool PortableLess(const std::string& a, const std::string& b) { return PortableSortKey(a) < PortableSortKey(b); }

TEST(SystemCollation, PortableOrderAgreesWithTheSystemOnSampleData)
{
    Strings values = SampleValues();
    ASSERT_GT(values.size(), 200u) << "sample data not found at " << PARVEL_SAMPLE_TSV;
    values.insert(values.end(), kTricky.begin(), kTricky.end());
    const Strings bySystem = SortedBy(values, SystemLess);
    EXPECT_EQ(SortedBy(values, PortableLess), bySystem);
    EXPECT_EQ(SortedBy(values, SystemKeyLess), bySystem);
    // Equal means equal in both: neighbours that the system takes as equal are equal portably.
    for (size_t i = 1; i < bySystem.size(); ++i) {
        EXPECT_EQ(SystemCompare(bySystem[i - 1], bySystem[i]) == 0,
                  PortableSortKey(bySystem[i - 1]) == PortableSortKey(bySystem[i]))
            << bySystem[i - 1] << " / " << bySystem[i];
    }
}

TEST(SystemCollation, EveryCharacterWeighsAsInTheSystemTable)
{
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(PortableSortKey(one), SystemSortKey(one)) << "byte " << b;
        const std::string framed = "a" + one + "\xE9-b";
        EXPECT_EQ(PortableSortKey(framed), SystemSortKey(framed)) << "byte " << b << " framed";
    }
}

TEST(SystemCollation, CanBeMadeTheCoresOrder)
{
    UseSystemCollation();
    EXPECT_LT(CollateCompare("appel", "Banaan"), 0);
    EXPECT_EQ(CollateCompare("\xE9\xE9n", "\xC9\xC9N"), 0);
    EXPECT_EQ(CollationKey("Zola"), SystemSortKey("Zola"));
    SetCollation(nullptr);
}

}  // namespace
