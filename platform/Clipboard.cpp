#include "platform/Clipboard.h"

#include "platform/Gdi.h"

#include <cstring>

namespace ui {

namespace {

// Another program may hold the clipboard for a moment: try a few times.
bool OpenWithRetry(HWND owner)
{
    for (int i = 0; i < 10; ++i) {
        if (OpenClipboard(owner))
            return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

bool Clipboard::SetText(const std::string& cp1252, HWND owner)
{
    std::wstring w = Widen(cp1252);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t));
    if (!mem)
        return false;
    if (void* p = GlobalLock(mem)) {
        std::memcpy(p, w.c_str(), (w.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(mem);
    }
    if (!OpenWithRetry(owner)) {
        GlobalFree(mem);
        return false;
    }
    EmptyClipboard();
    bool ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    if (!ok)
        GlobalFree(mem);  // still ours when the clipboard did not take it
    CloseClipboard();
    return ok;
}

std::string Clipboard::GetText(HWND owner)
{
    if (!OpenWithRetry(owner))
        return {};
    std::string out;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            out = Narrow(std::wstring(p, wcsnlen(p, GlobalSize(h) / sizeof(wchar_t))));
            GlobalUnlock(h);
        }
    } else if (HANDLE t = GetClipboardData(CF_TEXT)) {
        if (auto* p = static_cast<const char*>(GlobalLock(t))) {
            out.assign(p, strnlen(p, GlobalSize(t)));
            GlobalUnlock(t);
        }
    }
    CloseClipboard();
    return out;
}

bool Clipboard::HasText()
{
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
}

}  // namespace ui
