#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Where the list file of a subsection lives. A subsection item names its list by the
// digit text between "<#" and ">"; the file is that text followed by ".dat", shipped
// under D/Q/ (only read) and copied to User/ (read and written) beside the program.
// base is the program's folder. Only texts of decimal digits name a file: anything else
// would let a section file reach other paths, so it gives an empty path, on which every
// list-file operation fails.

bool IsListNumberText(std::string_view digits);

std::filesystem::path UserListFile(const std::filesystem::path& base, std::string_view digits);
std::filesystem::path ShippedListFile(const std::filesystem::path& base, std::string_view digits);

// The copy a subsection's list is read from: the user copy when it exists, else the
// shipped copy (which may be missing too: the list is then empty). Empty, so that the
// read fails, when it cannot be told whether the user copy exists.
std::filesystem::path ListFileToRead(const std::filesystem::path& base, std::string_view digits);

// Copies a list file whole, as the first change of a shipped list or the copy for a new
// subsection does: the destination gets the source's bytes, or, on any failure, stays as
// it was (no partial file and no new file beside it is left). False when the source is
// missing (or not told to be there) or unreadable, or the destination cannot be written.
bool CopyListFile(const std::filesystem::path& source, const std::filesystem::path& dest);
// What a list file holds: the request that made the list and its ids in file order.
struct TListContents {
    std::string Criteria;  // Windows-1252
    std::string Keywords;  // Windows-1252
    std::vector<int32_t> Ids;
};

// How reading a list file ended. Every fault leaves what was read completely before it.
enum class TListRead {
    Ok,
    CannotRead,  // missing, or cannot be opened or read
    CutInCriteriaLength,  // the file ends inside the criteria length
    CutInCriteria,
    CutInKeywordsLength,
    CutInKeywords,
    CutInId,  // the id area ends in 1 to 3 stray bytes
};

// Reads a list file without a record store, as LoadSelection reads it.
TListRead ReadListFile(const std::filesystem::path& path, TListContents& list);
TListRead ParseListFile(std::string_view bytes, TListContents& list);
