#include "app/Settings.h"

#include "app/WebLinks.h"
#include "platform/Shell.h"

namespace {

const char* const kSettingsKey = "Software\\Parvel";
const char* const kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Parvel";

std::string Setting(const char* name, const char* fallback)
{
    std::string value = ReadRegistryString(HKEY_LOCAL_MACHINE, kSettingsKey, name);
    return value.empty() ? fallback : value;
}

}  // namespace

std::string WebServer()
{
    const char* const fallback = "http://www.tesmar.example";
    return CheckedWebServer(Setting("WebServer", fallback), fallback);
}

std::string CustomerNo() { return ReadRegistryString(HKEY_LOCAL_MACHINE, kSettingsKey, "CustomerNo"); }

std::string RightsNotice() { return Setting("RightsNotice", "Citaten: rechten voorbehouden aan de uitgever."); }

void RunUninstaller() { RunUninstallString(ReadRegistryString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString")); }
