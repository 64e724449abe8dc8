#include "platform/Launch.h"

#include <cctype>

namespace {

std::string UpperAscii(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Fits(const TLaunch& l)
{
    return l.Program.size() <= kMaxLaunchText && l.Parameters.size() <= kMaxLaunchText &&
           l.Folder.size() <= kMaxLaunchText;
}

}  // namespace

std::string FolderPart(const std::string& path)
{
    std::size_t last = path.find_last_of("\\:");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::optional<TLaunch> BrowserLaunch(const std::string& commandLine, const std::string& address)
{
    if (commandLine.empty())
        return std::nullopt;
    std::string cmd = commandLine;
    // The document placeholder (normally %1) goes; the address is appended instead.
    std::size_t percent = cmd.find('%');
    if (percent != std::string::npos)
        cmd.erase(percent, 2);
    std::string unquoted;
    for (char c : cmd)
        if (c != '"')
            unquoted += c;
    cmd = unquoted;

    TLaunch l;
    const std::string upper = UpperAscii(cmd);
    std::size_t at = std::string::npos;
    for (const char* ext : {".BAT ", ".EXE ", ".COM "}) {
        at = upper.find(ext);
        if (at != std::string::npos)
            break;
    }
    std::string params;
    if (at == std::string::npos) {
        l.Program = cmd;
    } else {
        l.Program = cmd.substr(0, at + 4);
        params = cmd.substr(at + 5);
    }
    l.Parameters = params.empty() ? address : params + " " + address;
    if (!Fits(l))
        return std::nullopt;
    return l;
}

std::optional<TLaunch> UninstallLaunch(const std::string& uninstallString)
{
    const std::string& s = uninstallString;
    if (s.empty())
        return std::nullopt;
    TLaunch l;
    if (s[0] == '"') {
        std::size_t close = s.find('"', 1);
        if (close == std::string::npos) {
            // An unclosed quote: the rest names the program.
            l.Program = s.substr(1);
        } else {
            l.Program = s.substr(1, close - 1);
            if (close + 2 < s.size())
                l.Parameters = s.substr(close + 2);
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
    if (!Fits(l))
        return std::nullopt;
    return l;
}
