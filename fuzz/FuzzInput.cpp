#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

uint16_t TFuzzInput::UInt16()
{
    const uint16_t lo = Byte();
    return static_cast<uint16_t>(lo | Byte() << 8);
}

int32_t TFuzzInput::Int32()
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
    return static_cast<int32_t>(v);
}

std::string TFuzzInput::Bytes(size_t most)
{
    size_t n = Byte();
    if (most > 255 && n == 255) n = UInt16();  // now and then a long one
    n = std::min({n, most, size_ - std::min(at_, size_)});
    std::string s(reinterpret_cast<const char*>(data_) + std::min(at_, size_), n);
    at_ += n;
    return s;
}

std::string TFuzzInput::Rest()
{
    if (at_ >= size_) return {};
    std::string s(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
    at_ = size_;
    return s;
}

void FuzzFail(const char* file, int line, const char* condition, const std::string& message)
{
    std::fprintf(stderr, "\n%s:%d: wrong answer: %s\n  %s\n", file, line, condition, message.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string Shown(std::string_view bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out + "\"";
}

namespace {

struct TScratch {
    std::filesystem::path folder;
    TScratch()
    {
        std::error_code ec;
        folder = std::filesystem::temp_directory_path(ec) / ("parvel-fuzz-" + std::to_string(getpid()));
    }
    ~TScratch()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

std::filesystem::path FreshScratchFolder()
{
    static TScratch scratch;
    std::error_code ec;
    std::filesystem::remove_all(scratch.folder, ec);
    std::filesystem::create_directories(scratch.folder, ec);
    return scratch.folder;
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
