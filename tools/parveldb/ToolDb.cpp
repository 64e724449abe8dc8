#include "tools/parveldb/ToolDb.h"

#include <ostream>

#include "tools/parveldb/ConsoleProgress.h"
#include "tools/parveldb/Cp1252.h"

TLoad LoadDatabaseFile(CommandIo& io, const char* commandName, const std::string& path, TiDbRecFile& store)
{
    bool complete;
    {
        ConsoleProgress progress(io.err, "loading");
        complete = store.LoadFromFile(Utf8Path(path), &progress);
    }
    if (!store.Chain) {
        io.err << "parveldb " << commandName << ": out of memory\n";
        return TLoad::Failed;
    }
    return complete ? TLoad::Complete : TLoad::CutShort;
}

bool LoadDatabase(CommandIo& io, const char* commandName, const std::string& path, TiDbRecFile& store)
{
    const TLoad load = LoadDatabaseFile(io, commandName, path, store);
    if (load == TLoad::Failed) return false;
    if (load == TLoad::CutShort) {
        io.err << "parveldb " << commandName << ": " << path
               << (store.Chain->Count() > 0 ? " is cut short (see 'parveldb info')" : ": not a readable database file")
               << '\n';
        return false;
    }
    return true;
}
