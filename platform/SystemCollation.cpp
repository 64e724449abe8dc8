#include "platform/SystemCollation.h"

#include <windows.h>

#include "db/Collate.h"

namespace {

std::wstring Widen(std::string_view text)
{
    if (text.empty()) return std::wstring();
    const int n = MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

constexpr DWORD kSortKeyFlags = LCMAP_SORTKEY | NORM_IGNORECASE;

}  // namespace

std::string SystemSortKey(std::string_view text)
{
    const std::wstring wide = Widen(text);
    // -1: the text is zero-terminated, which also serves the empty text.
    const int size = LCMapStringW(LOCALE_USER_DEFAULT, kSortKeyFlags, wide.c_str(), -1, nullptr, 0);
    if (size <= 0) return std::string(text);  // cannot happen with these flags; keep an order
    std::string key(static_cast<size_t>(size), '\0');
    LCMapStringW(LOCALE_USER_DEFAULT, kSortKeyFlags, wide.c_str(), -1, reinterpret_cast<LPWSTR>(key.data()), size);
    return key;
}

int SystemCompare(std::string_view a, std::string_view b)
{
    const std::wstring wa = Widen(a);
    const std::wstring wb = Widen(b);
    const int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.c_str(), static_cast<int>(wa.size()),
                                 wb.c_str(), static_cast<int>(wb.size()));
    return r == CSTR_LESS_THAN ? -1 : (r == CSTR_GREATER_THAN ? 1 : 0);
}

void UseSystemCollation() { SetCollation(SystemSortKey); }
