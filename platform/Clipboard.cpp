#include "platform/Clipboard.h"

#include "platform/Gdi.h"

#include <cstring>

namespace ui {

namespace {

// Another program may hold the clipboard for a moment: try a few times.
bool OpenWithRetry(HWND owner)
{
    for (int i = 0; i < 10; ++i) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

// A block of global memory for the clipboard; ours until the clipboard takes it.
class Global {
public:
    Global(const void* data, std::size_t bytes) : mem_(GlobalAlloc(GMEM_MOVEABLE, bytes))
    {
        if (void* p = mem_ ? GlobalLock(mem_) : nullptr) {
            std::memcpy(p, data, bytes);
            GlobalUnlock(mem_);
        }
    }
    ~Global()
    {
        if (mem_) GlobalFree(mem_);
    }
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;
    HGLOBAL Get() const { return mem_; }
    bool GiveTo(UINT format)
    {
        if (!mem_ || !SetClipboardData(format, mem_)) return false;
        mem_ = nullptr;
        return true;
    }

private:
    HGLOBAL mem_;
};

}  // namespace

bool Clipboard::SetText(const std::string& cp1252, HWND owner)
{
    const std::wstring wide = Widen(cp1252);
    const LCID dutch = MAKELCID(MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH), SORT_DEFAULT);  // code page 1252
    Global unicode(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    Global text(cp1252.c_str(), cp1252.size() + 1);
    Global locale(&dutch, sizeof dutch);
    if (!unicode.Get() || !text.Get() || !locale.Get() || !OpenWithRetry(owner)) return false;
    EmptyClipboard();
    bool ok = unicode.GiveTo(CF_UNICODETEXT);
    ok = text.GiveTo(CF_TEXT) && ok;
    locale.GiveTo(CF_LOCALE);
    CloseClipboard();
    return ok;
}

std::string Clipboard::GetText(HWND owner)
{
    if (!OpenWithRetry(owner)) return {};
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

bool Clipboard::HasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT); }

}  // namespace ui
