#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Small file helpers of the core: paths as std::filesystem::path, so that names outside
// the ANSI code page open on Windows too.

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

TFile OpenFile(const std::filesystem::path& path, bool forWriting);

// Size of an open file, -1 when it cannot be had.
long long FileSize(std::FILE* f);

// Reads a whole (small) file; false when it cannot be opened or read completely, or
// when it holds more than `limit` bytes (at most what a size_t counts: on i686 the size
// of a file above 4 GB would otherwise wrap and a part of it pass for the whole).
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, uint64_t limit = SIZE_MAX);

// Whether a file is there. A check that fails (a failing disk, a network folder that does
// not answer) is no answer: Unknown, which no caller may take for Absent. A folder of
// that name counts as no file.
enum class TPresence { Present, Absent, Unknown };
TPresence FilePresence(const std::filesystem::path& path);

// Puts the new file from in place of the file to (which need not exist) in one step, and
// makes the replacement itself last: the folder is flushed after it, or on Windows the
// program's system move writes through (platform/SystemFiles.h), so that a power cut
// after a true answer cannot bring the old file back. False when from could not take to's
// place (both then stay as they were), or when the folder could not be flushed after it
// had (the new file may then stand).
bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to);

// The system's own move for MoveIntoPlace, with the same answers; nullptr: the rename of
// the C++ library.
using TMoveIntoPlace = bool (*)(const std::filesystem::path& from, const std::filesystem::path& to);
void SetMoveIntoPlace(TMoveIntoPlace move);

// Replaces the file by the given bytes all at once: they go to a new file beside it,
// which is flushed to the disk and then put in its place by MoveIntoPlace. Any failure
// leaves the old file as it was and removes the new one (but for a folder that cannot be
// flushed after the replacement: see MoveIntoPlace).
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// Removes all the files or none, even across a crash: a journal beside the first file
// (kRemovalJournal) first names them all; then each is moved aside (renamed with ".del"
// added), and only when every one has moved are they removed; when one cannot be moved,
// those moved before go back. False when nothing was removed. The files must exist.
// leftAside, when given, receives every file that stays under its ".del" name: one that
// could not be moved back (its list is then neither removed nor in its place; the journal
// stays, so that SettleRemoval brings it back later), or one that could not be removed
// after all had moved (the removal counts as done; the file is left for the user).
// A removal that an earlier one left open is first settled; when that fails, nothing is
// done and the result is false.
bool RemoveFilesTogether(const std::vector<std::filesystem::path>& files,
                         std::vector<std::filesystem::path>* leftAside = nullptr);

inline constexpr const char* kRemovalJournal = "Removing.lst";

// Finishes or undoes a removal of RemoveFilesTogether that a crash or a failed move left
// half done, from the journal in folder and what the files show: while any of them still
// stands under its own name the moving had not ended, and every one moved aside goes back;
// else every ".del" file of the journal is removed (one that cannot be stays, as after
// RemoveFilesTogether). True when no removal is left open: there was none, or this one is
// settled and its journal gone. False when the journal cannot be read, a file's presence
// cannot be told or a file cannot be moved back: the journal then stays for the next try.
bool SettleRemoval(const std::filesystem::path& folder);

// Seam for tests: when set, it is asked before each stage of WriteFileAtomically (and
// before each move, move back and removal of RemoveFilesTogether and SettleRemoval) and a
// true answer makes that stage fail (after writing half of the bytes, for the write).
enum class TWriteStage { Create, Write, Flush, Replace, MoveAside, MoveBack, RemoveAside };
using TWriteFault = bool (*)(TWriteStage stage);
void SetWriteFault(TWriteFault fault);

// Seam for tests: when set, it is asked before ReadWholeFile opens a file, and a true
// answer makes that read fail as an unreadable file does.
using TReadFault = bool (*)(const std::filesystem::path& path);
void SetReadFault(TReadFault fault);

// Seam for tests: when set, it is asked before FilePresence looks at a file, and a true
// answer makes the check fail as on an input/output error.
using TPresenceFault = bool (*)(const std::filesystem::path& path);
void SetPresenceFault(TPresenceFault fault);
