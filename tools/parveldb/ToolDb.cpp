#include "tools/parveldb/ToolDb.h"

#include <ostream>

#include "tools/parveldb/ConsoleProgress.h"

bool LoadDatabase(CommandIo& io, const char* commandName, const std::string& path, TiDbRecFile& store) {
    bool complete;
    {
        ConsoleProgress progress(io.err, "loading");
        complete = store.LoadFromFile(path, &progress);
    }
    if (!store.Chain) {
        io.err << "parveldb " << commandName << ": out of memory\n";
        return false;
    }
    if (!complete) {
        io.err << "parveldb " << commandName << ": " << path
               << (store.Chain->Count() > 0 ? " is cut short (see 'parveldb info')" : ": not a readable database file")
               << '\n';
        return false;
    }
    return true;
}
