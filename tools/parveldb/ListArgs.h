#pragma once
// Subsection list files for the tool: checking a request, and writing one through the
// record store's SaveSelection so that the program's own writer makes the file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "db/ListFiles.h"
#include "db/iDbRecs.h"

// "1,2,3" (blanks around the numbers allowed; empty text gives no ids).
bool ParseIdList(std::string_view text, std::vector<int32_t>& ids, std::string& error);
std::string FormatIdList(const std::vector<int32_t>& ids);

// Both strings fit the file's 16-bit lengths; the criteria are empty or six fields.
bool CheckRequestStrings(const TListContents& list, std::string& error);

// Writes the list with the store's SaveSelection: the ids ascending, each once. With a
// database store every id must name one of its records; without, a store of bare
// records stands in. False with a message (an id given twice, an id not in the
// database, a write failure).
bool WriteListFile(const std::filesystem::path& path, const TListContents& list, TiDbRecFile* database,
                   std::string& error);
