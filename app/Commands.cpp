/*
 * Holds the command table and finds a row by position, by key chord or by control name. The two
 * searches walk it from the top and return the first match, so a chord or name used twice would
 * hide the later command. The rows are built on the first call and shared by reference afterwards.
 */
#include "app/Commands.h"

namespace {

constexpr TKeyChord Ctrl(unsigned key) { return TKeyChord{key, true, false, false}; }
constexpr TKeyChord CtrlShift(unsigned key) { return TKeyChord{key, true, true, false}; }
constexpr TKeyChord Plain(unsigned key) { return TKeyChord{key, false, false, false}; }

}  // namespace

const std::vector<TCommandInfo>& MainCommands()
{
    using C = TCommand;
    static const std::vector<TCommandInfo> table{
        {C::First, "FirstBtn", "Eerste citaat", CtrlShift(keys::PageUp)},
        {C::Previous, "PreviousBtn", "Vorige citaat", Ctrl(keys::PageUp)},
        {C::Next, "NextBtn", "Volgende citaat", Ctrl(keys::PageDown)},
        {C::Last, "LastBtn", "Laatste citaat", CtrlShift(keys::PageDown)},
        {C::AddSection, "AddSectionBtn", "", Ctrl('N')},
        {C::DelSection, "DelSectionBtn", "", Ctrl('D')},
        {C::RenameSection, "RenameSectionBtn", "", Plain(keys::F2)},
        {C::AddToSection, "AddToSectionBtn", "", Ctrl('T')},
        {C::DelFromSection, "DelFromSectionBtn", "", CtrlShift('D')},
        // Ctrl+C stays the memo's own key, which empties the clipboard.
        {C::ToClipBrd, "ToClipBrdBtn", "", CtrlShift('C')},
        {C::Print, "PrintBtn", "", Ctrl('P')},
        {C::Help, "HelpBtn", "", Plain(keys::F1)},
        {C::About, "AboutBtn", "", Ctrl(keys::F1)},
        // Invisible, named by its hint.
        {C::Tesmar, "TesmarBtn", "", CtrlShift(keys::F1)},
        {C::Quit, "QuitBtn", "", Ctrl('Q')},
        {C::And, "AndBtn", "", CtrlShift('E')},
        {C::Of, "OfBtn", "", CtrlShift('O')},
        {C::Not, "NotBtn", "", CtrlShift('N')},
        {C::Exact, "ExactBtn", "", CtrlShift('L')},
        {C::Anywhere, "AnywhereBtn", "", CtrlShift('W')},
        {C::StartSearch, "StartSearchBtn", "", Ctrl(keys::Enter)},
        {C::Reset, "ResetBtn", "", CtrlShift(keys::Delete)},
    };
    return table;
}

// The id's number is used as the row index with no range check, so a row added or moved must match
// TCommand: Print is 10 and has to stay at index 10.
const TCommandInfo& CommandInfo(TCommand id) { return MainCommands()[static_cast<size_t>(id)]; }

std::optional<TCommand> CommandOfChord(const TKeyChord& chord)
{
    // The modifiers count as well as the key: Ctrl+D finds DelSection, Ctrl+Shift+D finds
    // DelFromSection.
    for (const TCommandInfo& c : MainCommands())
        if (c.Shortcut == chord) return c.Id;
    return std::nullopt;
}

std::optional<TCommand> CommandOfControl(const std::string& control)
{
    // Compares the characters, not the pointers, and case matters.
    for (const TCommandInfo& c : MainCommands())
        if (control == c.Control) return c.Id;
    return std::nullopt;
}
