#include "app/Shortcuts.h"

namespace {

TShortcut ShortcutOfCommand(TCommand id)
{
    const TCommandInfo& c = CommandInfo(id);
    return TShortcut{c.Control, c.Shortcut};
}

}  // namespace

const std::vector<TShortcut>& MainShortcuts()
{
    static const std::vector<TShortcut> table = [] {
        std::vector<TShortcut> t;
        for (const TCommandInfo& c : MainCommands()) t.push_back(ShortcutOfCommand(c.Id));
        return t;
    }();
    return table;
}

std::optional<TShortcut> ShortcutFor(const TKeyChord& chord)
{
    if (const std::optional<TCommand> id = CommandOfChord(chord)) return ShortcutOfCommand(*id);
    return std::nullopt;
}

std::optional<TShortcut> ShortcutOf(const std::string& button)
{
    if (const std::optional<TCommand> id = CommandOfControl(button)) return ShortcutOfCommand(*id);
    return std::nullopt;
}

std::string GivenButtonName(const std::string& button)
{
    const std::optional<TCommand> id = CommandOfControl(button);
    return id ? CommandInfo(*id).GivenName : "";
}
