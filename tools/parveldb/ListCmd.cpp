// parveldb list dump / write / insert: subsection list files, through the record
// store's own list-file operations.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <ostream>
#include <set>

#include "db/FileIo.h"
#include "db/iDbRecs.h"
#include "tools/parveldb/Command.h"
#include "tools/parveldb/Cp1252.h"
#include "tools/parveldb/ListArgs.h"
#include "tools/parveldb/ToolDb.h"

namespace {

int RunListDump(const CommandArgs& args, CommandIo& io) {
    ParsedArgs parsed;
    std::string error;
    if (!ParseArgs(args, {}, parsed, error)) return UsageError(io, "list dump", error);
    if (parsed.positional.size() != 1) return UsageError(io, "list dump", "give exactly one list file");
    TListContents list;
    if (!ReadListFile(parsed.positional[0], list, error)) {
        io.err << "parveldb list dump: " << parsed.positional[0] << ": " << error << '\n';
        return kExitBadInput;
    }
    io.out << "criteria\t" << Cp1252ToUtf8(list.Criteria) << '\n';
    io.out << "keywords\t" << Cp1252ToUtf8(list.Keywords) << '\n';
    io.out << "ids\t" << FormatIdList(list.Ids) << '\n';
    return kExitOk;
}

int RunListWrite(const CommandArgs& args, CommandIo& io) {
    ParsedArgs parsed;
    std::string error;
    if (!ParseArgs(args, {{"--ids", true}, {"--keywords", true}, {"--criteria", true}, {"--db", true}}, parsed,
                   error))
        return UsageError(io, "list write", error);
    if (parsed.positional.size() != 1) return UsageError(io, "list write", "give exactly one list file");
    if (!parsed.Has("--ids")) return UsageError(io, "list write", "--ids is needed (it may be empty: --ids \"\")");

    TListContents list;
    if (!ParseIdList(parsed.Value("--ids"), list.Ids, error)) return UsageError(io, "list write", "--ids: " + error);
    if (!ArgToCp1252(io, "list write", "--keywords", parsed.Value("--keywords"), list.Keywords) ||
        !ArgToCp1252(io, "list write", "--criteria", parsed.Value("--criteria"), list.Criteria))
        return kExitUsage;
    if (!CheckRequestStrings(list, error)) return UsageError(io, "list write", error);

    TiDbRecFile store;
    if (parsed.Has("--db") && !LoadDatabase(io, "list write", parsed.Value("--db"), store)) return kExitBadInput;
    if (!WriteListFile(parsed.positional[0], list, parsed.Has("--db") ? &store : nullptr, error)) {
        io.err << "parveldb list write: " << parsed.positional[0] << ": " << error << '\n';
        return kExitBadInput;
    }
    return kExitOk;
}

int RunListInsert(const CommandArgs& args, CommandIo& io) {
    ParsedArgs parsed;
    std::string error;
    if (!ParseArgs(args, {}, parsed, error)) return UsageError(io, "list insert", error);
    if (parsed.positional.size() != 2) return UsageError(io, "list insert", "give a list file and an id");
    std::vector<int32_t> ids;
    if (!ParseIdList(parsed.positional[1], ids, error) || ids.size() != 1)
        return UsageError(io, "list insert", "ID must be one 32-bit whole number");
    TiDbRecFile store;
    if (!store.InsertIntoListFile(parsed.positional[0], ids[0])) {
        io.err << "parveldb list insert: " << parsed.positional[0] << ": cannot be read or written as a list file\n";
        return kExitBadInput;
    }
    return kExitOk;
}

const CommandRegistration listDumpCmd{{
    "list dump",
    "LIST.dat",
    "Prints a subsection list file: its criteria, keywords and ids.",
    "Three lines: 'criteria', 'keywords' and 'ids' (comma-separated, in file order),\n"
    "each followed by a tab and the value, UTF-8. A file that ends inside an id or\n"
    "inside one of its strings is an error (exit code 1).\n",
    RunListDump}};

const CommandRegistration listWriteCmd{{
    "list write",
    "LIST.dat --ids ID,ID,... [--keywords TEXT] [--criteria C|C|C|C|C|C] [--db iDbRecs.dat]",
    "Writes a subsection list file with the given ids and search request.",
    "The ids are written in ascending order (the order of the database file), each once;\n"
    "--ids \"\" writes an empty list. --criteria is the six search fields joined by bars,\n"
    "as the search panel stores them; it may be empty. With --db every id must name a\n"
    "quotation of that database. The file is replaced all at once.\n",
    RunListWrite}};

const CommandRegistration listInsertCmd{{
    "list insert",
    "LIST.dat ID",
    "Files one id into a list file, keeping the ids ascending (as filing a quotation does).",
    "A missing file is created; an id already present leaves the file unchanged.\n",
    RunListInsert}};

}  // namespace
