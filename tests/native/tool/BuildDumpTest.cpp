// parveldb build, dump and info, run in-process on small files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "db/DbFileWriter.h"
#include "db/search/Keywords.h"
#include "db/simd/VectorWidth.h"
#include "db/iDbRecs.h"
#include "tests/support/native/DbTestSupport.h"
#include "tests/support/native/ReferenceSearch.h"
#include "tests/support/native/ToolTestSupport.h"

namespace {

const std::string kHeader = "id\tauthor\tlifetime\tkind\tsource\tpublisher\tyear\ttext\n";

// Accents, the euro sign, curly quotes, a line break, empty fields, a backslash.
const std::string kFixture =
    kHeader + Utf8(u8"3\tJohann Wolfgang von Goethe\t1749/1832\tDuits dichter, toneelschrijver\tFaust\tInsel\t1808\t"
                   u8"Wer immer strebend sich bemüht,\\ndén können wir erlösen.\n"
                   u8"7\tAnoniem\t\t\t\t\t\t“Tijd is geld” — zegt men; €5 per uur\n"
                   u8"12\tDesiderius Erasmus\t-1466/1536\tHumanist\tAdagia\t\tca. 1500\tC:\\pad en een \\\\n\n");

class ToolFiles : public ::testing::Test {
protected:
    TempDir dir;
    std::string Src(const std::string& name, const std::string& content)
    {
        WriteFile(dir / name, content);
        return (dir / name).string();
    }
    std::string Db() const { return (dir / "iDbRecs.dat").string(); }
};

TEST_F(ToolFiles, BuildThenDumpGivesTheSourceBackByteForByte)
{
    ToolRun build = RunTool({"build", Src("q.tsv", kFixture), "-o", Db()});
    ASSERT_EQ(build.rc, 0) << build.err;

    ToolRun dump = RunTool({"dump", Db()});
    EXPECT_EQ(dump.rc, 0) << dump.err;
    EXPECT_EQ(dump.out, kFixture);

    // What the program reads: Windows-1252, CR LF line breaks, fields joined by bars.
    TiDbRecFile store;
    ASSERT_TRUE(store.LoadFromFile(Db(), nullptr));
    ASSERT_EQ(store.Chain->Count(), 3);
    auto* first = static_cast<TiDbRec*>(store.Chain->GetItem(1));
    EXPECT_EQ(first->Id, 3);
    EXPECT_STREQ(first->Info, "Johann Wolfgang von Goethe|1749/1832|Duits dichter, toneelschrijver|Faust|Insel|1808");
    EXPECT_STREQ(first->Text, "Wer immer strebend sich bem\xFCht,\r\nd\xE9n k\xF6nnen wir erl\xF6sen.");
    auto* second = static_cast<TiDbRec*>(store.Chain->GetItem(2));
    EXPECT_STREQ(second->Info, "Anoniem|||||");
    EXPECT_STREQ(second->Text, "\x93Tijd is geld\x94 \x97 zegt men; \x80"
                               "5 per uur");
    auto* third = static_cast<TiDbRec*>(store.Chain->GetItem(3));
    EXPECT_STREQ(third->Text, "C:\\pad en een \\n");
}

// Dump, then build what it wrote: the same file, byte for byte, also where a backslash
// stands before a byte that the dump writes as an escape.
TEST_F(ToolFiles, DumpThenBuildGivesTheSameDatabase)
{
    const std::vector<TDbFileRecord> records = {
        {1, "a|||||", "\\\t"},  // the two bytes that showed it
        {2, "C:\\|||||", "C:\\\r\nD:\\\x01 \\\\\x1F \\\r"},  // before a line break, control bytes
        {3, "|||||\\\t", "\\n is no line break, \\x41 no A"},
    };
    std::string bytes, error;
    ASSERT_TRUE(EncodeDbFile(records, bytes, &error)) << error;
    WriteFile(Db(), bytes);
    ToolRun dump = RunTool({"dump", Db()});
    ASSERT_EQ(dump.rc, 0) << dump.err;
    EXPECT_EQ(dump.err, "");
    const std::string rebuilt = (dir / "rebuilt.dat").string();
    ToolRun build = RunTool({"build", Src("dumped.tsv", dump.out), "-o", rebuilt});
    ASSERT_EQ(build.rc, 0) << build.err;
    EXPECT_TRUE(ReadFile(rebuilt) == bytes) << dump.out;
}

// What build cannot give back, the dump says: a NUL byte (build refuses its escape) and
// ids out of order (build sorts them).
TEST_F(ToolFiles, DumpTellsWhatBuildCannotGiveBack)
{
    struct Case {
        const char* what;
        std::vector<TDbFileRecord> records;
        const char* warning;
        bool builds;
    } cases[] = {
        {"NUL in a text", {{1, "a|||||", std::string("x\0y", 3)}}, "holds a NUL byte", false},
        {"NUL in a field", {{1, std::string("a\0|||||", 7), "x"}}, "holds a NUL byte", true},  // as split
        {"ids descending", {{5, "a|||||", "x"}, {4, "b|||||", "y"}}, "does not follow its predecessor's id", true},
        {"ids repeated", {{5, "a|||||", "x"}, {5, "b|||||", "y"}}, "does not follow its predecessor's id", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes, error;
        ASSERT_TRUE(EncodeDbFile(c.records, bytes, &error)) << error;
        WriteFile(Db(), bytes);
        ToolRun dump = RunTool({"dump", Db()});
        EXPECT_EQ(dump.rc, 0);
        EXPECT_NE(dump.err.find(c.warning), std::string::npos) << dump.err;
        ToolRun build = RunTool({"build", Src("dumped.tsv", dump.out), "-o", (dir / "rebuilt.dat").string()});
        EXPECT_EQ(build.rc, c.builds ? 0 : 1) << build.err;
    }
    // ("nul.tsv" would name the NUL device on Windows.)
    ToolRun build = RunTool({"build", Src("zero-byte.tsv", kHeader + "1\ta\t\t\t\t\t\tx\\x00y\n"), "-o", Db()});
    EXPECT_EQ(build.rc, 1);
    EXPECT_NE(build.err.find("line 2, column 8 (text): \\x00 (NUL) cannot be stored"), std::string::npos) << build.err;
}

TEST_F(ToolFiles, RecordsAreNumberedAndSortedAcrossSources)
{
    std::string a = Src("a.tsv", kHeader + "20\tB\t\t\t\t\t\tb\n\tC\t\t\t\t\t\tc\n");
    std::string b = Src("b.tsv", kHeader + "5\tA\t\t\t\t\t\ta\n\tD\t\t\t\t\t\td\n");
    ToolRun build = RunTool({"build", a, b, "-o", Db()});
    ASSERT_EQ(build.rc, 0) << build.err;
    // Empty ids follow the highest id given, in source order; the file is in id order.
    EXPECT_EQ(RunTool({"dump", Db()}).out, kHeader + "5\tA\t\t\t\t\t\ta\n"
                                                     "20\tB\t\t\t\t\t\tb\n"
                                                     "21\tC\t\t\t\t\t\tc\n"
                                                     "22\tD\t\t\t\t\t\td\n");
}

TEST_F(ToolFiles, SourceConventionsOfOtherEditorsAreAccepted)
{
    // A byte-order mark, CR LF line ends and blank lines read like the plain form.
    std::string src =
        Src("crlf.tsv", "\xEF\xBB\xBF" + std::string("id\tauthor\tlifetime\tkind\tsource\tpublisher\tyear\ttext\r\n") +
                            "1\tA\t\t\t\t\t\tx\r\n\r\n2\tB\t\t\t\t\t\ty\r\n");
    ASSERT_EQ(RunTool({"build", src, "-o", Db()}).rc, 0);
    EXPECT_EQ(RunTool({"dump", Db()}).out, kHeader + "1\tA\t\t\t\t\t\tx\n2\tB\t\t\t\t\t\ty\n");
}

// Every fault names file, line and column, exits with 1, and writes nothing: no new
// output file, and an existing one stays as it was.
TEST_F(ToolFiles, BadSourcesNameFileLineAndColumnAndWriteNothing)
{
    const std::string longText(65536, 'a');
    const std::string longField(32000, 'b');
    struct Case {
        const char* name;
        std::string content;
        std::string where;  // expected in the message after the file name
        const char* what;
    } cases[] = {
        {"polish", kHeader + Utf8(u8"1\tA\t\t\t\t\t\tok\n2\tStanisław Lem\t\t\t\t\t\tx\n"), "line 3, column 2 (author)",
         "U+0142 has no Windows-1252 form"},
        {"bar", kHeader + "1\tA\t\t\t\tDe Bezige Bij | Amsterdam\t\tx\n", "line 2, column 6 (publisher)", "bar"},
        {"missing", kHeader + "1\tA\t\t\t\n", "line 2, column 6 (publisher)", "column missing"},
        {"extra", kHeader + "1\tA\t\t\t\t\t\tx\ty\n", "line 2, column 8 (text)", "more than 8 columns"},
        {"duplicate", kHeader + "4\tA\t\t\t\t\t\tx\n4\tB\t\t\t\t\t\ty\n", "line 3, column 1 (id)", "already given at"},
        {"letters", kHeader + "4a\tA\t\t\t\t\t\tx\n", "line 2, column 1 (id)", "not a 32-bit whole number"},
        {"overflow", kHeader + "2147483648\tA\t\t\t\t\t\tx\n", "line 2, column 1 (id)", "not a 32-bit"},
        {"longtext", kHeader + "1\tA\t\t\t\t\t\t" + longText + "\n", "line 2, column 8 (text)", "at most 65535"},
        {"longinfo", kHeader + "1\t" + longField + "\t\t\t" + longField + "\t" + longField + "\t\tx\n",
         "line 2, column 6 (publisher)", "at most 65535"},
        {"header", "id\tauteur\tlifetime\tkind\tsource\tpublisher\tyear\ttext\n", "line 1, column 2 (author)",
         "header"},
        {"utf16", std::string("\xFF\xFEi\0d\0", 6), "line 1, column 1 (id)", "header"},
        {"badutf8",
         kHeader + "1\tA\t\t\t\t\t\tgo\xE9"
                   "d\n",
         "line 2, column 8 (text)", "invalid UTF-8"},
    };
    const std::string existing = (dir / "existing.dat").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string src = Src(std::string(c.name) + ".tsv", c.content);
        const std::string fresh = (dir / (std::string(c.name) + ".dat")).string();
        ToolRun run = RunTool({"build", src, "-o", fresh});
        EXPECT_EQ(run.rc, 1);
        EXPECT_NE(run.err.find(src + ", " + c.where + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.what), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(fresh));

        WriteFile(existing, "keep me");
        EXPECT_EQ(RunTool({"build", src, "-o", existing}).rc, 1);
        EXPECT_EQ(ReadFile(existing), "keep me");
    }
    // Nothing but the sources and the untouched file is left behind (no temporary files).
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.path().extension() != ".tsv";
    EXPECT_EQ(files, 1);
}

TEST_F(ToolFiles, InfoTellsCountRangeAndCompleteness)
{
    ASSERT_EQ(RunTool({"build", Src("q.tsv", kFixture), "-o", Db()}).rc, 0);
    ToolRun info = RunTool({"info", Db()});
    EXPECT_EQ(info.rc, 0) << info.err;
    EXPECT_NE(info.out.find("records:     3\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("ids:         3 .. 12, ascending"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("complete:    yes\n"), std::string::npos) << info.out;
}

TEST_F(ToolFiles, InfoAndDumpOnACutFileNameTheIncompleteRecord)
{
    ASSERT_EQ(RunTool({"build", Src("q.tsv", kFixture), "-o", Db()}).rc, 0);
    const std::string whole = ReadFile(Db());
    // Record 2 starts after the count and record 1; cut inside its header, info and text.
    TiDbRecFile store;
    ASSERT_TRUE(store.LoadFromFile(Db(), nullptr));
    auto* first = static_cast<TiDbRec*>(store.Chain->GetItem(1));
    const size_t second = 4 + 8 + first->InfoLen + first->TextLen;
    struct Cut {
        size_t size;
        const char* expect;
    } cuts[] = {
        {second + 3, "record 2 of 3 is cut short in its 8-byte header (3 bytes present)"},
        {second + 8 + 4, "record 2 of 3 is cut short in its information fields (4 of 12 bytes present)"},
        {second + 8 + 12 + 5, "record 2 of 3 is cut short in its text (5 of"},
        {whole.size() - 1, "record 3 of 3 is cut short in its text"},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.expect);
        WriteFile(Db(), whole.substr(0, c.size));
        ToolRun info = RunTool({"info", Db()});
        EXPECT_EQ(info.rc, 1);
        EXPECT_NE(info.out.find(c.expect), std::string::npos) << info.out;

        ToolRun dump = RunTool({"dump", Db()});
        EXPECT_EQ(dump.rc, 1);
        EXPECT_NE(dump.err.find("cut short"), std::string::npos);
    }
    WriteFile(Db(), whole.substr(0, 2));
    EXPECT_NE(RunTool({"info", Db()}).out.find("shorter than the 4-byte record count"), std::string::npos);
}

TEST(DbFileWriter, RefusesWhatTheLoaderCouldNotGiveBack)
{
    std::string bytes, error;
    EXPECT_FALSE(EncodeDbFile({{1, "a|||||", std::string(65536, 'x')}}, bytes, &error));
    EXPECT_NE(error.find("id 1"), std::string::npos);
    EXPECT_FALSE(EncodeDbFile({{1, std::string(65536, 'x'), "t"}}, bytes, &error));
    // Neither info nor text: the loader would give it id 0.
    EXPECT_FALSE(EncodeDbFile({{9, "", ""}}, bytes, &error));
    EXPECT_TRUE(
        EncodeDbFile({{9, "", "only text"}, {10, std::string(65535, 'i'), std::string(65535, 't')}}, bytes, &error));
}

TEST(ToolCommandLine, UsageErrorsExitWith2AndHelpWith0)
{
    struct Case {
        std::vector<std::string> args;
        int rc;
    } cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"build", "a.tsv"}, 2},  // no -o
        {{"build", "-o", "x.dat"}, 2},  // no source
        {{"build", "a.tsv", "-o"}, 2},  // -o without value
        {{"build", "a.tsv", "-q", "x"}, 2},
        {{"dump"}, 2},
        {{"info", "a", "b"}, 2},
        {{"--help"}, 0},
        {{"build", "--help"}, 0},
        {{"help", "dump"}, 0},
        {{"info", "--help"}, 0},
        {{"dump", "/nonexistent/iDbRecs.dat"}, 1},
        {{"build", "/nonexistent/q.tsv", "-o", "/nonexistent/x.dat"}, 1},
    };
    for (const Case& c : cases) {
        ToolRun run = RunTool(c.args);
        std::string line;
        for (auto& a : c.args) line += a + " ";
        EXPECT_EQ(run.rc, c.rc) << line << "\n" << run.err;
        if (c.rc == 0) {
            EXPECT_NE(run.out.find("usage: parveldb"), std::string::npos) << line;
        }
        if (c.rc == 2) {
            EXPECT_FALSE(run.err.empty()) << line;
        }
    }
}

TEST(ShippedData, QuotationSourceSurvivesBuildAndDump)
{
    const std::filesystem::path src = std::filesystem::path(PARVEL_SOURCE_DIR) / "res" / "data" / "quotes.tsv";
    if (!std::filesystem::exists(src)) GTEST_SKIP() << "no shipped data yet";
    TempDir dir;
    const std::string db = (dir / "iDbRecs.dat").string();
    ToolRun build = RunTool({"build", src.string(), "-o", db});
    ASSERT_EQ(build.rc, 0) << build.err;
    ToolRun dump = RunTool({"dump", db});
    ASSERT_EQ(dump.rc, 0) << dump.err;
    EXPECT_TRUE(dump.out == ReadFile(src)) << "dump differs from " << src;
}

}  // namespace

namespace {

// The build's data folder, made from the shipped sources: the program's own loaders
// read it as they will at start-up.
TEST(ShippedData, DataFolderHoldsTheDatabaseAndEveryList)
{
    const std::filesystem::path src = std::filesystem::path(PARVEL_SOURCE_DIR) / "res" / "data";
    const std::filesystem::path data = PARVEL_DATA_DIR;
    if (!std::filesystem::exists(src / "quotes.tsv") || !std::filesystem::exists(src / "lists.tsv"))
        GTEST_SKIP() << "no shipped data yet";

    TiDbRecFile store;
    ASSERT_TRUE(store.LoadFromFile(data / "iDbRecs.dat", nullptr));
    const std::string quotes = ReadFile(src / "quotes.tsv");
    EXPECT_EQ(store.Chain->Count(), std::count(quotes.begin(), quotes.end(), '\n') - 1);
    EXPECT_EQ(ReadFile(data / "Sections.dat"), ReadFile(src / "Sections.dat"));

    const std::string lists = ReadFile(src / "lists.tsv");
    size_t pos = lists.find('\n') + 1;
    int checked = 0;
    while (pos < lists.size()) {
        const size_t end = lists.find('\n', pos);
        const std::string line = lists.substr(pos, end - pos);
        pos = end == std::string::npos ? lists.size() : end + 1;
        if (line.empty()) continue;
        const std::string number = line.substr(0, line.find('\t'));
        const std::string ids = line.substr(number.size() + 1, line.find('\t', number.size() + 1) - number.size() - 1);
        SCOPED_TRACE("list " + number);
        ASSERT_TRUE(store.LoadSelection(data / "Q" / (number + ".dat")));
        const int32_t listed = ids.empty() ? 0 : static_cast<int32_t>(std::count(ids.begin(), ids.end(), ',') + 1);
        EXPECT_EQ(store.SelCount, listed);  // every id names a quotation
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace

namespace {

// The shipped quotations searched with words and phrases taken from their own texts and
// authors, every operator among them: the store's search must select exactly what a plain
// scan record by record selects, at each vector width the processor has.
using ShippedDataAtEachWidth = dbtest::AtEachWidth<>;

TEST_P(ShippedDataAtEachWidth, SearchAgreesWithAPlainScan)
{
    const std::filesystem::path data = PARVEL_DATA_DIR;
    if (!std::filesystem::exists(data / "iDbRecs.dat")) GTEST_SKIP() << "no shipped data yet";
    TiDbRecFile store;
    ASSERT_TRUE(store.LoadFromFile(data / "iDbRecs.dat", nullptr));
    ASSERT_GT(store.Chain->Count(), 0);

    // Words of the texts (runs of word characters), phrases of two words, and the authors.
    std::vector<std::string> words, phrases, authors;
    for (int32_t i = 1; i <= store.Chain->Count(); i += 7) {
        const auto* rec = static_cast<const TiDbRec*>(store.Chain->GetItem(i));
        if (rec->Info) authors.push_back(SplitInfo(rec->Info).Author);
        if (!rec->Text) continue;
        const std::string text(rec->Text, rec->TextLen);
        std::vector<std::string> own;
        for (size_t k = 0; k < text.size();) {
            size_t e = k;
            while (e < text.size() && IsWordChar(static_cast<unsigned char>(text[e]))) ++e;
            if (e > k) own.push_back(text.substr(k, e - k));
            k = e + 1;
        }
        for (size_t w = 0; w < own.size(); w += 3) words.push_back(own[w]);
        if (own.size() >= 2) phrases.push_back(own[0] + " " + own[1]);
        if (own.size() >= 2) phrases.push_back(own[own.size() - 2] + " " + own.back());
    }
    ASSERT_GT(words.size(), 20u);
    words.insert(words.end(), {"de", "DE", "e", "\x84", "\x94", "\xE9", "n.", ", ", "'"});

    std::vector<refsearch::TRequest> requests;
    for (size_t w = 0; w + 3 < words.size(); ++w) {
        const std::string& a = words[w];
        const std::string& b = words[w + 1];
        const std::string& c = words[w + 2];
        const std::string& p = phrases[w % phrases.size()];
        const std::string forms[] = {"+" + a,
                                     "+\"" + a + "\"",
                                     "%" + a + "%" + b + "%" + c,
                                     "%\"" + p + "\"%" + a,
                                     "+" + a + "-" + b,
                                     "-\"" + a + "\"",
                                     "+\"" + p + "\"",
                                     "+" + a + "+\"" + b + "\"-c" + c};
        for (const std::string& k : forms) requests.push_back({TInfoFields{}, k});
        if (w < authors.size()) {
            TInfoFields author;
            author.Author = authors[w];
            requests.push_back({author, ""});
            requests.push_back({author, "+" + a});
        }
    }
    for (const refsearch::TRequest& r : requests) {
        SCOPED_TRACE("author '" + r.criteria.Author + "' keywords '" + r.keywords + "'");
        ASSERT_EQ(refsearch::StoreSearch(store, r), refsearch::Search(store, r));
    }

    // Many terms at once, up to the longest keyword text: words
    // and phrases of every operator among "Of" terms, and "Niet" terms alone.
    std::vector<std::string> many;
    for (size_t w = 0; w < words.size(); ++w) {
        many.push_back("%" + words[w]);
        many.push_back("%\"" + phrases[w % phrases.size()] + "\"");
    }
    std::vector<std::string> manyRequests;
    for (const size_t terms : {size_t{3}, size_t{80}, size_t{400}, many.size()}) {
        std::string ors, nots, mixed;
        for (size_t t = 0; t < terms && t < many.size(); ++t) {
            const std::string& term = many[(t * 7919) % many.size()];
            if (ors.size() + term.size() > 65535) break;  // the longest keyword text
            ors += term;
            nots += "-" + term.substr(1);
            mixed += (t % 40 == 1 ? "+" : t % 40 == 2 ? "-" : "%") + term.substr(1);
        }
        manyRequests.insert(manyRequests.end(), {ors, nots.substr(0, 65535), mixed.substr(0, 65535)});
    }
    for (const std::string& k : manyRequests) {
        SCOPED_TRACE("keywords '" + k.substr(0, 200) + "'");
        ASSERT_EQ(refsearch::StoreSearch(store, {TInfoFields{}, k}), refsearch::Search(store, {TInfoFields{}, k}));
    }
}

INSTANTIATE_AT_EACH_WIDTH(ShippedDataAtEachWidth);

}  // namespace
