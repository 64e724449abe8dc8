#pragma once
// The shell: registry reading and programs started through the shell, the registered web
// browser among them.
//
//   std::string s = ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Maker", "Value");
//   OpenInBrowser("http://www.example.com/");        // false: no browser, or it did not start
//   RunUninstallString(registered);                   // an uninstaller as it is registered
#include <windows.h>

#include <string>

// Reads a string value under root\key with read access only; the key is never created.
// A missing key or value, a value that is not a string, or a failing read gives "".
// An empty value name reads the key's default value.
std::string ReadRegistryString(HKEY root, const std::string& key, const std::string& value);
// The same in UTF-16, for texts that need not fit Windows-1252 (paths of programs).
std::wstring ReadRegistryStringW(HKEY root, const std::wstring& key, const std::wstring& value);

// Opens an address in the browser registered for web pages. True when it was started.
bool OpenInBrowser(const std::string& address);

// Starts a command line as uninstallers are registered (the program, quoted or not,
// then its parameters) in the program's own folder. True when it was started; an empty
// or unusable line starts nothing.
bool RunUninstallString(const std::string& commandLine);
