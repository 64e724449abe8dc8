// The tool's quotation source reader and its escapes. An input whose first byte is even
// is a source file: ParseQuoteTsv against the plain reading of the format, and any field
// escaped and read back unchanged. An odd first byte makes the rest a database file:
// parveldb dump, then parveldb build of what it wrote, gives the same database, or the
// dump said why it cannot.

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "db/DbFileWriter.h"
#include "fuzz/FuzzInput.h"
#include "tests/support/native/PlainDb.h"
#include "tools/parveldb/Command.h"
#include "tools/parveldb/Cp1252.h"
#include "tools/parveldb/QuoteTsv.h"

namespace {

int Hex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// \n a line break (CR LF), \t a tab, \\ a backslash, \x and two hex digits that byte;
// any other backslash stands for itself.
std::string PlainUnescape(const std::string& s)
{
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                out += next == 'n' ? "\r\n" : next == 't' ? "\t" : "\\";
                i += 2;
                continue;
            }
            if (next == 'x' && i + 3 < s.size() && Hex(s[i + 2]) >= 0 && Hex(s[i + 3]) >= 0) {
                out += static_cast<char>(Hex(s[i + 2]) * 16 + Hex(s[i + 3]));
                i += 4;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

std::vector<std::string> Split(const std::string& s, char at)
{
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == at)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

struct TPlainSource {
    bool ok = false;
    size_t badLine = 0;
    std::vector<TDbFileRecord> records;
    std::vector<bool> numbered;
};

TPlainSource PlainSource(std::string content)
{
    TPlainSource src;
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) content.erase(0, 3);
    std::vector<std::string> lines = Split(content, '\n');
    if (!content.empty() && content.back() == '\n') lines.pop_back();
    if (content.empty()) lines.clear();
    const std::vector<std::string> header = {"id", "author", "lifetime", "kind", "source", "publisher", "year", "text"};
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        src.badLine = n + 1;
        const std::vector<std::string> cols = Split(line, '\t');
        if (n == 0) {
            if (cols != header) return src;
            continue;
        }
        if (line.empty()) continue;
        if (cols.size() != 8) return src;
        TDbFileRecord rec;
        const bool numbered = cols[0].empty();
        if (!numbered) {
            const char* end = cols[0].data() + cols[0].size();
            const auto [ptr, ec] = std::from_chars(cols[0].data(), end, rec.Id);
            if (ec != std::errc() || ptr != end) return src;
        }
        for (size_t c = 1; c < 8; ++c) {
            std::string converted;
            if (!Utf8ToCp1252(cols[c], converted)) return src;
            const std::string value = PlainUnescape(converted);
            if (value.find('\0') != std::string::npos) return src;
            if (c < 7) {
                if (value.find('|') != std::string::npos) return src;
                rec.Info += (c > 1 ? "|" : "") + value;
                if (rec.Info.size() > 65535) return src;
            } else {
                if (value.size() > 65535) return src;
                rec.Text = value;
            }
        }
        src.records.push_back(rec);
        src.numbered.push_back(numbered);
    }
    src.badLine = 1;
    src.ok = !lines.empty();
    return src;
}

void CheckSource(const std::string& content)
{
    std::vector<TDbFileRecord> records;
    std::vector<bool> numbered;
    std::vector<std::string> origins;
    std::string error;
    const bool ok = ParseQuoteTsv(content, "q.tsv", records, numbered, origins, error);
    const TPlainSource want = PlainSource(content);
    FUZZ_CHECK(ok == want.ok, "ParseQuoteTsv gave " + std::to_string(ok) + " (" + error + ") for " + Shown(content));
    if (!ok) {
        const std::string where = "q.tsv, line " + std::to_string(want.badLine) + ":";
        const std::string whereColumn = "q.tsv, line " + std::to_string(want.badLine) + ",";
        FUZZ_CHECK(error.rfind(where, 0) == 0 || error.rfind(whereColumn, 0) == 0,
                   "the message names the line: " + error);
        return;
    }
    FUZZ_CHECK(records.size() == want.records.size() && numbered == want.numbered, "the records of " + Shown(content));
    for (size_t i = 0; i < records.size(); ++i) {
        FUZZ_CHECK(records[i].Id == want.records[i].Id, "record " + std::to_string(i + 1) + ": id");
        FUZZ_CHECK(records[i].Info == want.records[i].Info,
                   "record " + std::to_string(i + 1) + ": info " + Shown(records[i].Info));
        FUZZ_CHECK(records[i].Text == want.records[i].Text,
                   "record " + std::to_string(i + 1) + ": text " + Shown(records[i].Text));
    }
}

void CheckEscapes(const std::string& raw)
{
    const std::string escaped = EscapeField(raw);
    FUZZ_CHECK(UnescapeField(escaped) == raw,
               "escaped " + Shown(escaped) + " reads back as " + Shown(UnescapeField(escaped)) + ", not " + Shown(raw));
    for (unsigned char c : escaped) FUZZ_CHECK(c >= 0x20, "an escaped field holds no control byte: " + Shown(escaped));
    FUZZ_CHECK(UnescapeField(raw) == PlainUnescape(raw), "unescaping " + Shown(raw));
}

struct TRun {
    int rc;
    std::string out, err;
};

TRun Tool(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    CommandIo io{out, err};
    const int rc = RunCommandLine(args, io);
    return {rc, out.str(), err.str()};
}

void CheckDumpThenBuild(const std::string& file)
{
    const auto folder = FreshScratchFolder();
    WriteFileBytes(folder / "iDbRecs.dat", file);
    const TPlainDb plain = ReadPlainDb(file);
    const TRun dump = Tool({"dump", (folder / "iDbRecs.dat").string()});
    if (!plain.Result || (plain.Announced > 0 && plain.Records.empty())) {
        FUZZ_CHECK(dump.rc == 1, "dump of a file cut short ends with 1");
        return;
    }
    FUZZ_CHECK(dump.rc == 0, "dump of a complete file: " + dump.err);
    WriteFileBytes(folder / "q.tsv", dump.out);
    const TRun build = Tool({"build", (folder / "q.tsv").string(), "-o", (folder / "rebuilt.dat").string()});

    // The records build can give back: six fields, no NUL, ids ascending.
    bool representable = true;
    for (size_t i = 0; i < plain.Records.size(); ++i) {
        const TPlainRecord& r = plain.Records[i];
        representable = representable && std::count(r.Info.begin(), r.Info.end(), '|') == 5 &&
                        r.Info.find('\0') == std::string::npos && r.Text.find('\0') == std::string::npos &&
                        (i == 0 || r.Id > plain.Records[i - 1].Id);
    }
    if (representable) {
        FUZZ_CHECK(dump.err.empty(), "dump warns without cause: " + dump.err);
        FUZZ_CHECK(build.rc == 0, "build of the dump: " + build.err + "\n" + Shown(dump.out));
        const std::string rebuilt = ReadFileBytes(folder / "rebuilt.dat");
        FUZZ_CHECK(rebuilt == PlainDbBytes(plain.Records),
                   "dump then build changed the database: " + Shown(rebuilt) + "\n  dump " + Shown(dump.out));
    } else {
        FUZZ_CHECK(dump.err.find("parveldb dump: record") != std::string::npos,
                   "dump tells what build cannot give back, for " + Shown(dump.out));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        CheckSource(rest);
        CheckEscapes(rest);
    } else {
        CheckDumpThenBuild(rest);
    }
    return 0;
}
