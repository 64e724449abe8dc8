#pragma once
// What a screen reader is told, as rules free of any window: the name of a control, the
// order in which a window's controls are read, and how a key is written.
#include <string>
#include <string_view>
#include <vector>

// The first of these that is not empty: the name given to the control, its caption
// (accelerator marks taken out when the caption shows them), its hint.
std::string AccessibleNameOf(std::string_view given, std::string_view caption, bool captionShowsAccel,
                             std::string_view hint);

// A caption as it reads: "&" before a character only marks it; "&&" is one "&".
std::string WithoutAccelMarks(std::string_view caption);

struct TReadBox {
    int Left = 0, Top = 0;
};

// The order in which a window's controls are read, as indices into boxes: column by column,
// left to right, each from top to bottom and a row from left to right. columnStarts are
// the x positions at which a new column begins (empty: the whole window is one column);
// a control belongs to the column in which its left edge lies. Equal places keep their
// given order.
std::vector<int> ReadingOrder(const std::vector<TReadBox>& boxes, const std::vector<int>& columnStarts);

// Virtual key codes of the keys that shortcuts use (the values the system gives them).
namespace keys {
constexpr unsigned Back = 0x08, Tab = 0x09, Enter = 0x0D, Escape = 0x1B, Space = 0x20, PageUp = 0x21, PageDown = 0x22,
                   End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D,
                   Delete = 0x2E, F1 = 0x70, F2 = 0x71, F4 = 0x73;
}

struct TKeyChord {
    unsigned Key = 0;  // a virtual key code; letters and digits are their capitals
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
    bool operator==(const TKeyChord&) const = default;
};

// The chord as a user reads it: "Ctrl+Shift+Page Down", "F1", "Ctrl+P".
std::string ChordText(const TKeyChord& chord);
