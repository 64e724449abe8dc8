// parveldb dump: the database file back to its source form.

#include <ostream>

#include "db/iDbRecs.h"
#include "tools/parveldb/Command.h"
#include "tools/parveldb/QuoteTsv.h"
#include "tools/parveldb/ToolDb.h"

namespace {

int RunDump(const CommandArgs& args, CommandIo& io)
{
    ParsedArgs parsed;
    if (!ParseCommandArgs(io, "dump", args, {}, 1, "give exactly one database file", parsed)) return kExitUsage;
    const std::string path = parsed.positional[0];

    TiDbRecFile store;
    const TLoad load = LoadDatabaseFile(io, "dump", path, store);
    if (load == TLoad::Failed) return kExitBadInput;
    const bool complete = load == TLoad::Complete;
    if (!complete && store.Chain->Count() == 0) {
        io.err << "parveldb dump: " << path << ": not a readable database file\n";
        return kExitBadInput;
    }
    io.out << QuoteTsvHeader();
    std::string line;
    int odd = 0, withNul = 0, unordered = 0;
    for (int32_t i = 1; i <= store.Chain->Count(); ++i) {
        const auto* rec = static_cast<const TiDbRec*>(store.Chain->GetItem(i));
        std::string_view info(rec->Info ? rec->Info : "", rec->InfoLen);
        std::string_view text(rec->Text ? rec->Text : "", rec->TextLen);
        if (!FormatQuoteLine(rec->Id, info, text, line) && odd++ == 0)
            io.err << "parveldb dump: record " << i << " (id " << rec->Id
                   << ") does not hold six information fields; written as the program splits it\n";
        // What build cannot give back is told, so that a rebuilt file never differs unseen.
        if ((info.find('\0') != info.npos || text.find('\0') != text.npos) && withNul++ == 0)
            io.err << "parveldb dump: record " << i << " (id " << rec->Id
                   << ") holds a NUL byte, which build cannot give back\n";
        if (i > 1 && rec->Id <= static_cast<const TiDbRec*>(store.Chain->GetItem(i - 1))->Id && unordered++ == 0)
            io.err << "parveldb dump: record " << i << " (id " << rec->Id
                   << ") does not follow its predecessor's id; build refuses a repeated id and writes the"
                      " records in id order\n";
        io.out << line << '\n';
    }
    if (!complete) {
        io.err << "parveldb dump: " << path << " is cut short; the " << store.Chain->Count()
               << " complete records were written\n";
        return kExitBadInput;
    }
    return kExitOk;
}

const CommandRegistration dumpCmd{{"dump", "iDbRecs.dat",
                                   "Writes the database back as quotation source (TSV, UTF-8) to standard output.",
                                   "The output is what 'parveldb build' reads: building it again gives the same file.\n"
                                   "A file cut short is dumped up to its last complete record, with exit code 1.\n",
                                   RunDump}};

}  // namespace
