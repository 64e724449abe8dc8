#pragma once
// The clipboard as plain text. Texts are Windows-1252; the clipboard gets them as Unicode
// (the system makes the 8-bit forms from that for programs that ask for them).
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
