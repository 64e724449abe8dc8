#pragma once

#include <cstdint>
#include <string>

// The six information fields of a quotation, in the order in which Info holds them.
struct TInfoFields {
    std::string Author;
    std::string AuthorLifetime;
    std::string AuthorKind;
    std::string Source;
    std::string Publisher;
    std::string Year;

    // Field by number, 1 (Author) to 6 (Year).
    const std::string& Field(int number) const;
};

// Takes a bar-separated information string apart; nullptr gives six empty fields.
TInfoFields SplitInfo(const char* info);

// Joins the six fields with bars into a new zero-terminated buffer (new char[]; the
// caller frees it with delete[]). A buffer already in `buffer` is freed first. When the
// result would exceed 65535 characters, or memory fails, buffer is nullptr, length 0 and
// the result false.
bool JoinInfo(const TInfoFields& fields, char*& buffer, uint16_t& length);
