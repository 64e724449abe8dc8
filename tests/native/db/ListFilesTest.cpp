/*
 * Checks the files that hold a selection of records: a request of criteria and keywords, then
 * 32-bit record ids. Tests write such files byte by byte, let a store or the plain reader take
 * them in, and compare selection, counters and saved bytes with fixed values. Writing is also run
 * with a fault put into a chosen stage, to see that the old file outlives a failure. The id lookup
 * is held against a slow walk over the same records. The last tests cover which path a list number
 * leads to and the size limit of the file reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "tests/support/native/DbTestSupport.h"
#include "db/FileIo.h"
#include "db/ListFiles.h"

using namespace dbtest;

namespace {

using Ids = std::vector<int32_t>;

// A store of records with ids 2, 4, 9, 12 in that order.
class ListFileTest : public ::testing::Test {
protected:
    // Stands before the other two: members are built in the order declared, and list takes its
    // path from dir. They are destroyed in reverse, so the folder outlasts the store.
    TempDir dir;
    TiDbRecFile store;
    // Just a path; the file is missing until a test writes it.
    std::filesystem::path list = dir / "7.dat";

    void SetUp() override
    {
        ASSERT_TRUE(LoadStore(store, dir, {{2, "a", "x"}, {4, "b", "x"}, {9, "c", "x"}, {12, "d", "x"}}));
    }
    // The fault belongs to no fixture object, so it would reach into the next test. An ASSERT that
    // fails leaves the test body before its own reset, but TearDown still runs.
    void TearDown() override { SetWriteFault(nullptr); }

    // Walks the whole chain, 1-based, and reads the flag of each record, so it gives a check that
    // doesn't lean on SelCount or GetRecordAt.
    Ids SelectedIds()
    {
        Ids ids;
        for (int32_t i = 1; i <= store.Chain->Count(); ++i)
            if (RecordAt(store, i)->Selected) ids.push_back(RecordAt(store, i)->Id);
        return ids;
    }
};

TEST_F(ListFileTest, FourZeroBytesAreAnEmptyListWithoutRequest)
{
    // Two 16-bit lengths, both zero, and no ids after them: the shortest file that counts as a
    // list.
    WriteBytes(list, std::string(4, '\0'));
    // With everything selected beforehand, the empty result below shows that loading clears the
    // earlier selection.
    store.SelectAll();
    EXPECT_TRUE(store.LoadSelection(list));
    EXPECT_EQ(SelectedIds(), Ids{});
    EXPECT_EQ(store.SelCount, 0);
    EXPECT_EQ(store.CurPos, 0);
    EXPECT_EQ(store.CurIndex, 0);
    // A request without text is held as a null pointer with length 0, not as an empty string, so
    // code that uses Criteria or Keywords must allow for null.
    EXPECT_EQ(store.Criteria, nullptr);
    EXPECT_EQ(store.CriteriaLen, 0);
    EXPECT_EQ(store.Keywords, nullptr);
    EXPECT_EQ(store.KeywordsLen, 0);
}

TEST_F(ListFileTest, LoadSelectsListedRecordsInStoreOrderWithTheRequest)
{
    WriteBytes(list, ListBytes("Goethe|||||", "+liefde", {12, 9, 77, 4}));
    ASSERT_TRUE(store.LoadSelection(list));
    EXPECT_EQ(SelectedIds(), (Ids{4, 9, 12}));  // 77 is no record: skipped
    EXPECT_EQ(store.SelCount, 3);
    // CurPos counts within the selection, CurIndex within the chain. The first selected record has
    // id 4, which is second among 2, 4, 9, 12, hence 1 and 2.
    EXPECT_EQ(store.CurPos, 1);
    EXPECT_EQ(store.CurIndex, 2);
    EXPECT_EQ(store.GetRecordAt(1).Id, 4);
    EXPECT_EQ(store.GetRecordAt(3).Id, 12);
    EXPECT_STREQ(store.Criteria, "Goethe|||||");
    EXPECT_EQ(store.CriteriaLen, 11);
    EXPECT_STREQ(store.Keywords, "+liefde");
    EXPECT_EQ(store.KeywordsLen, 7);
}

TEST_F(ListFileTest, BrokenListsGiveFalseAndSelectNothing)
{
    struct Case {
        const char* what;
        std::string bytes;
        TListRead read;  // what the reader without a store says
        Ids idsRead;
    };
    const std::string good = ListBytes("crit", "kw", {4, 9});
    // The good file has 18 bytes: length 0-1, "crit" 2-5, length 6-7, "kw" 8-9, ids 10-13 and
    // 14-17. So 4 bytes stop after "cr", 7 bytes halve the second length, 9 bytes stop after "k",
    // and 16 bytes leave the id 4 whole but half of the 9.
    const Case cases[] = {
        {"empty file", "", TListRead::CutInCriteriaLength, {}},
        {"one byte", std::string(1, '\0'), TListRead::CutInCriteriaLength, {}},
        {"criteria longer than the file", good.substr(0, 4), TListRead::CutInCriteria, {}},
        {"keyword length missing", good.substr(0, 7), TListRead::CutInKeywordsLength, {}},
        {"keywords longer than the file", good.substr(0, 9), TListRead::CutInKeywords, {}},
        {"ends inside an id", good.substr(0, good.size() - 2), TListRead::CutInId, {4}},
    };
    for (const Case& c : cases) {
        WriteBytes(list, c.bytes);
        // A failed load must not leave the previous selection standing either.
        store.SelectAll();
        EXPECT_FALSE(store.LoadSelection(list)) << c.what;
        EXPECT_EQ(SelectedIds(), Ids{}) << c.what;
        EXPECT_EQ(store.SelCount, 0) << c.what;
        EXPECT_EQ(store.CurPos, 0) << c.what;
        EXPECT_EQ(store.Criteria, nullptr) << c.what;
        EXPECT_EQ(store.Keywords, nullptr) << c.what;
        TListContents read;
        EXPECT_EQ(ReadListFile(list, read), c.read) << c.what;
        // The plain reader hands over the ids it got before the cut, here {4}, while the store
        // selects nothing from the same file. A caller of the reader has to look at the result
        // before using Ids.
        EXPECT_EQ(read.Ids, c.idsRead) << c.what;
    }
    EXPECT_FALSE(store.LoadSelection(dir / "missing.dat"));
    EXPECT_FALSE(store.LoadSelection(std::filesystem::path()));
    TListContents read;
    EXPECT_EQ(ReadListFile(dir / "missing.dat", read), TListRead::CannotRead);
}

// The reader without a store gives what the file holds, ids in file order, unknown ones too.
TEST(ListFileReader, GivesRequestAndIdsAsStored)
{
    TempDir dir;
    // The byte E9 lies outside ASCII and must come back unconverted; -3 shows that ids are signed.
    WriteBytes(dir / "3.dat", ListBytes("Goethe||||\xE9|", "+liefde", {12, -3, 77}));
    TListContents read;
    ASSERT_EQ(ReadListFile(dir / "3.dat", read), TListRead::Ok);
    EXPECT_EQ(read.Criteria, "Goethe||||\xE9|");
    EXPECT_EQ(read.Keywords, "+liefde");
    EXPECT_EQ(read.Ids, (Ids{12, -3, 77}));
    // The second read goes into the same object, so the request and the three ids of the first
    // must be gone afterwards.
    WriteBytes(dir / "4.dat", std::string(4, '\0'));
    ASSERT_EQ(ReadListFile(dir / "4.dat", read), TListRead::Ok);
    EXPECT_EQ(read.Criteria, "");
    EXPECT_EQ(read.Ids, Ids{});
}

// The list itself is well formed; the load fails because the store holds no records.
TEST(ListFileWithoutRecords, LoadGivesFalse)
{
    TempDir dir;
    TiDbRecFile store;
    WriteBytes(dir / "1.dat", ListBytes("", "", {1}));
    EXPECT_FALSE(store.LoadSelection(dir / "1.dat"));
}

TEST_F(ListFileTest, SaveWritesRequestAndSelectedIdsInStoreOrder)
{
    WriteBytes(list, ListBytes("crit", "+kw", {12, 2}));
    ASSERT_TRUE(store.LoadSelection(list));
    const auto saved = dir / "8.dat";
    ASSERT_TRUE(store.SaveSelection(saved));
    EXPECT_EQ(ReadBytes(saved), ListBytes("crit", "+kw", {2, 12}));

    // The argument is a position in the selection, not an id: position 1 of {2, 12} is record 2,
    // so 12 remains.
    ASSERT_TRUE(store.Deselect(1));  // removing a quotation keeps the request
    ASSERT_TRUE(store.SaveSelection(saved));
    EXPECT_EQ(ReadBytes(saved), ListBytes("crit", "+kw", {12}));

    store.DeselectAll();
    EXPECT_FALSE(store.SaveSelection(saved));  // the strings alone: no list saved
    EXPECT_EQ(ReadBytes(saved), ListBytes("crit", "+kw", {}));
}

TEST_F(ListFileTest, SaveAfterSearchWritesTheSearchRequest)
{
    char criteria[] = "|||||";
    char keywords[] = "+X";
    TSearchRequest request{criteria, 5, keywords, 2};
    store.Search(request, nullptr);
    ASSERT_EQ(store.SelCount, 4);
    ASSERT_TRUE(store.SaveSelection(list));
    // The keywords went in as "+X" and are saved as "+x": what is written is the lower-case form,
    // not the caller's text.
    EXPECT_EQ(ReadBytes(list), ListBytes("|||||", "+x", {2, 4, 9, 12}));
}

TEST_F(ListFileTest, InsertKeepsIdsAscendingAndWritesEachOnce)
{
    struct Case {
        Ids before;
        int32_t id;
        Ids after;
    };
    // The store has no records 5, 10, 1, -3 or 6, yet they are inserted: the ids in the file
    // decide, not the records. Order is signed, so -3 goes before 2. An id already listed gives
    // true and the same bytes.
    const Case cases[] = {
        {{2, 4, 9}, 5, {2, 4, 5, 9}},   {{2, 4, 9}, 10, {2, 4, 9, 10}}, {{2, 4, 9}, 1, {1, 2, 4, 9}},
        {{2, 4, 9}, -3, {-3, 2, 4, 9}}, {{2, 4, 9}, 4, {2, 4, 9}},      {{}, 6, {6}},
    };
    for (const Case& c : cases) {
        WriteBytes(list, ListBytes("crit", "kw", c.before));
        EXPECT_TRUE(store.InsertIntoListFile(list, c.id)) << c.id;
        EXPECT_EQ(ReadBytes(list), ListBytes("crit", "kw", c.after)) << c.id;
    }
}

TEST_F(ListFileTest, InsertIntoMissingOrTinyFileMakesAnEightByteList)
{
    const auto fresh = dir / "new.dat";
    ASSERT_TRUE(store.InsertIntoListFile(fresh, 0x01020304));
    // Two zero lengths, then the id with its lowest byte first.
    EXPECT_EQ(ReadBytes(fresh), std::string("\0\0\0\0\x04\x03\x02\x01", 8));
    // Two bytes can't hold both lengths, so this counts as no list and is replaced. Longer damaged
    // files are refused instead, as the next test shows.
    WriteBytes(list, "ab");
    ASSERT_TRUE(store.InsertIntoListFile(list, 9));
    EXPECT_EQ(ReadBytes(list), ListBytes("", "", {9}));
    EXPECT_FALSE(store.InsertIntoListFile(dir / "no-such-folder" / "1.dat", 9));
    EXPECT_FALSE(store.InsertIntoListFile(std::filesystem::path(), 9));
}

TEST_F(ListFileTest, InsertRefusesDamagedListsAndLeavesThemAlone)
{
    const std::string good = ListBytes("crit", "kw", {2, 4, 9});
    const std::string damaged[] = {
        good.substr(0, 5),  // criteria run past the end
        good.substr(0, 9),  // keywords run past the end
        good + "\x01\x02",  // ends inside an id
    };
    // The id 5 would go before 9, ahead of the stray bytes in the third case, and is still
    // refused: the file has to be sound to its end before anything is rewritten.
    for (const std::string& bytes : damaged) {
        WriteBytes(list, bytes);
        EXPECT_FALSE(store.InsertIntoListFile(list, 5));
        EXPECT_EQ(ReadBytes(list), bytes);
    }
    // An id already present before the damage is found all the same.
    WriteBytes(list, good + "\x01");
    EXPECT_TRUE(store.InsertIntoListFile(list, 4));
}

// Every stage of a write can fail; the old list must then stay whole and no new file
// may be left beside it.
TEST_F(ListFileTest, FailedWritesLeaveTheOldListWhole)
{
    // A static local can be read in the lambda without a capture, which leaves the lambda
    // convertible to a plain function pointer.
    static TWriteStage failing;
    const TWriteStage stages[] = {TWriteStage::Create, TWriteStage::Write, TWriteStage::Flush, TWriteStage::Replace};
    const std::string old = ListBytes("oud", "+oud", {2, 9});
    WriteBytes(list, old);
    ASSERT_TRUE(store.LoadSelection(list));
    // The selection is now {2, 4, 9, 12} while the file holds {2, 9}, so a save that got through
    // in spite of the fault would change the bytes. The request stays loaded.
    store.SelectAll();
    for (TWriteStage stage : stages) {
        failing = stage;
        SetWriteFault([](TWriteStage s) { return s == failing; });
        WriteBytes(list, old);
        EXPECT_FALSE(store.SaveSelection(list)) << static_cast<int>(stage);
        EXPECT_EQ(ReadBytes(list), old);
        EXPECT_FALSE(store.InsertIntoListFile(list, 4)) << static_cast<int>(stage);
        EXPECT_EQ(ReadBytes(list), old);
        size_t files = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 2u) << "only the database and the list remain";
    }
    SetWriteFault(nullptr);
    // The insert changes the file alone. The save after it writes the store's own selection, which
    // is why 12 turns up there.
    ASSERT_TRUE(store.InsertIntoListFile(list, 4));
    EXPECT_EQ(ReadBytes(list), ListBytes("oud", "+oud", {2, 4, 9}));
    ASSERT_TRUE(store.SaveSelection(list));  // replaces an existing file
    EXPECT_EQ(ReadBytes(list), ListBytes("oud", "+oud", {2, 4, 9, 12}));
}

// The lookup as the list's ids were once found: for each id a walk forward from behind
// the record matched last, then backward from before it. The index must choose the same
// records, among duplicate ids too.
Ids WalkedSelection(TiDbRecFile& store, const Ids& list)
{
    const int32_t count = store.Chain->Count();
    // One element more than there are records, because positions start at 1; element 0 stays
    // unused.
    std::vector<bool> selected(static_cast<size_t>(count) + 1, false);
    int32_t last = 0;
    for (int32_t id : list) {
        int32_t found = 0;
        // The record matched last is itself left out of both walks. With records 3, 1, 3 and the
        // list {3, 3, 3}, the matches are position 1, then 3, then 1 again by the backward walk.
        // If an id has one record, its repeat finds nothing, which is harmless as that record is
        // already marked.
        for (int32_t i = last + 1; i <= count && !found; ++i)
            if (RecordAt(store, i)->Id == id) found = i;
        for (int32_t i = last - 1; i >= 1 && !found; --i)
            if (RecordAt(store, i)->Id == id) found = i;
        // An absent id leaves last where it was, so the next id is sought from the same place.
        if (found) {
            selected[static_cast<size_t>(found)] = true;
            last = found;
        }
    }
    Ids positions;
    for (int32_t i = 1; i <= count; ++i)
        if (selected[static_cast<size_t>(i)]) positions.push_back(i);
    return positions;
}

TEST(ListFileLookup, ChoosesTheSameRecordsAsTheWalkAmongDuplicateIds)
{
    TempDir dir;
    TiDbRecFile store;
    // Ids 1 to 6, several of them more than once, scattered over 40 records.
    std::mt19937 random(1234);
    std::vector<Rec> recs;
    // The standard fixes the output of mt19937, and the remainder is taken directly, not through a
    // distribution whose results may differ between libraries. The records are thus the same on
    // each run.
    for (int i = 0; i < 40; ++i) recs.push_back({static_cast<int32_t>(random() % 6 + 1), "a", "x"});
    ASSERT_TRUE(LoadStore(store, dir, recs));
    const auto list = dir / "1.dat";
    // An ASSERT that fails in here leaves just this lambda; the caller goes on with its next list.
    auto check = [&](const Ids& ids) {
        WriteBytes(list, ListBytes("", "", ids));
        ASSERT_TRUE(store.LoadSelection(list));
        Ids positions;
        for (int32_t i = 1; i <= store.Chain->Count(); ++i)
            if (RecordAt(store, i)->Selected) positions.push_back(i);
        const Ids walked = WalkedSelection(store, ids);
        ASSERT_EQ(positions, walked);
        EXPECT_EQ(store.SelCount, static_cast<int32_t>(walked.size()));
        EXPECT_EQ(store.CurIndex, walked.empty() ? 0 : walked.front());
    };
    // Hand-made: repeats, steps back, absent ids (0 and 7) between them.
    check({3, 3, 3, 1, 6, 6, 2, 1, 1});
    check({6, 5, 4, 3, 2, 1, 0, 7, 1, 2, 3});
    // Nothing matches, but the file is sound: the load must give true with an empty selection,
    // unlike a broken list.
    check({7, 0, -1});
    for (int round = 0; round < 300; ++round) {
        // From 0 to 29 ids, so empty lists occur too.
        Ids ids(random() % 30);
        for (int32_t& id : ids) id = static_cast<int32_t>(random() % 8);  // 0 and 7 are no record
        check(ids);
    }
}

TEST(ListFileLookup, FindsIdsAcrossTheWholeIntRange)
{
    TempDir dir;
    TiDbRecFile store;
    // Ids at both ends of the range: comparing them by subtraction would overflow.
    const std::vector<Rec> recs = {{INT32_MIN, "a", "x"}, {-1, "b", "x"}, {0, "c", "x"}, {INT32_MAX, "d", "x"}};
    ASSERT_TRUE(LoadStore(store, dir, recs));
    WriteBytes(dir / "1.dat", ListBytes("", "", {INT32_MAX, 0, 5, INT32_MIN}));
    ASSERT_TRUE(store.LoadSelection(dir / "1.dat"));
    EXPECT_EQ(store.SelCount, 3);
    // INT32_MAX is found at 4, 0 backward at 3, 5 nowhere, INT32_MIN at 1.
    EXPECT_EQ(WalkedSelection(store, {INT32_MAX, 0, 5, INT32_MIN}), (Ids{1, 3, 4}));
    EXPECT_TRUE(RecordAt(store, 1)->Selected && !RecordAt(store, 2)->Selected);
}

// A copy is the whole source or nothing: the destination keeps its old bytes (or stays
// missing) whatever stage fails, and nothing is left beside it.
TEST_F(ListFileTest, CopyGivesTheWholeListOrLeavesTheDestinationAlone)
{
    static TWriteStage failing;
    const auto source = dir / "3.dat";
    const auto dest = dir / "9.dat";
    const std::string shipped = ListBytes("Goethe|||||", "+licht", {2, 4, 9});
    WriteBytes(source, shipped);
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();

    EXPECT_FALSE(CopyListFile(dir / "missing.dat", dest));
    EXPECT_FALSE(CopyListFile(dir.path(), dest)) << "a folder is no list";
    EXPECT_FALSE(CopyListFile(source, std::filesystem::path()));
    EXPECT_FALSE(CopyListFile(source, dir / "no-such-folder" / "9.dat"));
    EXPECT_EQ(files(), before);

    for (const bool destExists : {false, true}) {
        for (TWriteStage stage : {TWriteStage::Create, TWriteStage::Write, TWriteStage::Flush, TWriteStage::Replace}) {
            SCOPED_TRACE(static_cast<int>(stage));
            std::filesystem::remove(dest);
            if (destExists) WriteBytes(dest, "old");
            // Taken once the destination is set up, so the comparison after the failed copy
            // catches a leftover file as well as a destination that appeared or vanished.
            const std::vector<std::string> held = files();
            failing = stage;
            SetWriteFault([](TWriteStage s) { return s == failing; });
            EXPECT_FALSE(CopyListFile(source, dest));
            SetWriteFault(nullptr);
            EXPECT_EQ(files(), held);
            if (destExists) {
                EXPECT_EQ(ReadBytes(dest), "old");
            }
        }
    }
    ASSERT_TRUE(CopyListFile(source, dest));  // over an existing file
    EXPECT_EQ(ReadBytes(dest), shipped);
    EXPECT_EQ(ReadBytes(source), shipped);
    // An empty file is no valid list and LoadSelection refuses it, but the copy takes bytes as
    // they are and doesn't check their form.
    WriteBytes(source, "");
    ASSERT_TRUE(CopyListFile(source, dest));  // an empty source gives an empty copy
    EXPECT_EQ(ReadBytes(dest), "");
}

TEST_F(ListFileTest, SaveTellsAWrittenRequestWithoutIdsFromAFailedWrite)
{
    WriteBytes(list, ListBytes("crit", "kw", {4}));
    ASSERT_TRUE(store.LoadSelection(list));
    bool written = false;
    EXPECT_TRUE(store.SaveSelection(list, &written));
    EXPECT_TRUE(written);
    ASSERT_TRUE(store.Deselect(1));
    // False has two meanings here: no ids were selected, or the write failed. The flag tells them
    // apart, and the failed write below must set it back from true to false.
    EXPECT_FALSE(store.SaveSelection(list, &written));
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadBytes(list), ListBytes("crit", "kw", {}));
    EXPECT_FALSE(store.SaveSelection(dir / "no-such-folder" / "1.dat", &written));
    EXPECT_FALSE(written);
}

TEST(ListFilePaths, UserCopyWinsOverShippedCopy)
{
    TempDir base;
    std::filesystem::create_directories(base / "User");
    std::filesystem::create_directories(base.path() / "D" / "Q");
    const auto shipped = ShippedListFile(base.path(), "12");
    const auto user = UserListFile(base.path(), "12");
    EXPECT_EQ(shipped, base.path() / "D" / "Q" / "12.dat");
    EXPECT_EQ(user, base.path() / "User" / "12.dat");
    // With neither file there, the answer is still a path, not an empty one; the caller finds out
    // on reading that the file is missing.
    EXPECT_EQ(ListFileToRead(base.path(), "12"), shipped);  // neither exists yet
    WriteBytes(shipped, ListBytes("", "", {1}));
    EXPECT_EQ(ListFileToRead(base.path(), "12"), shipped);
    // Even an empty list of the user's wins: that the file exists decides, not what it holds.
    WriteBytes(user, std::string(4, '\0'));
    EXPECT_EQ(ListFileToRead(base.path(), "12"), user);
    EXPECT_EQ(UserListFile(base.path(), "007").filename(), "007.dat");  // the digits as written
}

TEST(ListFilePaths, OnlyDigitTextsNameAFile)
{
    const std::pair<const char*, bool> cases[] = {
        {"12", true},  {"0", true},     {"-4", false},  {"", false},     {"-", false},  {"1a", false},
        {"..", false}, {"../1", false}, {"1/2", false}, {"1\\2", false}, {" 1", false}, {"C:1", false},
    };
    // The text becomes part of a path, so separators, dots and drive letters must not get in. A
    // refused text gives an empty path, which loading, inserting and copying answer with false.
    for (const auto& [digits, ok] : cases) {
        EXPECT_EQ(IsListNumberText(digits), ok) << digits;
        EXPECT_EQ(UserListFile("base", digits).empty(), !ok) << digits;
        EXPECT_EQ(ShippedListFile("base", digits).empty(), !ok) << digits;
        EXPECT_EQ(ListFileToRead("base", digits).empty(), !ok) << digits;
    }
}

}  // namespace

namespace {

// A file larger than what the reader may hold is refused whole: on i686 the size of a
// file above 4 GB would wrap, and a part of it would pass for the whole file.
TEST(ReadWholeFile, RefusesAFileAboveTheLimitInsteadOfReadingPartOfIt)
{
    TempDir dir;
    WriteBytes(dir / "list.dat", std::string(20, 'x'));
    // Old content shows that a refusal empties the string. The limit is inclusive: 20 bytes pass
    // with 20 and fail with 19.
    std::string bytes = "old";
    EXPECT_FALSE(ReadWholeFile(dir / "list.dat", bytes, 19));
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(ReadWholeFile(dir / "list.dat", bytes, 20));
    EXPECT_EQ(bytes, std::string(20, 'x'));
}

}  // namespace
