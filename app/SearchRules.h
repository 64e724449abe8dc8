#pragma once
// The decisions of the search panel and its lookup lists, apart from the window: what the
// term buttons append, when the overwrite question comes, which keys refill a list and
// which letter the spin arrows choose, and which changes of a list start a search.
#include <string>

// The "En", "Of" and "Niet" buttons.
enum class TTermButton { And, Of, Not };

// What a term button appends to the keyword text: an unquoted "woord" in anywhere mode,
// a quoted "zin/woord" in literal mode, behind the button's operator.
std::string TermPlaceholder(TTermButton button, bool anywhereMode);

// Told when a search's result could not be written into the open subsection's list file.
std::string SaveResultFailedMessage();

// A search with a subsection open (any tree item after the first) overwrites the
// subsection's list, also a list filled by hand that stores no request: it is asked for
// every time.
bool AsksOverwrite(int selectedItem);

// Enter released with no Shift, Alt or Ctrl held starts the search.
bool IsSearchKey(unsigned key, bool shift, bool alt, bool ctrl);

// The rows of an opened lookup list.
constexpr int kLookupDropDownRows = 8;

// The letter every lookup list is filled with when the main window is first shown.
constexpr char kFirstFillLetter = 'A';

// Key codes that stand for the characters "-" (Insert: empties the list) and "*" (Print:
// every value).
constexpr unsigned kEmptyListKey = 45;
constexpr unsigned kEveryValueKey = 42;

// The numeric keypad's keys "0" to "9", "*", "+", separator, "-", "." and "/".
constexpr unsigned kKeypadFirstKey = 96;
constexpr unsigned kKeypadLastKey = 111;
// The keypad's "*", which asks for every value as code 42 does.
constexpr unsigned kKeypadEveryValueKey = 106;

// A key released with Alt refills a lookup list when its code, taken as a character and
// upper-cased, is a letter A to Z (so F1, code 112 "p", counts as P), or is 45, 42 or the
// keypad's "*". The other keypad keys are no letters.
bool IsFillKey(unsigned key, bool alt);
// The character the list's letter label shows for a fill key, which is also the letter
// the values are collected for: the letter upper-cased, "-" or "*".
char FillLabel(unsigned key);

// The key the spin arrows of a lookup list give from its letter label: the next letter
// up, "Z" wrapping to "A"; the previous one down, "A" wrapping to "Z". From "-" or "*"
// the codes are no letters, so nothing is refilled.
unsigned SpinKey(const std::string& label, bool up);

// How the text of a lookup list changed.
enum class TListChange {
    Typed,  // typed into its edit part
    Stepped,  // stepped with the arrow keys while the list is closed
    Picked,  // chosen from the opened list, by a click or Enter
};

// Whether the change starts a search at once. Only a pick from the opened list does, and
// only while the list has the focus (so the program's own changes never do); typed and
// stepped values wait for Enter, which would otherwise run a search, and in a subsection
// ask the overwrite question, at every key.
bool ListChangeSearches(TListChange change, bool listHasFocus);
