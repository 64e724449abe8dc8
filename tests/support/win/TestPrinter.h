#pragma once
// The printer that tests print on: a PostScript printer of Wine's driver on the FILE: port,
// made the default printer. Jobs go into the file given as the document's output.
#include <windows.h>

#include <string>

namespace parveltest {

constexpr const wchar_t* kTestPrinterName = L"Parvel Test Printer";

// Adds the printer once (later calls find it there) and makes it the default.
bool InstallTestPrinter();

// A path in the temporary folder.
std::wstring TempPath(const wchar_t* name);

}  // namespace parveltest
