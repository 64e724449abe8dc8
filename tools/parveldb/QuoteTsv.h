#pragma once
// The quotation source format of parveldb: UTF-8 text, tab-separated, one quotation a
// line after a header line "id author lifetime kind source publisher year text".
// Escapes in every field: \n is a line break (stored as CR LF), \t a tab, \\ a backslash,
// \xHH any other byte below 32 (\x00 is refused: the program's texts end at a NUL); a
// backslash before anything else stands for itself.
// An empty id is numbered after the highest id given.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/DbFileWriter.h"

class IProgress;

extern const char* const kQuoteColumns[8];  // "id", "author", ..., "text"

// Parses one source file's content into `records` (appended; ids of numbered records
// stay 0 and are marked in `numbered`). False with a message "FILE, line L, column C
// (NAME): ..." at the first fault. onProgress, when set, hears now and then how many
// bytes of the content are done.
bool ParseQuoteTsv(std::string_view content, const std::string& fileName, std::vector<TDbFileRecord>& records,
                   std::vector<bool>& numbered, std::vector<std::string>& origins, std::string& error,
                   const std::function<void(size_t bytesDone)>& onProgress = {});

// Reads every source file, numbers records without an id, checks ids for duplicates
// and sorts the records by ascending id. False with a message at the first fault.
// The progress, when given, follows the bytes read.
bool ReadQuoteSources(const std::vector<std::string>& paths, std::vector<TDbFileRecord>& records, std::string& error,
                      IProgress* progress = nullptr);

// The source form of one quotation (no line end): the six fields of `info` and the text,
// Windows-1252 in, UTF-8 out. Gives false (and still the line) when `info` does not hold
// exactly five bars, which the source form cannot reproduce.
bool FormatQuoteLine(int id, std::string_view info, std::string_view text, std::string& line);

// The header line, with its line end.
std::string QuoteTsvHeader();

// Escaping of one field (Windows-1252 in, Windows-1252 out) and its inverse.
std::string EscapeField(std::string_view raw);
std::string UnescapeField(std::string_view escaped);
