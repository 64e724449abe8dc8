#pragma once
// The search request as the tool takes it from its options, shaped the way the search
// panel shapes it: keyword text normalised, six criteria joined by bars.

#include <string>
#include <vector>

#include "db/iDbRecs.h"
#include "db/SearchRequest.h"
#include "tools/parveldb/Command.h"

// The six criteria in Info order and the keyword text, Windows-1252.
struct TPanelRequest {
    TInfoFields Criteria;
    std::string Keywords;  // normalised
};

// --keywords, --author, --lifetime, --kind, --source, --publisher, --year.
std::vector<OptionSpec> SearchRequestOptions();

// Converts the options to Windows-1252 and checks their lengths; prints a usage error
// and gives false on a fault.
bool PanelRequestFromArgs(CommandIo& io, const char* commandName, const ParsedArgs& parsed, TPanelRequest& panel);
