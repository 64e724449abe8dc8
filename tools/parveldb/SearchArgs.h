#pragma once
// The search request as the tool takes it from its options, shaped the way the search
// panel shapes it: keyword text normalised, six criteria joined by bars.

#include <string>
#include <vector>

#include "db/iDbRecs.h"
#include "tools/parveldb/Command.h"

// The six criteria in Info order and the keyword text, Windows-1252.
struct TPanelRequest {
    TInfoFields Criteria;
    std::string Keywords;  // normalised
};

// --keywords, --author, --lifetime, --kind, --source, --publisher, --year.
std::vector<OptionSpec> SearchRequestOptions();

// Leading blanks dropped; a "+" put before text that does not begin with an operator.
std::string NormaliseKeywords(std::string text);

// Converts the options to Windows-1252 and checks their lengths; prints a usage error
// and gives false on a fault.
bool PanelRequestFromArgs(CommandIo& io, const char* commandName, const ParsedArgs& parsed, TPanelRequest& panel);

// Fills a request (new[] buffers) as the panel does; FreeSearchRequest frees them.
// False when memory fails.
bool MakeSearchRequest(const TPanelRequest& panel, TSearchRequest& request);
void FreeSearchRequest(TSearchRequest& request);
