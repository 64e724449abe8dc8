#pragma once

// The database file read the plain way, byte by byte as its layout says, for the
// harnesses to hold the loader's answers against.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TPlainRecord {
    int32_t Id = 0;  // 0 when both texts are empty, whatever the file says
    std::string Info;  // decoded
    std::string Text;  // decoded
};

struct TPlainDb {
    bool Result = false;  // what LoadFromFile must answer
    int32_t Announced = 0;  // the record count in the file
    std::vector<TPlainRecord> Records;  // the complete records, in file order
};

TPlainDb ReadPlainDb(std::string_view bytes);

// The file that holds exactly these records.
std::string PlainDbBytes(const std::vector<TPlainRecord>& records);
