#include "tools/parveldb/SearchArgs.h"

#include <limits>

namespace {
// Option names in Info order.
const char* const kCriterionOptions[6] = {"--author", "--lifetime", "--kind", "--source", "--publisher", "--year"};
}  // namespace

std::vector<OptionSpec> SearchRequestOptions()
{
    std::vector<OptionSpec> specs = {{"--keywords", true}};
    for (const char* name : kCriterionOptions) specs.push_back({name, true});
    return specs;
}

bool PanelRequestFromArgs(CommandIo& io, const char* commandName, const ParsedArgs& parsed, TPanelRequest& panel)
{
    std::string fields[6];
    for (int f = 0; f < 6; ++f)
        if (!ArgToCp1252(io, commandName, kCriterionOptions[f], parsed.Value(kCriterionOptions[f]), fields[f]))
            return false;
    panel.Criteria = TInfoFields{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    size_t criteriaLen = 5;
    for (const std::string& f : fields) criteriaLen += f.size();
    if (criteriaLen > std::numeric_limits<uint16_t>::max()) {
        UsageError(io, commandName, "the criteria together are longer than 65535 characters");
        return false;
    }
    for (int f = 0; f < 6; ++f) {
        if (fields[f].find('|') != std::string::npos) {
            UsageError(io, commandName, std::string(kCriterionOptions[f]) + ": a bar '|' cannot stand in a criterion");
            return false;
        }
    }
    std::string keywords;
    if (!ArgToCp1252(io, commandName, "--keywords", parsed.Value("--keywords"), keywords)) return false;
    panel.Keywords = NormaliseKeywords(keywords);
    if (panel.Keywords.size() > std::numeric_limits<uint16_t>::max()) {
        UsageError(io, commandName, "--keywords: longer than 65535 characters");
        return false;
    }
    return true;
}
