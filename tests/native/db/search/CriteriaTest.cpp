/*
 * Pins down how ReadIntegerOrZero reads an int32_t from text: unless the text as a whole is a
 * number in range, the result is 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "tests/support/native/DbTestSupport.h"
#include "tests/support/native/ReferenceSearch.h"
#include "db/Collate.h"
#include "db/search/Criteria.h"
#include "db/search/KeywordTests.h"
#include "db/search/Keywords.h"
#include "db/search/TermFinder.h"
#include "db/search/TermSet.h"
#include "db/simd/VectorWidth.h"

using namespace dbtest;

namespace {

TEST(Integers, ReadLikeTheFieldsAreWritten)
{
    // A leading blank or sign is accepted, but one trailing letter spoils the number, and
    // 2147483648, one past the maximum, gives 0 instead of being clipped.
    const std::pair<const char*, int32_t> cases[] = {
        {"1800", 1800},
        {"-350", -350},
        {" 12", 12},
        {"+7", 7},
        {"", 0},
        {"-", 0},
        {"12a", 0},
        {"1564-1616", 0},
        {"abc", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", INT32_MIN},
        {"99999999999999999999", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ReadIntegerOrZero(text), value) << text;
}

}  // namespace
