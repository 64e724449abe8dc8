// parveldb values: what a lookup list of the search panel offers for one letter.

#include <ostream>

#include "db/iDbRecs.h"
#include "tools/parveldb/Command.h"
#include "tools/parveldb/ConsoleProgress.h"
#include "tools/parveldb/Cp1252.h"
#include "tools/parveldb/ToolDb.h"

namespace {

struct FieldName {
    const char* name;
    int number;  // in Info order
};
const FieldName kFields[] = {{"author", 1}, {"kind", 3}, {"source", 4}, {"publisher", 5}};

int RunValues(const CommandArgs& args, CommandIo& io)
{
    ParsedArgs parsed;
    if (!ParseCommandArgs(io, "values", args, {}, 3, "give DB, FIELD and LETTER", parsed)) return kExitUsage;
    int field = 0;
    for (const FieldName& f : kFields)
        if (parsed.positional[1] == f.name) field = f.number;
    if (!field) return UsageError(io, "values", "FIELD is author, kind, source or publisher");
    const std::string& letterArg = parsed.positional[2];
    char letter = letterArg.size() == 1 ? letterArg[0] : '\0';
    bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter && letter != '*') return UsageError(io, "values", "LETTER is one letter A-Z or *");

    TiDbRecFile store;
    if (!LoadDatabase(io, "values", parsed.positional[0], store)) return kExitBadInput;
    std::vector<std::string> values;
    {
        ConsoleProgress progress(io.err, "collecting");
        store.CollectValues(field, letter, &values, &progress);
    }
    for (const std::string& v : values) io.out << Cp1252ToUtf8(v) << '\n';
    return kExitOk;
}

const CommandRegistration valuesCmd{
    {"values", "iDbRecs.dat author|kind|source|publisher LETTER",
     "Prints the values that a lookup list offers for a letter (or * for all), one a line.",
     "The distinct values of the field that begin with LETTER in either case, in the\n"
     "lookup lists' order; values that differ only in case appear once, spelled as met\n"
     "first. For kind, only the text before the first comma counts.\n",
     RunValues}};

}  // namespace
