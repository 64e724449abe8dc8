// Stands in for a registered program (uninstaller, browser): writes the arguments it got
// and its working folder to the file named by its first argument. The file is written
// under another name and then renamed, so that once it is there it is whole.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) return 2;
    std::wstring rest;
    for (int i = 2; i < argc; ++i) rest += (i > 2 ? L" " : L"") + std::wstring(argv[i]);
    wchar_t cwd[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, cwd);
    const std::wstring text = rest + L"\n" + cwd + L"\n";
    char bytes[4096];
    int n = WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()), bytes, sizeof bytes, nullptr,
                                nullptr);
    const std::wstring part = std::wstring(argv[1]) + L".part";
    FILE* f = _wfopen(part.c_str(), L"wb");
    if (!f) return 3;
    std::fwrite(bytes, 1, static_cast<size_t>(n), f);
    std::fclose(f);
    return MoveFileExW(part.c_str(), argv[1], MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
