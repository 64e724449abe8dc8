// parveldb build: quotation sources (TSV) to the database file.

#include <ostream>

#include "db/DbFileWriter.h"
#include "tools/parveldb/Command.h"
#include "tools/parveldb/ConsoleProgress.h"
#include "tools/parveldb/Cp1252.h"
#include "tools/parveldb/QuoteTsv.h"

namespace {

int RunBuild(const CommandArgs& args, CommandIo& io)
{
    ParsedArgs parsed;
    std::string error;
    if (!ParseArgs(args, {{"-o", true}}, parsed, error)) return UsageError(io, "build", error);
    if (parsed.positional.empty()) return UsageError(io, "build", "no source file given");
    if (!parsed.Has("-o")) return UsageError(io, "build", "no output file given (-o FILE)");

    std::vector<TDbFileRecord> records;
    bool read;
    {
        ConsoleProgress progress(io.err, "reading");
        read = ReadQuoteSources(parsed.positional, records, error, &progress);
    }
    if (!read) {
        io.err << "parveldb build: " << error << "\nNothing written.\n";
        return kExitBadInput;
    }
    const std::string out = parsed.Value("-o");
    if (!WriteDbFile(Utf8Path(out), records, &error)) {
        io.err << "parveldb build: " << error << "\nNothing written.\n";
        return kExitBadInput;
    }
    io.err << "parveldb build: " << records.size() << " records written to " << out << '\n';
    return kExitOk;
}

const CommandRegistration buildCmd{
    {"build", "SOURCE... -o iDbRecs.dat", "Builds the database file from quotation sources (UTF-8, tab-separated).",
     "Each SOURCE starts with the header line\n"
     "  id<TAB>author<TAB>lifetime<TAB>kind<TAB>source<TAB>publisher<TAB>year<TAB>text\n"
     "and holds one quotation per line. In every field \\n is a line break (stored as\n"
     "CR LF), \\t a tab, \\\\ a backslash and \\xHH another control byte (not \\x00: the\n"
     "program's texts end at a NUL). An empty id is numbered after the highest id given.\n"
     "The records are written in ascending id order.\n\n"
     "A character that Windows-1252 cannot hold, a bar '|' in one of the six information\n"
     "fields, a missing column, a duplicate or non-numeric id, or a field longer than\n"
     "65535 bytes is an error naming the file, the line and the column; then nothing is\n"
     "written and the exit code is 1. The output file is replaced all at once.\n",
     RunBuild}};

}  // namespace
