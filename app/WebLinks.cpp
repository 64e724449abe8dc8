#include "app/WebLinks.h"

namespace {

bool Unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The setting names a server without a path; a closing slash would double the next one.
std::string Root(const std::string& webServer)
{
    std::string root = webServer;
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root;
}

}  // namespace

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

std::string HomePageAddress(const std::string& webServer)
{
    return Root(webServer) + "/";
}

std::string HelpAddress(const std::string& webServer, const std::string& customerNo)
{
    std::string lower = customerNo;
    for (char& c : lower)
        c = LowerAscii(c);
    return Root(webServer) + "/index.dll?lngid=31&customerno=" + PercentEncoded(lower) +
           "&programlabel=parvel&programversionnumber=2021&show=onlinehelp";
}
