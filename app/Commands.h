#pragma once
// The commands of the main window, one per painted button. This table is their one identity:
// the control name of each button, the name a screen reader gives a button that shows no
// caption, and the shortcut key. The named-control table, the shortcut table, the accessible
// names and the press of a shortcut all look a command up here; the handler that a command's
// button presses is the window's (MainCommands.cpp). Every shortcut holds Ctrl or is a
// function key, so none takes a key that the window's fields and lists already use.
#include <optional>
#include <string>
#include <vector>

#include "platform/rules/AccessRules.h"

enum class TCommand {
    First,
    Previous,
    Next,
    Last,
    AddSection,
    DelSection,
    RenameSection,
    AddToSection,
    DelFromSection,
    ToClipBrd,
    Print,
    Help,
    About,
    Tesmar,
    Quit,
    And,
    Of,
    Not,
    Exact,
    Anywhere,
    StartSearch,
    Reset,
};

struct TCommandInfo {
    TCommand Id;
    const char* Control;  // control name of the button
    const char* GivenName;  // the button's accessible name when it shows no caption, else ""
    TKeyChord Shortcut;
};

// Every command, in the order of TCommand.
const std::vector<TCommandInfo>& MainCommands();
const TCommandInfo& CommandInfo(TCommand id);

// The command of a shortcut chord, of a control name; none when no command has it.
std::optional<TCommand> CommandOfChord(const TKeyChord& chord);
std::optional<TCommand> CommandOfControl(const std::string& control);
