#include "app/Settings.h"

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
    return Setting("WebServer", "http://www.tesmar.example");
}

std::string CustomerNo()
{
    return ReadRegistryString(HKEY_LOCAL_MACHINE, kSettingsKey, "CustomerNo");
}

std::string RightsNotice()
{
    return Setting("RightsNotice", "Citaten: rechten voorbehouden aan de uitgever.");
}

void RunUninstaller()
{
    RunUninstallString(ReadRegistryString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"));
}
