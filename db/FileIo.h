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

// Replaces the file by the given bytes all at once: they go to a new file beside it,
// which is flushed to the disk and then renamed over the old one. Any failure leaves
// the old file as it was and removes the new one.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// Removes all the files or none: each is first moved aside (renamed with ".del" added),
// and only when every one has moved are they removed; when one cannot be moved, those
// moved before go back. False when nothing was removed. The files must exist.
// leftAside, when given, receives every file that stays under its ".del" name: one that
// could not be moved back (its list is then neither removed nor in its place), or one that
// could not be removed after all had moved.
bool RemoveFilesTogether(const std::vector<std::filesystem::path>& files,
                         std::vector<std::filesystem::path>* leftAside = nullptr);

// Seam for tests: when set, it is asked before each stage of WriteFileAtomically (and
// before each move, move back and removal of RemoveFilesTogether) and a true answer makes
// that stage fail (after writing half of the bytes, for the write).
enum class TWriteStage { Create, Write, Flush, Replace, MoveAside, MoveBack, RemoveAside };
using TWriteFault = bool (*)(TWriteStage stage);
void SetWriteFault(TWriteFault fault);

// Seam for tests: when set, it is asked before ReadWholeFile opens a file, and a true
// answer makes that read fail as an unreadable file does.
using TReadFault = bool (*)(const std::filesystem::path& path);
void SetReadFault(TReadFault fault);
