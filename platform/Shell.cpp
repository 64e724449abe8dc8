#include "platform/Shell.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "platform/ComApartment.h"
#include "platform/Gdi.h"
#include "platform/rules/Launch.h"
#include "platform/SystemLibrary.h"

namespace {

bool Start(const std::wstring& program, const std::wstring& params, const std::wstring& folder)
{
    // The shell's library is loaded at the first launch; the shell wants COM on the thread.
    static const auto shellExecute = ui::SystemFunction<decltype(&::ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (!shellExecute) return false;
    ui::StartComApartment();
    HINSTANCE result =
        shellExecute(GetDesktopWindow(), nullptr, program.c_str(), params.empty() ? nullptr : params.c_str(),
                     folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool Launch(const TLaunch& l) { return Start(ui::Widen(l.Program), ui::Widen(l.Parameters), ui::Widen(l.Folder)); }

bool Launch(const TLaunchW& l) { return Start(l.Program, l.Parameters, l.Folder); }

}  // namespace

std::wstring ReadRegistryStringW(HKEY root, const std::wstring& key, const std::wstring& value)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return std::wstring();
    std::wstring result;
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(h, value.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && bytes > 0) {
        // One spare character: a stored value need not end with its terminator.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = bytes;
        if (RegQueryValueExW(h, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
                ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ)) {
            buffer[std::min<std::size_t>(size / sizeof(wchar_t), buffer.size() - 1)] = L'\0';
            result = buffer.data();
        }
    }
    RegCloseKey(h);
    return result;
}

std::string ReadRegistryString(HKEY root, const std::string& key, const std::string& value)
{
    return ui::Narrow(ReadRegistryStringW(root, ui::Widen(key), ui::Widen(value)));
}

bool OpenInBrowser(const std::string& address)
{
    std::wstring type;
    for (const wchar_t* ext : {L".HTML", L".HTM", L".SHTML", L".SHTM"}) {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, ext, 0, KEY_QUERY_VALUE, &h) == ERROR_SUCCESS) {
            RegCloseKey(h);
            type = ReadRegistryStringW(HKEY_CLASSES_ROOT, ext, L"");
            break;
        }
    }
    if (type.empty()) return false;
    const std::wstring command = ReadRegistryStringW(HKEY_CLASSES_ROOT, type + L"\\Shell\\Open\\Command", L"");
    std::optional<TLaunchW> launch = BrowserLaunch(command, ui::Widen(address));
    return launch && Launch(*launch);
}

bool RunUninstallString(const std::string& commandLine)
{
    std::optional<TLaunch> launch = UninstallLaunch(commandLine);
    return launch && Launch(*launch);
}
