#pragma once

// The section file: the section tree between runs. "D\Sections.dat" is the shipped tree
// and only read; "User\Sections.dat" is the user's tree, read and written, and wins over
// the shipped one once it exists, even when empty. Both lie beside the executable; the
// functions take that folder as base.
//
// Format: one item per line, (level - 1) spaces, the item text, CR LF; item 1 (the free
// search result) is never written. Reading also takes CR alone or LF alone as a line end,
// stops at byte 26, skips lines without text and counts tabs like spaces.

#include "sections/SectionTree.h"

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path UserSectionFilePath(const std::filesystem::path& base);
std::filesystem::path ShippedSectionFilePath(const std::filesystem::path& base);

// Adds the items of a section file's bytes behind the items already in the tree (item 1
// when loading). A line with c leading blanks, after an item of level p, gets level
// min(c, p) + 1: so it becomes the last child of the previous item's ancestor at level c,
// or, when it is indented deeper than that, the last child of the previous item.
void AddSectionLines(TSectionTree& tree, std::string_view bytes);

// Failures a test can make a load run into.
struct TReadFaults {
    long long FailAfterBytes = -1;  // reading fails once this many bytes are read; -1: never
};

// Adds the items of one section file. False when the file cannot be opened or a read
// fails; the lines read completely before the failure stay.
bool ReadSectionFile(TSectionTree& tree, const std::filesystem::path& file, const TReadFaults* faults = nullptr);

// Which file LoadSections read.
enum class TSectionsLoad {
    NotRead,  // no load has run yet: the tree is not the user's, and is never saved
    NoFile,  // neither file exists: the tree holds item 1 alone
    User,  // "User\Sections.dat", read completely
    Shipped,  // "D\Sections.dat", read completely
    UserUnreadable,  // "User\Sections.dat" could not be read completely; the items read before stay
    ShippedUnreadable,  // "D\Sections.dat" (no user file) could not be read completely; likewise
    UserUnknown,  // whether "User\Sections.dat" exists could not be told: nothing was read
    ShippedUnknown,  // no user file, and whether "D\Sections.dat" exists could not be told; likewise
};

// Builds the tree: item 1, "<r>Vrij zoekresultaat", then the items of the user file when
// it exists, else of the shipped file. Afterwards every item is collapsed and item 1 is
// selected. Sends one change notification. Before that it settles a removal of lists in
// "User\" that a crash left half done (SettleRemoval), so the tree meets its lists whole.
TSectionsLoad LoadSections(TSectionTree& tree, const std::filesystem::path& base, const TReadFaults* faults = nullptr);

// Whether the close writes the tree to "User\Sections.dat", given how it was loaded and
// whether it changed since. A user file that could not be read whole, or of which it
// could not be told whether it exists, is never written over: the partial tree would
// replace the user's sections. After an unreadable or untold shipped file the user's
// changes are saved as after any other load; an unchanged tree is then left unsaved, so
// that a shipped tree read in part (or not at all) does not become the user's for good.
bool SaveSectionsAtClose(TSectionsLoad load, bool changed);

// True when "User\Sections.dat" exists but could not be read in full, or when it could not
// be told whether it exists. The tree then lacks subsections whose lists are on disk: the
// user is told once, the close leaves the file as it is, and new list numbers keep clear
// of the lists on disk (NextFreeListNumber).
bool UserSectionsReadInPart(TSectionsLoad load);

// The bytes SaveSections writes for a tree. Line breaks and byte 26 inside an item text
// would cut the item apart or end the file when it is read back, so they are written as
// spaces.
std::string FormatSectionFile(const TSectionTree& tree);

// Failures a test can make a save run into.
struct TSaveFaults {
    long long FailAfterBytes = -1;  // writing fails once this many bytes are written; -1: never
    bool FailReplace = false;  // putting the new file in place of the old one fails
};

// Writes the tree to "User\Sections.dat" (creating "User\" when it is missing). The new
// file is written completely beside the old one and only then takes its place
// (MoveIntoPlace), so a failed write or a crash half-way leaves the old file whole, and a
// save that gave true survives a power cut. False on failure.
bool SaveSections(const TSectionTree& tree, const std::filesystem::path& base, const TSaveFaults* faults = nullptr);

// The list number for a new subsection: one more than the largest list number among the
// items that pass the prefix subsection test (signed comparison), so 1 when there is none
// above 0. Numbers come from the tree alone. Should the largest number be the largest
// integer, the smallest unused number from 2 up is given instead.
int NextListNumber(const TSectionTree& tree);

// NextListNumber, or the first number above it that has neither a user copy
// "User\<n>.dat" nor a shipped copy "D\Q\<n>.dat": for a tree read only in part, whose
// missing subsections still own their lists. 0 when for a number on the way it cannot be
// told whether a copy exists: no number is then known to be free.
int NextFreeListNumber(const TSectionTree& tree, const std::filesystem::path& base);
