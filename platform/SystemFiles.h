#pragma once

#include <filesystem>

// The system's move for the core's replacement of files (db/FileIo.h, MoveIntoPlace).

// Puts from in place of to (which need not exist) in one step that is on the disk when it
// returns true: MoveFileExW, replacing and writing through.
bool MoveWrittenThrough(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the core's replacements of files move written through.
void UseSystemFileMoves();
