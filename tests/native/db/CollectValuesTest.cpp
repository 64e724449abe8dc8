#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <set>

#include "tests/support/native/DbTestSupport.h"

using namespace dbtest;

namespace {

using Strings = std::vector<std::string>;

class CollectValuesTest : public ::testing::Test {
protected:
    TempDir dir;
    TiDbRecFile store;

    void SetUp() override
    {
        ASSERT_TRUE(LoadStore(store, dir,
                              {
                                  {1, "de Gaulle||Frans staatsman|Memoires|Plon|1954", "t"},
                                  {2, "Goethe||Duits dichter, toneelschrijver|Faust|Insel|1808", "t"},
                                  {3, "De Gaulle||Frans generaal|Memoires|Plon|1956", "t"},
                                  {4, "Engels||Engels dichter, toneelschrijver|Hamlet|Penguin|1600", "t"},
                                  {5, "gandhi||Filosoof|Gandhi|Navajivan|1927", "t"},
                                  {6, "||Engels dichter, essayist|Essays|Penguin|1625", "t"},
                                  {7, "\xC9mile||Filosoof|\xC9mile|Garnier|1762", "t"},
                                  {8, "Goethe||duits dichter|Gedichte|insel|1800", "t"},
                                  {9, "zonder balken", "t"},
                                  {10, "", "t"},
                                  {11, "Dante|x|Italiaans dichter|Divina commedia|Garzanti", "t"},
                              }));
    }

    Strings Collect(int field, char letter, IProgress* gauge = nullptr)
    {
        Strings values = {"stale"};
        store.CollectValues(field, letter, &values, gauge);
        return values;
    }
};

TEST_F(CollectValuesTest, ValuesByFieldAndLetter)
{
    struct Case {
        int field;
        char letter;
        Strings values;
    };
    const Case cases[] = {
        {1, 'G', {"gandhi", "Goethe"}},
        {1, 'g', {"gandhi", "Goethe"}},
        {1, 'D', {"Dante", "de Gaulle"}},  // "De Gaulle" counts once, spelled as met first
        {1, 'E', {"Engels"}},  // \xC9 is no E: only "*" lists it
        {3, 'E', {"Engels dichter"}},  // the kind up to its first comma
        {3, 'F', {"Filosoof", "Frans generaal", "Frans staatsman"}},
        {3, 'D', {"Duits dichter"}},
        {4, 'M', {"Memoires"}},
        {5, 'I', {"Insel"}},
        {5, 'P', {"Penguin", "Plon"}},
        {1, 'Q', {}},
        {2, 'A', {}},  // only fields 1, 3, 4 and 5 have lists
        {6, 'A', {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Collect(c.field, c.letter), c.values) << c.field << c.letter;
}

TEST_F(CollectValuesTest, StarListsEveryDistinctNonEmptyValueInCollationOrder)
{
    EXPECT_EQ(Collect(1, '*'), (Strings{"Dante", "de Gaulle", "\xC9mile", "Engels", "gandhi", "Goethe"}));
    EXPECT_EQ(Collect(4, '*'),
              (Strings{"Divina commedia", "\xC9mile", "Essays", "Faust", "Gandhi", "Gedichte", "Hamlet", "Memoires"}));
}

TEST_F(CollectValuesTest, GaugeRunsOverAllRecordsLettingMessagesThrough)
{
    FakeProgress gauge;
    Collect(1, 'A', &gauge);
    EXPECT_EQ(gauge.values, (std::vector<int>{0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}));
    EXPECT_EQ(gauge.shows, 1);
    EXPECT_EQ(gauge.hides, 1);
    EXPECT_GE(gauge.messageRounds, 11);
}

// Authors longer than a compared block of the loader, and a record that came into the
// chain another way than by the load, are listed like the others.
TEST(CollectValuesAuthors, LongAuthorsAndRecordsAddedAfterTheLoad)
{
    TempDir dir;
    TiDbRecFile store;
    ASSERT_TRUE(LoadStore(store, dir,
                          {{1, "Multatuli (Eduard Douwes Dekker)||schrijver|Max Havelaar|Querido|1860", "t"},
                           {2, "Mul|||||", "t"},
                           {3, "Multatuli (Eduard Douwes Dekker) zonder balk", "t"}}));
    TiDbRec* extra = NewRecord();
    ASSERT_NE(extra, nullptr);
    extra->Id = 9;
    extra->InfoLen = 12;
    extra->TextLen = 1;
    ASSERT_TRUE(AllocTextBuffers(extra));
    std::memcpy(extra->Info, "maerlant||||", 12);
    extra->Text[0] = 't';
    ASSERT_TRUE(store.Chain->Add(extra));
    std::vector<std::string> values;
    store.CollectValues(1, 'M', &values, nullptr);
    EXPECT_EQ(values, (Strings{"maerlant", "Mul", "Multatuli (Eduard Douwes Dekker)"}));
    store.CollectValues(1, '*', &values, nullptr);
    EXPECT_EQ(values, (Strings{"maerlant", "Mul", "Multatuli (Eduard Douwes Dekker)"}));
}

// Several fields collected in one pass: each list must be exactly what its own pass
// gives, in order and in the spelling of the first record met.
Strings OwnPass(TiDbRecFile& store, int field, char letter)
{
    Strings values;
    store.CollectValues(field, letter, &values, nullptr);
    return values;
}

void ExpectOnePassMatchesOwnPasses(TiDbRecFile& store, const std::vector<int>& fields, char letter)
{
    std::vector<Strings> got(fields.size(), Strings{"stale"});
    std::vector<TiDbRecFile::TValueList> lists;
    for (size_t k = 0; k < fields.size(); ++k) lists.push_back({fields[k], &got[k]});
    store.CollectValues(lists.data(), lists.size(), letter, nullptr);
    for (size_t k = 0; k < fields.size(); ++k)
        EXPECT_EQ(got[k], OwnPass(store, fields[k], letter)) << "field " << fields[k] << " letter " << letter;
}

TEST_F(CollectValuesTest, OnePassForSeveralFieldsGivesEveryListItsOwnPassesValues)
{
    TiDbRec* extra = NewRecord();  // a record that came into the chain after the load
    ASSERT_NE(extra, nullptr);
    const std::string info = "Goethe||Filosoof, dichter|G|";
    extra->Id = 12;
    extra->InfoLen = static_cast<uint16_t>(info.size());
    extra->TextLen = 1;
    ASSERT_TRUE(AllocTextBuffers(extra));
    std::memcpy(extra->Info, info.data(), info.size());
    extra->Text[0] = 't';
    ASSERT_TRUE(store.Chain->Add(extra));

    const std::vector<std::vector<int>> fieldSets = {{1, 3, 4, 5}, {5, 4, 3, 1}, {3}, {4, 1}, {1, 1}};
    for (const std::vector<int>& fields : fieldSets)
        for (char letter : {'A', 'D', 'e', 'F', 'G', 'I', 'M', 'P', 'Z', '*'})
            ExpectOnePassMatchesOwnPasses(store, fields, letter);
}

TEST_F(CollectValuesTest, OnePassEmptiesListsOfFieldsWithoutValuesAndLeavesMissingListsAlone)
{
    Strings author = {"stale"}, year = {"stale"}, kind = {"stale"};
    const TiDbRecFile::TValueList lists[] = {{1, &author}, {6, &year}, {2, nullptr}, {3, &kind}};
    store.CollectValues(lists, 4, 'g', nullptr);
    EXPECT_EQ(author, (Strings{"gandhi", "Goethe"}));
    EXPECT_EQ(year, Strings{});
    EXPECT_EQ(kind, Strings{});
}

TEST_F(CollectValuesTest, OnePassRunsTheGaugeOnce)
{
    Strings a, b, c, d;
    const TiDbRecFile::TValueList lists[] = {{1, &a}, {3, &b}, {4, &c}, {5, &d}};
    FakeProgress gauge;
    store.CollectValues(lists, 4, 'A', &gauge);
    EXPECT_EQ(gauge.values, (std::vector<int>{0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}));
    EXPECT_EQ(gauge.shows, 1);
    EXPECT_EQ(gauge.hides, 1);
}

// Many records with values that differ in case only, kinds with and without commas, empty
// fields, Info cut short before some bars, and letters beyond ASCII.
TEST(CollectValuesOnePass, ManyRecordsGiveEveryListItsOwnPassesValues)
{
    const char* authors[] = {"Aristoteles", "aristoteles", "ARISTOTELES", "Augustinus", "",        "\xC9mile",
                             "Anoniem",     "de Gaulle",   "De Gaulle",   "Zeno",       "\xE9mile"};
    const char* kinds[] = {"Grieks filosoof",    "grieks filosoof, logicus",     "Grieks Filosoof", "",
                           "Amerikaans dichter", "Amerikaans dichter, essayist", ",zonder",         "Frans staatsman"};
    const char* sources[] = {"Ethica", "ethica", "Apologie", "", "Belijdenissen", "Aforismen", "aforismen"};
    const char* publishers[] = {"Ambo", "ambo", "Athenaeum", "", "Bert Bakker", "AMBO", "Prometheus"};
    std::vector<Rec> recs;
    uint32_t seed = 12345;
    auto pick = [&seed](size_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<size_t>((seed >> 16) % n);
    };
    for (int id = 1; id <= 600; ++id) {
        std::string info = std::string(authors[pick(std::size(authors))]) + "|1900|" + kinds[pick(std::size(kinds))] +
                           "|" + sources[pick(std::size(sources))] + "|" + publishers[pick(std::size(publishers))] +
                           "|1950";
        // Now and then Info ends early: the fields behind the cut are empty.
        if (pick(9) == 0) info = info.substr(0, pick(info.size()));
        recs.push_back({id, info, "t"});
    }
    TempDir dir;
    TiDbRecFile store;
    ASSERT_TRUE(LoadStore(store, dir, recs));
    for (char letter : {'A', 'a', 'B', 'D', 'E', 'F', 'G', 'Z', 'Q', '*'})
        ExpectOnePassMatchesOwnPasses(store, {1, 3, 4, 5}, letter);
}

// Every field is found wherever its bars stand: fields of every length from none to
// beyond several compared blocks, so that bars fall on each place of a block and several
// or none fall in one. Each list holds what SplitInfo gives the records.
TEST(CollectValuesFields, FoundWhereverTheBarsStand)
{
    std::vector<Rec> recs;
    std::vector<std::set<std::string>> expected(6);
    int id = 0;
    for (size_t length = 0; length <= 40; ++length) {
        for (int shape = 0; shape < 5; ++shape) {
            // The field of `length` letters stands first, second, ... ; Info ends after
            // field 5, after field 6, inside field 4 or before the first bar.
            std::string fields[6];
            for (int f = 0; f < 6; ++f) {
                const size_t n = (f == shape) ? length : (length * 7 + static_cast<size_t>(f) * 5) % 23;
                for (size_t k = 0; k < n; ++k)
                    fields[f] += static_cast<char>('a' + (id + f + static_cast<int>(k)) % 26);
                if (!fields[f].empty()) fields[f][0] = 'A';
            }
            std::string info;
            for (int f = 0; f < 6; ++f) info += fields[f] + (f < 5 ? "|" : "");
            if (shape == 3) info = info.substr(0, fields[0].size() + fields[1].size() + fields[2].size() + 4);
            if (shape == 4) info = fields[0];
            recs.push_back({++id, info, "t"});
            const TInfoFields split = SplitInfo(info.c_str());
            for (int f : {1, 3, 4, 5})
                if (!split.Field(f).empty()) expected[f].insert(split.Field(f));
        }
    }
    TempDir dir;
    TiDbRecFile store;
    ASSERT_TRUE(LoadStore(store, dir, recs));
    for (int f : {1, 3, 4, 5}) {
        for (char letter : {'A', '*'}) {
            Strings values;
            store.CollectValues(f, letter, &values, nullptr);
            EXPECT_EQ(std::set<std::string>(values.begin(), values.end()), expected[f]) << "field " << f << letter;
            EXPECT_EQ(values.size(), expected[f].size()) << "field " << f << letter;
        }
    }
}

// Values that differ in case only count once and values of one length that differ in
// one letter count apart, wherever the difference stands in them.
TEST(CollectValuesFields, CaseDifferencesCountOnceOtherDifferencesApart)
{
    const std::string base = "Aforismen van de oude meesters, verzameld";
    std::vector<Rec> recs;
    std::set<std::string> others;
    for (size_t at = 1; at < base.size(); ++at) {
        std::string upper = base, other = base;
        upper[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(base[at])));
        other[at] = base[at] == 'q' ? 'x' : 'q';
        others.insert(other);
        const auto id = static_cast<int32_t>(at);
        recs.push_back({id, upper + "|||||", "t"});
        recs.push_back({1000 + id, other + "|||||", "t"});
        recs.push_back({2000 + id, base.substr(0, at) + "|||||", "t"});
    }
    TempDir dir;
    TiDbRecFile store;
    ASSERT_TRUE(LoadStore(store, dir, recs));
    Strings values;
    store.CollectValues(1, 'A', &values, nullptr);
    // The base once, as spelled first; each value with another letter; each beginning.
    EXPECT_EQ(values.size(), 1 + others.size() + (base.size() - 1));
    EXPECT_NE(std::find(values.begin(), values.end(), "AForismen van de oude meesters, verzameld"), values.end());
    for (const std::string& other : others)
        EXPECT_NE(std::find(values.begin(), values.end(), other), values.end()) << other;
}

TEST(CollectValuesWithoutList, NothingHappens)
{
    TiDbRecFile store;
    store.CollectValues(1, 'A', nullptr, nullptr);
    std::vector<std::string> values = {"x"};
    store.CollectValues(1, 'A', &values, nullptr);
    EXPECT_TRUE(values.empty());
}

}  // namespace
