// parveldb search: runs the record store's Search the way the search panel runs it.

#include <ostream>

#include "db/iDbRecs.h"
#include "tools/parveldb/Command.h"
#include "tools/parveldb/ConsoleProgress.h"
#include "tools/parveldb/SearchArgs.h"
#include "tools/parveldb/ToolDb.h"

namespace {

int RunSearch(const CommandArgs& args, CommandIo& io)
{
    std::vector<OptionSpec> specs = {{"--ids", false}, {"--count", false}};
    for (const OptionSpec& s : SearchRequestOptions()) specs.push_back(s);
    ParsedArgs parsed;
    if (!ParseCommandArgs(io, "search", args, specs, 1, "give exactly one database file", parsed)) return kExitUsage;
    if (parsed.Has("--ids") && parsed.Has("--count")) return UsageError(io, "search", "--ids or --count, not both");

    TPanelRequest panel;
    if (!PanelRequestFromArgs(io, "search", parsed, panel)) return kExitUsage;

    TiDbRecFile store;
    if (!LoadDatabase(io, "search", parsed.positional[0], store)) return kExitBadInput;

    TSearchRequest request;
    if (!MakeSearchRequest(panel.Criteria, panel.Keywords, request)) {
        io.err << "parveldb search: out of memory\n";
        return kExitBadInput;
    }
    {
        ConsoleProgress progress(io.err, "searching");
        store.Search(request, &progress);
    }
    FreeSearchRequest(request);

    if (parsed.Has("--count")) {
        io.out << store.SelCount << '\n';
        return kExitOk;
    }
    for (TChainLink* link = store.Chain->Head; link; link = link->Next) {
        const auto* rec = static_cast<const TiDbRec*>(link->Data);
        if (rec && rec->Selected) io.out << rec->Id << '\n';
    }
    return kExitOk;
}

const CommandRegistration searchCmd{
    {"search",
     "iDbRecs.dat [--keywords TEXT] [--author A] [--lifetime N] [--kind K] [--source S]\n"
     "                       [--publisher P] [--year Y] [--ids | --count]",
     "Searches the database as the search panel does; prints the matching ids or their count.",
     "The keyword text is taken as the panel takes it: blanks at its start are dropped and\n"
     "a '+' is put before text that does not begin with '+', '%' or '-'. Syntax: +word\n"
     "(must occur), %word (one of the % terms must occur), -word (must not occur);\n"
     "a term in double quotes must stand as whole words: the characters beside it are no\n"
     "digits and no letters (accented letters are letters; quotes, dashes and other signs\n"
     "are not). Letters A-Z match in any case, every other character only as written.\n"
     "Keyword texts of more than 65535 characters are refused.\n\n"
     "The six criteria are used exactly as given (no trimming): author, source and\n"
     "publisher must equal the quotation's field, kind must occur in it, year must equal\n"
     "its year reduced to digits and '-', and lifetime is a year within the author's life.\n\n"
     "Output: one id per line in the database's order (--ids, the default), or the number\n"
     "of matches (--count). Arguments are UTF-8; a character that Windows-1252 cannot\n"
     "hold is a usage error.\n",
     RunSearch}};

}  // namespace
