#include "platform/Shell.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Launch.h"

namespace {

bool Launch(const TLaunch& l)
{
    std::wstring program = ui::Widen(l.Program);
    std::wstring params = ui::Widen(l.Parameters);
    std::wstring folder = ui::Widen(l.Folder);
    HINSTANCE result = ShellExecuteW(GetDesktopWindow(), nullptr, program.c_str(),
                                     params.empty() ? nullptr : params.c_str(),
                                     folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace

std::string ReadRegistryString(HKEY root, const std::string& key, const std::string& value)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, ui::Widen(key).c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return std::string();
    const std::wstring name = ui::Widen(value);
    std::string result;
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(h, name.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && bytes > 0) {
        // One spare character: a stored value need not end with its terminator.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = bytes;
        if (RegQueryValueExW(h, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
                ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ)) {
            buffer[std::min<std::size_t>(size / sizeof(wchar_t), buffer.size() - 1)] = L'\0';
            result = ui::Narrow(buffer.data());
        }
    }
    RegCloseKey(h);
    return result;
}

bool OpenInBrowser(const std::string& address)
{
    std::string type;
    for (const char* ext : {".HTML", ".HTM", ".SHTML", ".SHTM"}) {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, ui::Widen(ext).c_str(), 0, KEY_QUERY_VALUE, &h) == ERROR_SUCCESS) {
            RegCloseKey(h);
            type = ReadRegistryString(HKEY_CLASSES_ROOT, ext, "");
            break;
        }
    }
    if (type.empty())
        return false;
    std::string command = ReadRegistryString(HKEY_CLASSES_ROOT, type + "\\Shell\\Open\\Command", "");
    std::optional<TLaunch> launch = BrowserLaunch(command, address);
    return launch && Launch(*launch);
}

bool RunUninstallString(const std::string& commandLine)
{
    std::optional<TLaunch> launch = UninstallLaunch(commandLine);
    return launch && Launch(*launch);
}
