/*
 * Converts a quotation's information between one bar-separated string and six fields; the order in
 * Field, which JoinInfo follows, must match the order in which SplitInfo fills them.
 */
#include "db/InfoFields.h"

#include <cstring>
#include <string_view>

#include "db/Bytes.h"

const std::string& TInfoFields::Field(int number) const
{
    switch (number) {
    case 1:
        return Author;
    case 2:
        return AuthorLifetime;
    case 3:
        return AuthorKind;
    case 4:
        return Source;
    case 5:
        return Publisher;
    default:
        return Year;
    }
}

TInfoFields SplitInfo(const char* info)
{
    TInfoFields f;
    if (!info) return f;
    std::string_view s(info);
    std::string* firstFive[] = {&f.Author, &f.AuthorLifetime, &f.AuthorKind, &f.Source, &f.Publisher};
    for (std::string* field : firstFive) {
        const size_t bar = s.find('|');
        // Without a bar the rest stays for Year: "A|B" gives Author "A", Year "B" and four empty
        // fields.
        if (bar == std::string_view::npos) continue;
        field->assign(s.substr(0, bar));
        s.remove_prefix(bar + 1);
    }
    // A sixth bar ends the year; what follows it is dropped.
    f.Year.assign(s.substr(0, s.find('|')));
    return f;
}

bool JoinInfo(const TInfoFields& fields, char*& buffer, uint16_t& length)
{
    // Freed before the size check, so a failed join loses the old text too.
    FreeText(buffer);
    length = 0;
    // Starts with the five bars: six empty fields give "|||||".
    size_t total = 5;
    for (int n = 1; n <= 6; ++n) total += fields.Field(n).size();
    if (total > 0xFFFF) return false;  // the 16-bit length must not wrap
    buffer = NewText(total);
    if (!buffer) return false;
    char* p = buffer;
    for (int n = 1; n <= 6; ++n) {
        const std::string& s = fields.Field(n);
        std::memcpy(p, s.data(), s.size());
        p += s.size();
        if (n < 6) *p++ = '|';
    }
    length = static_cast<uint16_t>(total);
    return true;
}
