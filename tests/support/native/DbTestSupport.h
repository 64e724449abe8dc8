#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db/DbFileWriter.h"
#include "db/Progress.h"
#include "db/simd/VectorWidth.h"
#include "db/iDbRecs.h"
#include "tests/support/native/FakeProgress.h"

namespace dbtest {

struct Rec {
    int32_t id;
    std::string info;
    std::string text;
};

inline void PutInt32(std::string& out, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

inline void PutUInt16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

inline std::string Substituted(std::string s)
{
    for (char& c : s) c = static_cast<char>(SubstituteByte(static_cast<uint8_t>(c)));
    return s;
}

// Bytes of a database file; count defaults to the number of records.
inline std::string DbBytes(const std::vector<Rec>& recs, int64_t count = -1)
{
    std::vector<TDbFileRecord> records;
    for (const Rec& r : recs) records.push_back({r.id, r.info, r.text});
    return DbFileBytes(records, count);
}

// Bytes of a list file: the two request strings, then the ids.
inline std::string ListBytes(const std::string& criteria, const std::string& keywords, const std::vector<int32_t>& ids)
{
    std::string out;
    PutUInt16(out, static_cast<uint16_t>(criteria.size()));
    out += criteria;
    PutUInt16(out, static_cast<uint16_t>(keywords.size()));
    out += keywords;
    for (int32_t id : ids) PutInt32(out, id);
    return out;
}

inline std::string ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed again at the end.
class TempDir {
public:
    TempDir()
    {
        static std::atomic<int> serial{0};
        path_ = std::filesystem::temp_directory_path() /
                ("parvel-db-" + std::to_string(std::random_device{}()) + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                 std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

using ::FakeProgress;

// A store loaded from the given records through a real database file.
inline bool LoadStore(TiDbRecFile& store, const TempDir& dir, const std::vector<Rec>& recs)
{
    const auto file = dir / "iDbRecs.dat";
    WriteBytes(file, DbBytes(recs));
    return store.LoadFromFile(file, nullptr);
}

inline TiDbRec* RecordAt(TiDbRecFile& store, int32_t i) { return static_cast<TiDbRec*>(store.Chain->GetItem(i)); }

// Every width of scan the processor has, the widest first; the narrowest is the plain one.
// The scans (and the load's decode) go at the widest again when it goes.
class ScanWidths {
public:
    ScanWidths() = default;
    ScanWidths(const ScanWidths&) = delete;
    ScanWidths& operator=(const ScanWidths&) = delete;
    ~ScanWidths() { LimitVectorWidth(2); }
    static std::vector<int> All()
    {
        std::vector<int> widths;
        LimitVectorWidth(2);
        for (int w = VectorWidth(); w >= 0; --w) widths.push_back(w);
        return widths;
    }
};

// The runner that every width goes through: a test of this fixture runs once for each
// width the processor offers (INSTANTIATE_AT_EACH_WIDTH), with the scans and the load's
// decode limited to it, and the widest again afterwards.
template <class Base = ::testing::Test>
class AtEachWidth : public Base, public ::testing::WithParamInterface<int> {
protected:
    AtEachWidth() { LimitVectorWidth(this->GetParam()); }
    ~AtEachWidth() override { LimitVectorWidth(2); }
};

inline std::string WidthName(const ::testing::TestParamInfo<int>& info)
{
    return "Lanes" + std::to_string(16 << info.param);
}

#define INSTANTIATE_AT_EACH_WIDTH(Fixture)                                                                             \
    INSTANTIATE_TEST_SUITE_P(Widths, Fixture, ::testing::ValuesIn(::dbtest::ScanWidths::All()), ::dbtest::WidthName)

}  // namespace dbtest
