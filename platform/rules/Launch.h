#pragma once
// Taking registered command lines apart before they are handed to the shell:
// the web browser's open command and the product's uninstall string.
#include <cstddef>
#include <optional>
#include <string>

// Program and argument texts handed to the shell are held in fixed 1024-byte buffers
// by the launcher; longer texts are refused rather than cut.
constexpr std::size_t kMaxLaunchText = 1023;

template <class Text>
struct TLaunchOf {
    Text Program;
    Text Parameters;
    Text Folder;  // working folder; empty = none
};
using TLaunch = TLaunchOf<std::string>;
// The browser's command line stays in UTF-16 from the registry to the shell, so that a
// browser in a folder whose name Windows-1252 cannot spell still starts.
using TLaunchW = TLaunchOf<std::wstring>;

// The browser's command line with the address appended as its last argument.
// Empty command line, or program or argument text over kMaxLaunchText: nothing.
std::optional<TLaunch> BrowserLaunch(const std::string& commandLine, const std::string& address);
std::optional<TLaunchW> BrowserLaunch(const std::wstring& commandLine, const std::wstring& address);

// The uninstaller's program, parameters and working folder from the registered string.
// Empty string or a text over kMaxLaunchText: nothing.
std::optional<TLaunch> UninstallLaunch(const std::string& uninstallString);

// Everything up to and including the last backslash or colon.
std::string FolderPart(const std::string& path);
