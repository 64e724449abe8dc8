#include "platform/SystemLibrary.h"

#include <string>

namespace ui {

FARPROC SystemProc(const wchar_t* library, const char* name)
{
    HMODULE m = GetModuleHandleW(library);
    if (!m) {
        // Only from the system folder: never a library of that name beside the program.
        wchar_t folder[MAX_PATH];
        const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return nullptr;
        m = LoadLibraryW((std::wstring(folder, n) + L"\\" + library).c_str());
    }
    return m ? GetProcAddress(m, name) : nullptr;
}

}  // namespace ui
