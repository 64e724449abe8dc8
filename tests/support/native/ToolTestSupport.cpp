/*
 * Gives tool tests a scratch folder, command runs inside the test process with both output streams
 * captured, and byte-exact file access.
 */
#include "tests/support/native/ToolTestSupport.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#include "tools/parveldb/Command.h"

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        dir_ = base / ("parveldb-test-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
        // False means the folder already exists, so the next name is tried; other failures throw.
        if (std::filesystem::create_directory(dir_)) break;
    }
}

TempDir::~TempDir()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

ToolRun RunTool(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    CommandIo io{out, err};
    int rc = RunCommandLine(args, io);
    return {rc, out.str(), err.str()};
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF intact; a file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
