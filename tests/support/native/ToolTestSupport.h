#pragma once

#include <filesystem>
#include <string>
#include <vector>

// UTF-8 text from a u8 literal (plain literals are compiled to Windows-1252).
inline std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A fresh folder for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// What one run of "parveldb ARGS..." gave.
struct ToolRun {
    int rc;
    std::string out;
    std::string err;
};
ToolRun RunTool(const std::vector<std::string>& args);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
