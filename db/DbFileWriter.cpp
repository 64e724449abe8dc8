#include "db/DbFileWriter.h"

#include <cstring>
#include <limits>

#include "db/FileIo.h"
#include "db/iDbRecs.h"

namespace {

void PutLE(char* out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool Fail(std::string* error, std::string message)
{
    if (error) *error = std::move(message);
    return false;
}

// The count, then each record's header and its texts through the substitution, into out,
// which holds their bytes.
void PutRecords(char* out, const std::vector<TDbFileRecord>& records, uint32_t announced)
{
    PutLE(out, announced, 4);
    out += 4;
    for (const TDbFileRecord& r : records) {
        PutLE(out, static_cast<uint32_t>(r.Id), 4);
        PutLE(out + 4, static_cast<uint32_t>(r.Info.size()), 2);
        PutLE(out + 6, static_cast<uint32_t>(r.Text.size()), 2);
        out += 8;
        std::memcpy(out, r.Info.data(), r.Info.size());
        SubstituteBytes(out, r.Info.size());
        out += r.Info.size();
        std::memcpy(out, r.Text.data(), r.Text.size());
        SubstituteBytes(out, r.Text.size());
        out += r.Text.size();
    }
}

}  // namespace

bool EncodeDbFile(const std::vector<TDbFileRecord>& records, std::string& bytes, std::string* error)
{
    bytes.clear();
    constexpr size_t kMaxLen = std::numeric_limits<uint16_t>::max();
    if (records.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return Fail(error, "too many records for the file's 32-bit count");
    size_t total = 4;
    for (const TDbFileRecord& r : records) {
        const std::string where = "record with id " + std::to_string(r.Id);
        if (r.Info.size() > kMaxLen)
            return Fail(error, where + ": information fields of " + std::to_string(r.Info.size()) +
                                   " bytes, at most 65535 fit");
        if (r.Text.size() > kMaxLen)
            return Fail(error, where + ": text of " + std::to_string(r.Text.size()) + " bytes, at most 65535 fit");
        if (r.Info.empty() && r.Text.empty())
            return Fail(error, where + ": neither information fields nor text; it would load with id 0");
        total += 8 + r.Info.size() + r.Text.size();
    }
    try {
        bytes.resize(total);
    } catch (...) {
        return Fail(error, "out of memory");
    }
    PutRecords(bytes.data(), records, static_cast<uint32_t>(records.size()));
    return true;
}

std::string DbFileBytes(const std::vector<TDbFileRecord>& records, int64_t announced)
{
    size_t total = 4;
    for (const TDbFileRecord& r : records) total += 8 + r.Info.size() + r.Text.size();
    std::string bytes(total, '\0');
    const int64_t count = announced < 0 ? static_cast<int64_t>(records.size()) : announced;
    PutRecords(bytes.data(), records, static_cast<uint32_t>(static_cast<int32_t>(count)));
    return bytes;
}

bool WriteDbFile(const std::filesystem::path& path, const std::vector<TDbFileRecord>& records, std::string* error)
{
    std::string bytes;
    if (!EncodeDbFile(records, bytes, error)) return false;
    if (!WriteFileAtomically(path, bytes)) return Fail(error, "cannot write " + path.string());
    return true;
}
