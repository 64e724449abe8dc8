#pragma once

// The texts of section tree items. An item's text encodes its kind, its list number
// and its name; texts are Windows-1252 bytes and nothing in them is escaped.
//   section      "<r>" + name
//   subsection   "<#" + digits + ">" + name
//   other        anything else (only a hand-edited section file holds such items)

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The fixed first item of every tree, the free search result.
inline constexpr std::string_view kFreeResultText = "<r>Vrij zoekresultaat";

enum class TSectionKind { Section, Subsection, Other };

// "<r>" at the first position.
bool IsSectionText(std::string_view text);

// The prefix test: begins with "<#" and contains a ">". Used for list numbers, hints,
// drawing and renaming.
bool IsSubsectionPrefix(std::string_view text);

// The strict test: holds "<r>" nowhere, begins with "<#" and contains a ">". Used for
// opening, picking, filing, copying and deleting, i.e. for everything that touches a
// list file. It differs from the prefix test only for names that hold "<r>".
bool IsSubsectionStrict(std::string_view text);

// Section when the text begins with "<r>", subsection by the prefix test, else other.
TSectionKind SectionKindOf(std::string_view text);

// The digit text: from the 3rd character up to, not including, the first ">".
// Empty when the text fails the prefix test.
std::string_view ListDigits(std::string_view text);

// The digit text read as a signed 32-bit decimal integer; an optional sign followed by
// digits alone. Anything else, an empty text or a value out of range counts as 0.
int ParseListNumber(std::string_view digits);

// The list number of an item: ParseListNumber of its digit text (0 without one).
int ListNumber(std::string_view text);

// The name shown to the user: a section's text from its 4th character on, the text after
// a subsection's first ">", or the whole text of any other item.
std::string_view ShownName(std::string_view text);

// The text a tree row shows: without a leading "<r>"; then, if what is left begins with
// "<#" and holds a ">", without everything up to and including the first ">".
std::string_view RowText(std::string_view text);

// Texts of new items. Numbers are written in plain decimal.
std::string MakeSectionText(std::string_view name);
std::string MakeSubsectionText(int listNumber, std::string_view name);

// A renamed item: a section gets "<r>" + name; a subsection (prefix test) keeps its
// text up to and including the first ">", so its list number and list files stay.
// Other items keep their text (std::nullopt).
std::optional<std::string> RenamedText(std::string_view text, std::string_view newName);

// The list file name of an item, digits + ".dat", or none. Only an item that passes the
// strict test and whose digit text consists of decimal digits alone has a list file: the
// digit text becomes part of a path, and a hand-edited file could put "..\x" there.
std::optional<std::string> ListFileName(std::string_view text);

// A subsection that has a list file (ListFileName gives one): only such an item can be
// picked, filed into, copied from or opened as a list. A hand-edited "<#x>", "<#->" or
// "<#>" passes the strict test but names no file.
bool IsListSubsection(std::string_view text);
// A subsection by the strict test that names no list file: opened, it shows nothing and
// tells the user so.
bool IsSubsectionWithoutList(std::string_view text);

// Where an item's list file lives beside the program (base is the executable's folder):
// the user copy "User\<digits>.dat" and the shipped copy "D\Q\<digits>.dat".
// None for items without a list file.
std::optional<std::filesystem::path> UserListPath(const std::filesystem::path& base, std::string_view text);
std::optional<std::filesystem::path> ShippedListPath(const std::filesystem::path& base, std::string_view text);
