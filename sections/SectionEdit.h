#pragma once

// The commands that edit the section tree and the contents of subsections: add, delete
// and rename an item, file the shown quotation into a subsection and remove it from the
// open one. They act on the tree's selected item, ask through the questions of an
// ISectionEditUi, change the tree in memory (written at close) and write list files at
// once. The window gives them its dialogs, its display and its status update; so the
// commands run without a window as well, in the tests.
//
// A list file that cannot be read, written, copied or deleted ends the command with a
// notice that names the cause; the files and the tree stay as they were, or the notice
// says what was left where.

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

// Why a list file could not be copied or changed.
enum class TListFault {
    CannotWrite,  // the user copy could not be written
    CannotRead,  // the list to read from, a user or a shipped copy, could not be read
    Damaged,  // the user copy ends inside its request or inside an id
};
struct TListProblem {
    TListFault Fault = TListFault::CannotWrite;
    std::string File;  // the list concerned as the user finds it: "User\5.dat", "D\Q\4.dat"
};

// The name of an item as the messages quote it: in double quotes, and cut to its first
// 30 characters and "…" when longer, so that what follows still fits the message dialog.
std::string ShortQuotedName(std::string_view itemText);

// Notices when a list file cannot be read, written, copied or deleted, and when the tree
// cannot be saved at close or was read only in part. Each names the cause and what was
// left as it was.
inline constexpr const char* kFileErrorCaption = "Schrijffout";
std::string CopyFailedMessage(std::string_view newItemName, const TListProblem& problem);
std::string FileFailedMessage(std::string_view subsectionText, const TListProblem& problem);
std::string RemoveFailedMessage();
// leftAside: the ".del" files that could not be moved back (names only); one or two are
// named, more are counted.
std::string DeleteFailedMessage(std::string_view itemText, const std::vector<std::string>& leftAside = {});
// The item is gone, but these ".del" files could not be removed.
std::string LeftAsideMessage(std::string_view itemText, const std::vector<std::string>& leftAside);
inline constexpr const char* kSaveSectionsFailedCaption = "Rubrieken niet opgeslagen";
std::string SaveSectionsFailedQuestion();
inline constexpr const char* kSectionsReadInPartCaption = "Rubrieken niet volledig gelezen";
std::string SectionsReadInPartMessage();
// Opening a subsection whose number is not plain digits: it has no list to read or write.
inline constexpr const char* kNoListCaption = "Subrubriek zonder lijst";
std::string NoListMessage(std::string_view subsectionText);

// --- Decisions -------------------------------------------------------------------------

// The list file a new subsection takes over from the picked subsection: its user copy
// when that exists, else its shipped copy when that exists; none for a text that is no
// subsection (strict test) or names no list file. A copy whose presence cannot be told
// counts as there, so that the copy from it fails with a notice.
std::optional<std::filesystem::path> CopySource(const std::filesystem::path& base, std::string_view pickedText);

// What deleting a whole section does to list files. Every subsection below the section
// (strict test), at any depth, counts.
struct TSectionDeletePlan {
    bool Refused = false;  // one of them has a shipped list, which cannot go
    bool Untold = false;  // for one of them it cannot be told whether a list exists: nothing may go
    std::vector<std::filesystem::path> UserLists;  // the user copies that exist, to delete
};
TSectionDeletePlan PlanSectionDelete(const TSectionTree& tree, int section, const std::filesystem::path& base);

// Why a CopyListFile from source to dest failed: the source could not be read, or else
// dest could not be written. Files are shown relative to base.
TListProblem CopyProblem(const std::filesystem::path& base, const std::filesystem::path& source,
                         const std::filesystem::path& dest);
// Why an InsertIntoListFile into list failed: it could not be read, it is damaged, or
// else it could not be written.
TListProblem InsertProblem(const std::filesystem::path& base, const std::filesystem::path& list);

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
    virtual std::string AskName(const std::string& caption, const std::string& prompt, const std::string& checkLabel,
                                bool& checked) = 0;
    // The yes/no dialog; true for "Ja".
    virtual bool AskYesNo(const std::string& caption, const std::string& message) = 0;
    // A notice: the message dialog with "Sluiten" alone, for what asks nothing.
    virtual void Tell(const std::string& caption, const std::string& message) = 0;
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
    // treeReadInPart: the tree lacks subsections of the user's file that could not be
    // read, so new subsections take numbers whose lists are not on disk.
    TSectionEdit(TSectionTree& tree, std::filesystem::path base, ISectionEditUi& ui, bool treeReadInPart = false)
        : tree_(tree), base_(std::move(base)), ui_(ui), treeReadInPart_(treeReadInPart)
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
    void TellFileError(const std::string& message);

    TSectionTree& tree_;
    std::filesystem::path base_;
    ISectionEditUi& ui_;
    bool treeReadInPart_ = false;
};
