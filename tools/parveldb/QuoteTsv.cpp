#include "tools/parveldb/QuoteTsv.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>

#include "db/FileIo.h"
#include "db/GaugeRun.h"
#include "db/iDbRecs.h"
#include "tools/parveldb/Cp1252.h"

const char* const kQuoteColumns[8] = {"id", "author", "lifetime", "kind", "source", "publisher", "year", "text"};

namespace {

constexpr size_t kMaxLen = std::numeric_limits<uint16_t>::max();

std::string Where(const std::string& file, size_t line, int column)
{
    std::string s = file + ", line " + std::to_string(line);
    if (column > 0) s += ", column " + std::to_string(column) + " (" + kQuoteColumns[column - 1] + ")";
    return s + ": ";
}

std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A \xHH escape at i: the byte, or -1 when there is none.
int HexEscapeAt(std::string_view s, size_t i)
{
    if (i + 3 >= s.size() || s[i] != '\\' || s[i + 1] != 'x') return -1;
    int hi = HexDigit(s[i + 2]), lo = HexDigit(s[i + 3]);
    if (hi < 0 || lo < 0) return -1;
    return hi * 16 + lo;
}

bool ParseId(std::string_view text, int32_t& id)
{
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string QuoteTsvHeader()
{
    std::string h;
    for (int c = 0; c < 8; ++c) {
        if (c) h += '\t';
        h += kQuoteColumns[c];
    }
    return h + '\n';
}

std::string UnescapeField(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char next = s[i + 1];
            if (next == 'n') {
                out += "\r\n";
                ++i;
                continue;
            }
            if (next == 't') {
                out += '\t';
                ++i;
                continue;
            }
            if (next == '\\') {
                out += '\\';
                ++i;
                continue;
            }
            int byte = HexEscapeAt(s, i);
            if (byte >= 0) {
                out += static_cast<char>(byte);
                i += 3;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::string EscapeField(std::string_view s)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            // Only where it would otherwise read as an escape: before n, t, x or a
            // backslash, and before a byte that is itself written as an escape (a tab, a
            // line break, a control byte), whose escape begins with a backslash.
            const bool last = i + 1 == s.size();
            const unsigned char next = last ? 0 : static_cast<unsigned char>(s[i + 1]);
            const bool startsEscape =
                !last && (next == 'n' || next == 't' || next == '\\' || next == 'x' || next < 0x20);
            out += startsEscape ? "\\\\" : "\\";
        } else if (c < 0x20) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool ParseQuoteTsv(std::string_view content, const std::string& fileName, std::vector<TDbFileRecord>& records,
                   std::vector<bool>& numbered, std::vector<std::string>& origins, std::string& error,
                   const std::function<void(size_t bytesDone)>& onProgress)
{
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    size_t lineNo = 0;
    bool sawHeader = false;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t nl = content.find('\n', pos);
        std::string_view line = content.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? content.size() : nl + 1;
        ++lineNo;
        if (onProgress && lineNo % 4096 == 0) onProgress(pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> cols = SplitTabs(line);

        if (!sawHeader) {
            for (int c = 0; c < 8; ++c) {
                if (c >= static_cast<int>(cols.size())) {
                    error = Where(fileName, lineNo, c + 1) + "header lacks this column";
                    return false;
                }
                if (cols[c] != kQuoteColumns[c]) {
                    error = Where(fileName, lineNo, c + 1) + "header has '" + std::string(cols[c]) + "' where '" +
                            kQuoteColumns[c] + "' belongs";
                    return false;
                }
            }
            if (cols.size() > 8) {
                error = Where(fileName, lineNo, 0) + "header has more than 8 columns";
                return false;
            }
            sawHeader = true;
            continue;
        }
        if (line.empty()) continue;
        if (cols.size() < 8) {
            error = Where(fileName, lineNo, static_cast<int>(cols.size()) + 1) + "column missing";
            return false;
        }
        if (cols.size() > 8) {
            error = Where(fileName, lineNo, 8) + "more than 8 columns (a tab inside the text? write it as \\t)";
            return false;
        }

        TDbFileRecord rec;
        bool isNumbered = cols[0].empty();
        if (!isNumbered && !ParseId(cols[0], rec.Id)) {
            error = Where(fileName, lineNo, 1) + "id '" + std::string(cols[0]) + "' is not a 32-bit whole number";
            return false;
        }
        for (int c = 1; c < 8; ++c) {
            std::string converted;
            TextError te;
            if (!Utf8ToCp1252(cols[c], converted, &te)) {
                error = Where(fileName, lineNo, c + 1) + te.what + " (byte " + std::to_string(te.offset + 1) +
                        " of the field)";
                return false;
            }
            std::string value = UnescapeField(converted);
            if (value.find('\0') != std::string::npos) {
                error = Where(fileName, lineNo, c + 1) + "\\x00 (NUL) cannot be stored: the program's texts end at it";
                return false;
            }
            if (c < 7) {
                size_t bar = value.find('|');
                if (bar != std::string::npos) {
                    error = Where(fileName, lineNo, c + 1) + "a bar '|' cannot stand inside a field";
                    return false;
                }
                if (c > 1) rec.Info += '|';
                rec.Info += value;
                if (rec.Info.size() > kMaxLen) {
                    error = Where(fileName, lineNo, c + 1) + "the information fields together reach " +
                            std::to_string(rec.Info.size()) + " bytes, at most 65535 fit";
                    return false;
                }
            } else {
                if (value.size() > kMaxLen) {
                    error = Where(fileName, lineNo, c + 1) + "text of " + std::to_string(value.size()) +
                            " bytes, at most 65535 fit";
                    return false;
                }
                rec.Text = std::move(value);
            }
        }
        records.push_back(std::move(rec));
        numbered.push_back(isNumbered);
        origins.push_back(Where(fileName, lineNo, 1));
    }
    if (!sawHeader) {
        error = Where(fileName, 1, 0) + "empty file: the header line is missing";
        return false;
    }
    return true;
}

bool ReadQuoteSources(const std::vector<std::string>& paths, std::vector<TDbFileRecord>& records, std::string& error,
                      IProgress* progress)
{
    records.clear();
    std::vector<bool> numbered;
    std::vector<std::string> origins;
    std::vector<std::string> contents(paths.size());
    size_t total = 0, done = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!ReadWholeFile(Utf8Path(paths[i]), contents[i])) {
            error = paths[i] + ": cannot be read";
            return false;
        }
        total += contents[i].size();
    }
    TGaugeRun run(progress, false);
    run.Start();
    for (size_t i = 0; i < paths.size(); ++i) {
        auto step = [&](size_t bytes) { run.Step(static_cast<int64_t>(done + bytes), static_cast<int64_t>(total)); };
        if (!ParseQuoteTsv(contents[i], paths[i], records, numbered, origins, error, step)) return false;
        done += contents[i].size();
    }
    run.Finish();

    std::map<int32_t, size_t> seen;  // id -> record index
    int64_t highest = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (numbered[i]) continue;
        auto [it, fresh] = seen.emplace(records[i].Id, i);
        if (!fresh) {
            error = origins[i] + "id " + std::to_string(records[i].Id) + " already given at " +
                    origins[it->second].substr(0, origins[it->second].find(", column"));
            return false;
        }
        highest = std::max<int64_t>(highest, records[i].Id);
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (!numbered[i]) continue;
        if (highest >= std::numeric_limits<int32_t>::max()) {
            error = origins[i] + "no id left to number this record with";
            return false;
        }
        records[i].Id = static_cast<int32_t>(++highest);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const TDbFileRecord& a, const TDbFileRecord& b) { return a.Id < b.Id; });
    return true;
}

bool FormatQuoteLine(int id, std::string_view info, std::string_view text, std::string& line)
{
    // Split as the program splits, so the dump shows the fields the program shows.
    const TInfoFields fields = SplitInfo(std::string(info).c_str());
    line = std::to_string(id);
    for (int field = 1; field <= 6; ++field) {
        line += '\t';
        line += Cp1252ToUtf8(EscapeField(fields.Field(field)));
    }
    line += '\t';
    line += Cp1252ToUtf8(EscapeField(text));
    return std::count(info.begin(), info.end(), '|') == 5;
}
