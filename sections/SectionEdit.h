#pragma once

// The commands that edit the section tree and the contents of subsections: add, delete
// and rename an item, file the shown quotation into a subsection and remove it from the
// open one. They act on the tree's selected item, ask through the questions of an
// ISectionEditUi, change the tree in memory (written at close) and write list files at
// once. The window gives them its dialogs, its display and its status update; so the
// commands run without a window as well, in the tests.
//
// A list file that cannot be written, copied or deleted ends the command with a message
// and leaves the files and the tree as they were.

#include "sections/SectionTree.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TiDbRecFile;
struct TiDbRec;

// --- Texts -----------------------------------------------------------------------------

inline constexpr const char* kNewSectionCaption = "Nieuwe rubriek toevoegen";
inline constexpr const char* kNewSectionPrompt = "Geef de naam op van de nieuwe rubriek";
inline constexpr const char* kNewItemPrompt = "Geef de naam op van de nieuwe (sub)rubriek";
inline constexpr const char* kAsSubsectionLabel = "Als subrubriek toevoegen";
inline constexpr const char* kCopyCaption = "Subrubriek kopieren";
inline constexpr const char* kCopyQuestion =
    "Wilt u voor de nieuwe subrubriek de gegevens overnemen van een bestaande subrubriek?";
inline constexpr const char* kPickCaption = "Citaat toevoegen aan subrubriek";
inline constexpr const char* kDeleteSectionCaption = "Rubriek verwijderen";
inline constexpr const char* kDeleteSubsectionCaption = "Subrubriek verwijderen";
inline constexpr const char* kRenameSectionPrompt = "Geef de nieuwe naam op van de rubriek";
inline constexpr const char* kRenameSubsectionPrompt = "Geef de nieuwe naam op van de subrubriek";
inline constexpr const char* kRemoveQuoteCaption = "Citaat uit subrubriek verwijderen";
inline constexpr const char* kRemoveQuoteQuestion = "Wilt u het huidige citaat uit deze subrubriek verwijderen?";

// The shown name of an item in double quotes.
std::string QuotedName(std::string_view itemText);
// "Nieuwe (sub)rubriek toevoegen aan:" and the quoted name.
std::string AddToSectionCaption(std::string_view sectionText);
std::string DeleteSectionQuestion(std::string_view sectionText);
std::string DeleteSectionRefusal(std::string_view sectionText);
std::string DeleteSubsectionQuestion(std::string_view subsectionText);
// "Rubriek" or "Subrubriek", the quoted name, "hernoemen".
std::string RenameCaption(std::string_view itemText);

// Messages when a list file cannot be written, copied or deleted, and when the tree
// cannot be saved at close. Each names what was left as it was.
inline constexpr const char* kFileErrorCaption = "Schrijffout";
std::string CopyFailedMessage(std::string_view newItemName);
std::string FileFailedMessage(std::string_view subsectionText);
std::string RemoveFailedMessage();
std::string DeleteFailedMessage(std::string_view itemText);
inline constexpr const char* kSaveSectionsFailedCaption = "Rubrieken niet opgeslagen";
std::string SaveSectionsFailedQuestion();

// --- Decisions -------------------------------------------------------------------------

// The list file a new subsection takes over from the picked subsection: its user copy
// when that exists, else its shipped copy when that exists; none for a text that is no
// subsection (strict test) or names no list file.
std::optional<std::filesystem::path> CopySource(const std::filesystem::path& base, std::string_view pickedText);

// What deleting a whole section does to list files. Every subsection below the section
// (strict test), at any depth, counts.
struct TSectionDeletePlan {
    bool Refused = false;  // one of them has a shipped list, which cannot go
    std::vector<std::filesystem::path> UserLists;  // the user copies that exist, to delete
};
TSectionDeletePlan PlanSectionDelete(const TSectionTree& tree, int section, const std::filesystem::path& base);

// Removes the item with everything below it. The selection passes to the item that now
// shows in the removed item's row, or to the last shown item when no row remains there.
// Gives the selected item, the one to open.
int RemoveItem(TSectionTree& tree, int index);

// --- The commands ----------------------------------------------------------------------

// What the commands ask of the window.
class ISectionEditUi {
public:
    virtual ~ISectionEditUi() = default;
    // The input dialog: the typed name, empty when the user stopped. With a check-box
    // label, checked goes in as the box's state and comes out as the final one.
    virtual std::string AskName(const std::string& caption, const std::string& prompt,
                                const std::string& checkLabel, bool& checked) = 0;
    // The yes/no dialog; true for "Ja". Also shows messages whose answer is not looked at.
    virtual bool AskYesNo(const std::string& caption, const std::string& message) = 0;
    // The subsection picker over the tree; the chosen item's text, or empty.
    virtual std::string PickSubsection(const std::string& caption, int excludedItem) = 0;
    // Opens a tree item as a selection in the tree does.
    virtual void Open(int index) = 0;
    // Shows a quotation; an all-zero record empties the display.
    virtual void ShowQuote(const TiDbRec& rec) = 0;
    virtual void SetBusy(bool busy) = 0;  // the hourglass
    virtual void UpdateStatus() = 0;
};

class TSectionEdit {
public:
    TSectionEdit(TSectionTree& tree, std::filesystem::path base, ISectionEditUi& ui)
        : tree_(tree), base_(std::move(base)), ui_(ui)
    {
    }

    void AddItem();
    void DeleteItem();
    void RenameItem();
    // Files the shown quotation (id) into a subsection the user picks.
    void FileQuote(TiDbRecFile* store, int32_t id);
    // Removes the current quotation from the open subsection's list (listFile, the user
    // copy). No status update when the user answers "Nee".
    void RemoveQuote(TiDbRecFile* store, const std::filesystem::path& listFile);

private:
    void AddSubsection(int section, const std::string& name);
    void DeleteSection(int section);
    void DeleteSubsection(int subsection);
    void Tell(const std::string& message);

    TSectionTree& tree_;
    std::filesystem::path base_;
    ISectionEditUi& ui_;
};
