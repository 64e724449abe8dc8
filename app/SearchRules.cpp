#include "app/SearchRules.h"

std::string TermPlaceholder(TTermButton button, bool anywhereMode)
{
    const char op = button == TTermButton::And ? '+' : button == TTermButton::Of ? '%' : '-';
    return std::string(1, op) + (anywhereMode ? "woord" : "\"zin/woord\"");
}

std::string SaveResultFailedMessage()
{
    // No name in it: a long one would push the advice out of the dialog's five lines.
    return "Het zoekresultaat kon niet worden opgeslagen in de subrubriek. De subrubriek toont weer haar "
           "opgeslagen citaten en zoekvraag. Controleer of de map User beschrijfbaar is.";
}

bool AsksOverwrite(int selectedItem) { return selectedItem > 1; }

bool IsSearchKey(unsigned key, bool shift, bool alt, bool ctrl) { return key == 13 && !shift && !alt && !ctrl; }

namespace {

char KeyCharacter(unsigned key)
{
    const char c = static_cast<char>(key & 0xFF);
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

}  // namespace

bool IsFillKey(unsigned key, bool alt)
{
    if (!alt || key > 0xFF) return false;
    if (key == kKeypadEveryValueKey) return true;
    // With Alt the numeric keypad types characters by their number (Alt+0201 is "É"): its
    // keys are no letters, although their codes are those of "`" and "a" to "o".
    if (key >= kKeypadFirstKey && key <= kKeypadLastKey) return false;
    const char c = KeyCharacter(key);
    return (c >= 'A' && c <= 'Z') || key == kEmptyListKey || key == kEveryValueKey;
}

char FillLabel(unsigned key)
{
    return key == kKeypadEveryValueKey ? static_cast<char>(kEveryValueKey) : KeyCharacter(key);
}

unsigned SpinKey(const std::string& label, bool up)
{
    const unsigned first = label.empty() ? 0u : static_cast<unsigned char>(label[0]);
    if (up) return label == "Z" ? 'A' : first + 1;
    return label == "A" ? 'Z' : first - 1;
}

bool ListChangeSearches(TListChange change, bool listHasFocus) { return change == TListChange::Picked && listHasFocus; }
