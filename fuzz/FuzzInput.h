#pragma once

// What every harness of fuzz/ shares: a reader that takes a fuzzer's bytes apart into
// the values a harness needs, the check that stops the run with a message when an answer
// is wrong, and a scratch folder for the files a harness writes.
//
// Each harness defines LLVMFuzzerTestOneInput. Built with clang's -fsanitize=fuzzer it
// is a libFuzzer target; built with ReplayMain.cpp it replays the files it is given, as
// the tests do with the committed corpora.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Takes values from the front of the input; once it is used up every value is 0 or
// empty, so any input makes a complete case.
class TFuzzInput {
public:
    TFuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Flag() { return (Byte() & 1) != 0; }
    // A value from 0 to most.
    unsigned Below(unsigned most) { return most == 0 ? 0 : Byte() % (most + 1); }
    uint16_t UInt16();
    int32_t Int32();
    // A string of up to `most` bytes; its length comes first.
    std::string Bytes(size_t most);
    // Everything that is left.
    std::string Rest();

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Stops the run with the message when the answer is wrong: libFuzzer keeps the input,
// a replay test fails.
#define FUZZ_CHECK(condition, message) ((condition) ? (void)0 : FuzzFail(__FILE__, __LINE__, #condition, (message)))
[[noreturn]] void FuzzFail(const char* file, int line, const char* condition, const std::string& message);

// Bytes shown readably in a failure message.
std::string Shown(std::string_view bytes);

// A folder of this process for the files a harness writes, emptied on every call.
// It lies under the system's temporary folder (TMPDIR): scripts/fuzz points that at
// memory, where writing and flushing cost little. It is removed when the process ends.
std::filesystem::path FreshScratchFolder();

std::string ReadFileBytes(const std::filesystem::path& path);  // empty when missing
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);
