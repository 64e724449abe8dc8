#include "app/Shortcuts.h"

namespace {

constexpr TKeyChord Ctrl(unsigned key) { return TKeyChord{key, true, false, false}; }
constexpr TKeyChord CtrlShift(unsigned key) { return TKeyChord{key, true, true, false}; }
constexpr TKeyChord Plain(unsigned key) { return TKeyChord{key, false, false, false}; }

}  // namespace

const std::vector<TShortcut>& MainShortcuts()
{
    using C = TButtonCommand;
    static const std::vector<TShortcut> table{
        {C::First, "FirstBtn", CtrlShift(keys::PageUp)},
        {C::Previous, "PreviousBtn", Ctrl(keys::PageUp)},
        {C::Next, "NextBtn", Ctrl(keys::PageDown)},
        {C::Last, "LastBtn", CtrlShift(keys::PageDown)},
        {C::AddSection, "AddSectionBtn", Ctrl('N')},
        {C::DelSection, "DelSectionBtn", Ctrl('D')},
        {C::RenameSection, "RenameSectionBtn", Plain(keys::F2)},
        {C::AddToSection, "AddToSectionBtn", Ctrl('T')},
        {C::DelFromSection, "DelFromSectionBtn", CtrlShift('D')},
        // Ctrl+C stays the memo's own key, which empties the clipboard.
        {C::ToClipBrd, "ToClipBrdBtn", CtrlShift('C')},
        {C::Print, "PrintBtn", Ctrl('P')},
        {C::Help, "HelpBtn", Plain(keys::F1)},
        {C::About, "AboutBtn", Ctrl(keys::F1)},
        {C::Tesmar, "TesmarBtn", CtrlShift(keys::F1)},
        {C::Quit, "QuitBtn", Ctrl('Q')},
        {C::And, "AndBtn", CtrlShift('E')},
        {C::Of, "OfBtn", CtrlShift('O')},
        {C::Not, "NotBtn", CtrlShift('N')},
        {C::Exact, "ExactBtn", CtrlShift('L')},
        {C::Anywhere, "AnywhereBtn", CtrlShift('W')},
        {C::StartSearch, "StartSearchBtn", Ctrl(keys::Enter)},
        {C::Reset, "ResetBtn", CtrlShift(keys::Delete)},
    };
    return table;
}

std::optional<TShortcut> ShortcutFor(const TKeyChord& chord)
{
    for (const TShortcut& s : MainShortcuts())
        if (s.Chord == chord)
            return s;
    return std::nullopt;
}

std::optional<TShortcut> ShortcutOf(const std::string& button)
{
    for (const TShortcut& s : MainShortcuts())
        if (button == s.Button)
            return s;
    return std::nullopt;
}

std::string GivenButtonName(const std::string& button)
{
    if (button == "FirstBtn") return "Eerste citaat";
    if (button == "PreviousBtn") return "Vorige citaat";
    if (button == "NextBtn") return "Volgende citaat";
    if (button == "LastBtn") return "Laatste citaat";
    return "";
}
