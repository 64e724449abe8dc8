#include "app/Shortcuts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The keys that the main window's fields, lists, tree and memo already give a meaning,
// in every focus: no shortcut may take one of them.
bool TakenByTheWindow(const TKeyChord& c)
{
    // Alt with any key: a letter (or a function key read as one) refills a lookup list,
    // Alt+Down opens one, Alt+F4 closes the window.
    if (c.Alt) return true;
    // Without Ctrl: Enter, Escape, Tab, the editing and moving keys, typed characters.
    if (!c.Ctrl) return !(c.Key >= keys::F1 && c.Key < keys::F1 + 24) || c.Key == keys::F4;
    // With Ctrl: the edits' clipboard, undo and select-all keys (Ctrl+C also empties the
    // clipboard in the memo), word and line moves of the caret and the selection.
    switch (c.Key) {
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Z':
        return !c.Shift;
    case keys::Insert:
    case keys::Left:
    case keys::Right:
    case keys::Up:
    case keys::Down:
    case keys::Home:
    case keys::End:
    case keys::Back:
    case keys::Tab:
        return true;
    case keys::Delete:
        return !c.Shift;  // Ctrl+Delete deletes a word
    default:
        return false;
    }
}

TEST(MainShortcuts, OnePerButtonAndNoneOnAKeyTheWindowUses)
{
    std::set<std::string> buttons;
    std::set<std::string> chords;
    for (const TShortcut& s : MainShortcuts()) {
        EXPECT_TRUE(buttons.insert(s.Button).second) << s.Button;
        EXPECT_TRUE(chords.insert(ChordText(s.Chord)).second) << ChordText(s.Chord);
        EXPECT_FALSE(TakenByTheWindow(s.Chord)) << s.Button << " " << ChordText(s.Chord);
    }
    EXPECT_EQ(buttons.size(), 22u);
}

TEST(MainShortcuts, TheConventionalKeys)
{
    const struct {
        const char* button;
        const char* chord;
    } cases[] = {
        {"HelpBtn", "F1"},
        {"PrintBtn", "Ctrl+P"},
        {"ToClipBrdBtn", "Ctrl+Shift+C"},
        {"NextBtn", "Ctrl+Page Down"},
        {"PreviousBtn", "Ctrl+Page Up"},
        {"FirstBtn", "Ctrl+Shift+Page Up"},
        {"LastBtn", "Ctrl+Shift+Page Down"},
        {"AddSectionBtn", "Ctrl+N"},
        {"RenameSectionBtn", "F2"},
    };
    for (const auto& c : cases) {
        const std::optional<TShortcut> s = ShortcutOf(c.button);
        ASSERT_TRUE(s) << c.button;
        EXPECT_EQ(ChordText(s->Chord), c.chord);
        const std::optional<TShortcut> back = ShortcutFor(s->Chord);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::string(back->Button), c.button);
    }
    EXPECT_FALSE(ShortcutOf("Bk"));
}

TEST(MainShortcuts, ModifiersMustMatchExactly)
{
    EXPECT_TRUE(ShortcutFor({keys::PageDown, true, false, false}));
    EXPECT_FALSE(ShortcutFor({keys::PageDown, false, false, false}));
    EXPECT_FALSE(ShortcutFor({keys::PageDown, true, false, true}));
    EXPECT_FALSE(ShortcutFor({'C', true, false, false}));
    EXPECT_FALSE(ShortcutFor({keys::F1, false, false, true}));
}

// A command is looked up by its place in the table: the table must hold each once, in
// the order of TCommand, and every way into it must lead back to the same command.
TEST(MainCommands, EachOnceInItsPlaceAndFoundByItsControlAndItsKey)
{
    const std::vector<TCommandInfo>& commands = MainCommands();
    ASSERT_EQ(commands.size(), static_cast<size_t>(TCommand::Reset) + 1);
    for (size_t i = 0; i < commands.size(); ++i) {
        const TCommandInfo& c = commands[i];
        EXPECT_EQ(static_cast<size_t>(c.Id), i) << c.Control;
        EXPECT_EQ(&CommandInfo(c.Id), &c) << c.Control;
        EXPECT_EQ(CommandOfControl(c.Control), c.Id) << c.Control;
        EXPECT_EQ(CommandOfChord(c.Shortcut), c.Id) << c.Control;
    }
    EXPECT_FALSE(CommandOfControl("SectionLst"));
}

TEST(MainShortcuts, GlyphButtonsHaveDutchNames)
{
    EXPECT_EQ(GivenButtonName("FirstBtn"), "Eerste citaat");
    EXPECT_EQ(GivenButtonName("PreviousBtn"), "Vorige citaat");
    EXPECT_EQ(GivenButtonName("NextBtn"), "Volgende citaat");
    EXPECT_EQ(GivenButtonName("LastBtn"), "Laatste citaat");
    EXPECT_EQ(GivenButtonName("PrintBtn"), "");
}

}  // namespace
