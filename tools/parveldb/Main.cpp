// parveldb: the command-line tool for the quotation database. The commands live in
// the *Cmd.cpp files beside this one (see Command.h).

#include <iostream>
#include <string>
#include <vector>

#include "tools/parveldb/Command.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {
std::string WideToUtf8(const wchar_t* w)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);  // 0 on failure
    if (n <= 1) return std::string();
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    s.resize(static_cast<size_t>(n - 1));
    return s;
}
}  // namespace

// The wide arguments keep every character; the narrow ones would be squeezed into the
// system code page.
int wmain(int argc, wchar_t** argv)
{
    // The output is UTF-8 bytes, line ends as written: no text-mode translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(WideToUtf8(argv[i]));
    CommandIo io{std::cout, std::cerr};
    int rc = RunCommandLine(args, io);
    std::cout.flush();
    return rc;
}
#else
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandIo io{std::cout, std::cerr};
    int rc = RunCommandLine(args, io);
    std::cout.flush();
    return rc;
}
#endif
