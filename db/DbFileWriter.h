#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writing the database file D\iDbRecs.dat, the counterpart of TiDbRecFile::LoadFromFile:
// the record count, then per record Id, InfoLen, TextLen (little-endian) and the two
// texts passed through SubstituteByte.

// One quotation as the file holds it; texts are Windows-1252 bytes.
struct TDbFileRecord {
    int32_t Id = 0;
    std::string Info;  // the six information fields joined by bars
    std::string Text;
};

// Encodes the records in the given order. False, with a message naming the record,
// when a text is longer than 65535 bytes, or when a record has neither Info nor Text
// (the loader would turn its Id into 0).
bool EncodeDbFile(const std::vector<TDbFileRecord>& records, std::string& bytes, std::string* error);

// The same bytes without the checks, announcing `announced` records (the number there is
// when negative), lengths beyond 65535 cut to their low sixteen bits: for the tests and the
// fuzzers, which also make the files that the tool refuses to write.
std::string DbFileBytes(const std::vector<TDbFileRecord>& records, int64_t announced = -1);

// Encodes and writes the file all at once: on any failure the file at path is left as
// it was (or absent), never half written.
bool WriteDbFile(const std::filesystem::path& path, const std::vector<TDbFileRecord>& records, std::string* error);
