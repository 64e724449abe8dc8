#pragma once
// The clipboard as plain text. Texts are Windows-1252; the clipboard gets them both as
// 8-bit text and as Unicode, with a locale whose code page is 1252, so that programs that
// read either form see the same letters.
//
//   ui::Clipboard::SetText(quoteText);
#include <windows.h>

#include <string>

namespace ui {

class Clipboard {
public:
    // Replaces the clipboard's contents; false when the clipboard could not be opened.
    static bool SetText(const std::string& cp1252, HWND owner = nullptr);
    // The clipboard's text (Unicode, or else 8-bit text), empty when there is none.
    static std::string GetText(HWND owner = nullptr);
    static bool HasText();
};

}  // namespace ui
