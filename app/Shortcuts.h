#pragma once
// The main window's keyboard shortcuts for its painted buttons, and the names a screen
// reader gives the buttons that show no caption: the command table (Commands.h) read by
// button.
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"

struct TShortcut {
    const char* Button;  // control name of the button
    TKeyChord Chord;
};

// Every shortcut of the main window, one per button.
const std::vector<TShortcut>& MainShortcuts();

// The shortcut of a chord, none for a chord that is no shortcut.
std::optional<TShortcut> ShortcutFor(const TKeyChord& chord);
// The shortcut of a button by its control name, none for a button without one.
std::optional<TShortcut> ShortcutOf(const std::string& button);

// The names of the glyph and invisible buttons, by control name; "" for other buttons,
// which are named by their caption.
std::string GivenButtonName(const std::string& button);
