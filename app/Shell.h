#pragma once
// Registry reading and program launching through the shell.
#include <windows.h>

#include <string>

// Reads a string value under root\key with read access only; the key is never created.
// A missing key or value, a value that is not a string, or a failing read gives "".
// An empty value name reads the key's default value.
std::string ReadRegistryString(HKEY root, const std::string& key, const std::string& value);

// Opens an address in the browser registered for web pages. True when it was started.
bool OpenInBrowser(const std::string& address);

// Runs the command line registered as the product's uninstaller; nothing when none is.
void RunUninstaller();

// The installation's settings, read-only, from HKEY_LOCAL_MACHINE\Software\Parvel,
// with built-in defaults where a value is missing or empty.
std::string WebServer();     // scheme and host of the maker's web site, no path
std::string CustomerNo();    // customer number of the help address; "" when none is set
std::string RightsNotice();  // footer line of a printed quotation
