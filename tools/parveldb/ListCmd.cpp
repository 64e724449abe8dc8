// parveldb list dump / write / insert: subsection list files, through the record
// store's own list-file operations.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <ostream>
#include <set>

#include "db/FileIo.h"
#include "db/ListFiles.h"
#include "db/iDbRecs.h"
#include "tools/parveldb/Command.h"
#include "tools/parveldb/Cp1252.h"
#include "tools/parveldb/ListArgs.h"
#include "tools/parveldb/ToolDb.h"

namespace {

std::string ListReadError(TListRead result, const TListContents& list)
{
    switch (result) {
    case TListRead::Ok:
        return "";
    case TListRead::CannotRead:
        return "cannot be read";
    case TListRead::CutInCriteriaLength:
        return "ends inside its criteria length";
    case TListRead::CutInCriteria:
        return "ends inside its criteria";
    case TListRead::CutInKeywordsLength:
        return "ends inside its keywords length";
    case TListRead::CutInKeywords:
        return "ends inside its keywords";
    case TListRead::CutInId:
        return "ends inside an id (after " + std::to_string(list.Ids.size()) + " ids)";
    }
    return "cannot be read";
}

int RunListDump(const CommandArgs& args, CommandIo& io)
{
    ParsedArgs parsed;
    if (!ParseCommandArgs(io, "list dump", args, {}, 1, "give exactly one list file", parsed)) return kExitUsage;
    TListContents list;
    if (const TListRead result = ReadListFile(Utf8Path(parsed.positional[0]), list); result != TListRead::Ok) {
        io.err << "parveldb list dump: " << parsed.positional[0] << ": " << ListReadError(result, list) << '\n';
        return kExitBadInput;
    }
    io.out << "criteria\t" << Cp1252ToUtf8(list.Criteria) << '\n';
    io.out << "keywords\t" << Cp1252ToUtf8(list.Keywords) << '\n';
    io.out << "ids\t" << FormatIdList(list.Ids) << '\n';
    return kExitOk;
}

int RunListWrite(const CommandArgs& args, CommandIo& io)
{
    ParsedArgs parsed;
    std::string error;
    const std::vector<OptionSpec> specs = {{"--ids", true}, {"--keywords", true}, {"--criteria", true}, {"--db", true}};
    if (!ParseCommandArgs(io, "list write", args, specs, 1, "give exactly one list file", parsed)) return kExitUsage;
    if (!parsed.Has("--ids")) return UsageError(io, "list write", "--ids is needed (it may be empty: --ids \"\")");

    TListContents list;
    if (!ParseIdList(parsed.Value("--ids"), list.Ids, error)) return UsageError(io, "list write", "--ids: " + error);
    if (!ArgToCp1252(io, "list write", "--keywords", parsed.Value("--keywords"), list.Keywords) ||
        !ArgToCp1252(io, "list write", "--criteria", parsed.Value("--criteria"), list.Criteria))
        return kExitUsage;
    if (!CheckRequestStrings(list, error)) return UsageError(io, "list write", error);

    TiDbRecFile store;
    if (parsed.Has("--db") && !LoadDatabase(io, "list write", parsed.Value("--db"), store)) return kExitBadInput;
    if (!WriteListFile(Utf8Path(parsed.positional[0]), list, parsed.Has("--db") ? &store : nullptr, error)) {
        io.err << "parveldb list write: " << parsed.positional[0] << ": " << error << '\n';
        return kExitBadInput;
    }
    return kExitOk;
}

// One line of a list table: "list<TAB>ids<TAB>keywords<TAB>criteria".
struct TableLine {
    std::string number;
    TListContents list;
};

bool ParseListTable(const std::string& path, std::vector<TableLine>& lines, std::string& error)
{
    static const char* const kColumns[4] = {"list", "ids", "keywords", "criteria"};
    std::string content;
    if (!ReadWholeFile(Utf8Path(path), content)) {
        error = path + ": cannot be read";
        return false;
    }
    std::set<std::string> numbers;
    size_t lineNo = 0, pos = 0;
    while (pos < content.size()) {
        size_t nl = content.find('\n', pos);
        std::string line = content.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? content.size() : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cols;
        for (size_t start = 0;;) {
            size_t tab = line.find('\t', start);
            cols.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        auto where = [&](int column) {
            return path + ", line " + std::to_string(lineNo) + ", column " + std::to_string(column) + " (" +
                   kColumns[column - 1] + "): ";
        };
        if (lineNo == 1) {
            for (int c = 0; c < 4; ++c) {
                if (c >= static_cast<int>(cols.size()) || cols[c] != kColumns[c]) {
                    error = where(c + 1) + "the header must read list, ids, keywords, criteria";
                    return false;
                }
            }
            continue;
        }
        if (line.empty()) continue;
        if (cols.size() != 4) {
            error = where(cols.size() < 4 ? static_cast<int>(cols.size()) + 1 : 4) +
                    (cols.size() < 4 ? "column missing" : "more than 4 columns");
            return false;
        }
        TableLine entry;
        entry.number = cols[0];
        bool digits =
            !entry.number.empty() && entry.number.size() <= 9 &&
            std::all_of(entry.number.begin(), entry.number.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) {
            error = where(1) + "'" + entry.number + "' is no list number";
            return false;
        }
        if (!numbers.insert(entry.number).second) {
            error = where(1) + "list " + entry.number + " given twice";
            return false;
        }
        if (!ParseIdList(cols[1], entry.list.Ids, error)) {
            error = where(2) + error;
            return false;
        }
        TextError te;
        if (!Utf8ToCp1252(cols[2], entry.list.Keywords, &te)) {
            error = where(3) + te.what;
            return false;
        }
        if (!Utf8ToCp1252(cols[3], entry.list.Criteria, &te)) {
            error = where(4) + te.what;
            return false;
        }
        if (!CheckRequestStrings(entry.list, error)) {
            error = where(4) + error;
            return false;
        }
        lines.push_back(std::move(entry));
    }
    return true;
}

int RunListBuild(const CommandArgs& args, CommandIo& io)
{
    ParsedArgs parsed;
    std::string error;
    if (!ParseCommandArgs(io, "list build", args, {{"-o", true}, {"--db", true}}, 1, "give exactly one list table",
                          parsed))
        return kExitUsage;
    if (!parsed.Has("-o")) return UsageError(io, "list build", "no output folder given (-o DIR)");

    std::vector<TableLine> lines;
    if (!ParseListTable(parsed.positional[0], lines, error)) {
        io.err << "parveldb list build: " << error << "\nNothing written.\n";
        return kExitBadInput;
    }
    TiDbRecFile store;
    const bool withDb = parsed.Has("--db");
    if (withDb && !LoadDatabase(io, "list build", parsed.Value("--db"), store)) return kExitBadInput;
    // Every id is checked before the first file is written.
    if (withDb) {
        std::set<int32_t> known;
        for (TChainLink* link = store.Chain->Head; link; link = link->Next)
            if (link->Data) known.insert(static_cast<const TiDbRec*>(link->Data)->Id);
        for (const TableLine& line : lines) {
            for (int32_t id : line.list.Ids) {
                if (!known.count(id)) {
                    io.err << "parveldb list build: list " << line.number << ": id " << id
                           << " is not in the database\nNothing written.\n";
                    return kExitBadInput;
                }
            }
        }
    }
    const std::filesystem::path dir = Utf8Path(parsed.Value("-o"));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const TableLine& line : lines) {
        const std::filesystem::path file = dir / (line.number + ".dat");
        if (!WriteListFile(file, line.list, withDb ? &store : nullptr, error)) {
            io.err << "parveldb list build: " << PathUtf8(file) << ": " << error << '\n';
            return kExitBadInput;
        }
    }
    io.err << "parveldb list build: " << lines.size() << " list files written to " << PathUtf8(dir) << '\n';
    return kExitOk;
}

int RunListInsert(const CommandArgs& args, CommandIo& io)
{
    ParsedArgs parsed;
    std::string error;
    if (!ParseCommandArgs(io, "list insert", args, {}, 2, "give a list file and an id", parsed)) return kExitUsage;
    std::vector<int32_t> ids;
    if (!ParseIdList(parsed.positional[1], ids, error) || ids.size() != 1)
        return UsageError(io, "list insert", "ID must be one 32-bit whole number");
    TiDbRecFile store;
    if (!store.InsertIntoListFile(Utf8Path(parsed.positional[0]), ids[0])) {
        io.err << "parveldb list insert: " << parsed.positional[0] << ": cannot be read or written as a list file\n";
        return kExitBadInput;
    }
    return kExitOk;
}

const CommandRegistration listDumpCmd{
    {"list dump", "LIST.dat", "Prints a subsection list file: its criteria, keywords and ids.",
     "Three lines: 'criteria', 'keywords' and 'ids' (comma-separated, in file order),\n"
     "each followed by a tab and the value, UTF-8. A file that ends inside an id or\n"
     "inside one of its strings is an error (exit code 1).\n",
     RunListDump}};

const CommandRegistration listWriteCmd{
    {"list write", "LIST.dat --ids ID,ID,... [--keywords TEXT] [--criteria C|C|C|C|C|C] [--db iDbRecs.dat]",
     "Writes a subsection list file with the given ids and search request.",
     "The ids are written in ascending order (the order of the database file), each once;\n"
     "--ids \"\" writes an empty list. --criteria is the six search fields joined by bars,\n"
     "as the search panel stores them; it may be empty. With --db every id must name a\n"
     "quotation of that database. The file is replaced all at once.\n",
     RunListWrite}};

const CommandRegistration listBuildCmd{
    {"list build", "LISTS.tsv -o DIR [--db iDbRecs.dat]",
     "Writes one list file DIR/<n>.dat per line of a list table, as 'list write' does.",
     "LISTS.tsv (UTF-8) has the header line list<TAB>ids<TAB>keywords<TAB>criteria, then\n"
     "per line the list number, the ids separated by commas, the keyword string and the\n"
     "criteria (six fields joined by bars); keywords and criteria may be empty. Every line\n"
     "is checked before anything is written; with --db every id must be in the database.\n",
     RunListBuild}};

const CommandRegistration listInsertCmd{
    {"list insert", "LIST.dat ID",
     "Files one id into a list file, keeping the ids ascending (as filing a quotation does).",
     "A missing file is created; an id already present leaves the file unchanged.\n", RunListInsert}};

}  // namespace
