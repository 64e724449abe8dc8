#include "platform/rules/Launch.h"

namespace {

// Only a to z: the extensions looked for are plain ASCII.
template <class Text>
Text UpperAscii(Text s)
{
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<typename Text::value_type>(c - 'a' + 'A');
    return s;
}

template <class Text>
bool Fits(const TLaunchOf<Text>& l)
{
    return l.Program.size() <= kMaxLaunchText && l.Parameters.size() <= kMaxLaunchText &&
           l.Folder.size() <= kMaxLaunchText;
}

template <class Text>
std::optional<TLaunchOf<Text>> BrowserLaunchOf(const Text& commandLine, const Text& address)
{
    using Char = typename Text::value_type;
    if (commandLine.empty()) return std::nullopt;
    Text cmd = commandLine;
    // The document placeholder (normally %1) goes; the address is appended instead.
    std::size_t percent = cmd.find(Char('%'));
    if (percent != Text::npos) cmd.erase(percent, 2);
    Text unquoted;
    for (Char c : cmd)
        if (c != Char('"')) unquoted += c;
    cmd = unquoted;

    TLaunchOf<Text> l;
    const Text upper = UpperAscii(cmd);
    std::size_t at = Text::npos;
    for (const char* ext : {".BAT ", ".EXE ", ".COM "}) {
        at = upper.find(Text(ext, ext + 5));
        if (at != Text::npos) break;
    }
    Text params;
    if (at == Text::npos) {
        l.Program = cmd;
    } else {
        l.Program = cmd.substr(0, at + 4);
        params = cmd.substr(at + 5);
    }
    l.Parameters = params.empty() ? address : params + Char(' ') + address;
    if (!Fits(l)) return std::nullopt;
    return l;
}

}  // namespace

std::string FolderPart(const std::string& path)
{
    std::size_t last = path.find_last_of("\\:");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::optional<TLaunch> BrowserLaunch(const std::string& commandLine, const std::string& address)
{
    return BrowserLaunchOf(commandLine, address);
}

std::optional<TLaunchW> BrowserLaunch(const std::wstring& commandLine, const std::wstring& address)
{
    return BrowserLaunchOf(commandLine, address);
}

std::optional<TLaunch> UninstallLaunch(const std::string& uninstallString)
{
    const std::string& s = uninstallString;
    if (s.empty()) return std::nullopt;
    TLaunch l;
    if (s[0] == '"') {
        std::size_t close = s.find('"', 1);
        if (close == std::string::npos) {
            // An unclosed quote: the rest names the program.
            l.Program = s.substr(1);
        } else {
            l.Program = s.substr(1, close - 1);
            if (close + 2 < s.size()) l.Parameters = s.substr(close + 2);
        }
    } else {
        std::size_t split = s.find(" \"");
        if (split == std::string::npos) {
            // A bare path without quoted parameters is the program itself.
            l.Program = s;
        } else {
            l.Program = s.substr(0, split);
            l.Parameters = s.substr(s.find('"'));
        }
    }
    l.Folder = FolderPart(l.Program);
    if (!Fits(l)) return std::nullopt;
    return l;
}
