#include "app/WebLinks.h"

namespace {

bool Unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The setting names a server without a path; a closing slash would double the next one.
std::string Root(const std::string& webServer)
{
    std::string root = webServer;
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

bool HostCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':';
}

bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || LowerAscii(s[i]) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string CheckedWebServer(const std::string& value, const std::string& fallback)
{
    size_t at = 0;
    if (StartsWithNoCase(value, "http://"))
        at = 7;
    else if (StartsWithNoCase(value, "https://"))
        at = 8;
    else
        return fallback;
    const std::string root = Root(value);
    if (root.size() <= at) return fallback;
    for (size_t i = at; i < root.size(); ++i)
        if (!HostCharacter(root[i])) return fallback;
    return value;
}

std::string PercentEncoded(const std::string& value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

std::string HomePageAddress(const std::string& webServer) { return Root(webServer) + "/"; }

std::string HelpAddress(const std::string& webServer, const std::string& customerNo)
{
    std::string lower = customerNo;
    for (char& c : lower) c = LowerAscii(c);
    return Root(webServer) + "/index.dll?lngid=31&customerno=" + PercentEncoded(lower) +
           "&programlabel=parvel&programversionnumber=2021&show=onlinehelp";
}
