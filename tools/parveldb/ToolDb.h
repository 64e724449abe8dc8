#pragma once
// Loading the database for the commands that query it.

#include <string>

#include "db/iDbRecs.h"
#include "tools/parveldb/Command.h"

enum class TLoad { Failed, CutShort, Complete };

// Loads the file with a progress bar. Failed (reported) only when memory runs out;
// CutShort for an unreadable file or one that ends inside a record (the complete
// records before the cut stay loaded).
TLoad LoadDatabaseFile(CommandIo& io, const char* commandName, const std::string& path, TiDbRecFile& store);

// Loads the whole file with a progress bar. A file that cannot be read or is cut short
// is reported (naming the command) and gives false: queries on part of a database
// would give wrong answers without anyone noticing.
bool LoadDatabase(CommandIo& io, const char* commandName, const std::string& path, TiDbRecFile& store);
