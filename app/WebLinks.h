#pragma once
// The addresses that the help and web commands open, built on the maker's web server.
#include <string>

// Letters, digits and "-._~" stay; every other byte becomes "%" and two upper-case hex
// digits, so that a value cannot add keys to an address or end it.
std::string PercentEncoded(const std::string& value);

// The web server setting as it may be used: "http://" or "https://" and a host of letters,
// digits and ".-:" (a closing "/" allowed); anything else, which could carry blanks, quotes
// or control characters into the browser's command line, gives the default.
std::string CheckedWebServer(const std::string& value, const std::string& fallback);

// The maker's home page: the server's root path.
std::string HomePageAddress(const std::string& webServer);

// The online help page: index.dll on the server with the language, the customer number
// (lowercased and encoded), the program's label and version and the help page to show.
std::string HelpAddress(const std::string& webServer, const std::string& customerNo);
