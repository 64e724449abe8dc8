#pragma once
// Conversion between UTF-8 (the tool's files, arguments and output) and Windows-1252
// (the core's texts). Every one of the 256 bytes has a character: the five bytes that
// Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D) stand for the control characters
// of the same number, as Windows' own conversion has it, so any byte text survives
// a round trip through UTF-8.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

struct TextError {
    size_t offset = 0;  // byte offset of the offending character in the UTF-8 input
    std::string what;  // e.g. "character U+0141 has no Windows-1252 form"
};

// False (with err filled when given) for invalid UTF-8, a character that Windows-1252
// cannot hold, or a NUL character (the core's texts are zero-terminated).
bool Utf8ToCp1252(std::string_view utf8, std::string& cp1252, TextError* err = nullptr);

std::string Cp1252ToUtf8(std::string_view cp1252);

// A file name given as UTF-8 (an argument, a line of a table) as a path, and a path back
// as UTF-8 for messages. On Windows a path made from a narrow string is read in the ANSI
// code page, so a name with an accent would name another file.
std::filesystem::path Utf8Path(std::string_view utf8);
std::string PathUtf8(const std::filesystem::path& path);
