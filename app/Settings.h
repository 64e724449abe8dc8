#pragma once
// The installation's settings and the program's own registry keys, read-only.
#include <string>

// From HKEY_LOCAL_MACHINE\Software\Parvel, with built-in defaults where a value is missing
// or empty.
std::string WebServer();  // scheme and host of the maker's web site, no path
std::string CustomerNo();  // customer number of the help address; "" when none is set
std::string RightsNotice();  // footer line of a printed quotation

// Runs the command line registered as the product's uninstaller; nothing when none is.
void RunUninstaller();
