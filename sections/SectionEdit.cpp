#include "sections/SectionEdit.h"

#include "db/FileIo.h"
#include "db/ListFiles.h"
#include "db/iDbRecs.h"
#include "sections/SectionFile.h"
#include "sections/SectionText.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

// --- Texts -----------------------------------------------------------------------------

std::string QuotedName(std::string_view itemText)
{
    std::string quoted(1, '"');
    quoted.append(ShownName(itemText));
    quoted += '"';
    return quoted;
}

std::string AddToSectionCaption(std::string_view sectionText)
{
    return "Nieuwe (sub)rubriek toevoegen aan: " + QuotedName(sectionText);
}

std::string DeleteSectionQuestion(std::string_view sectionText)
{
    return "Wilt u de rubriek " + QuotedName(sectionText) + " verwijderen?";
}

std::string DeleteSectionRefusal(std::string_view sectionText)
{
    return "kan de rubriek " + ShortQuotedName(sectionText) +
           " niet in zijn geheel verwijderen, probeer individuele (sub)rubrieken te verwijderen.";
}

std::string DeleteSubsectionQuestion(std::string_view subsectionText)
{
    return "Wilt u de subrubriek " + QuotedName(subsectionText) + " verwijderen?";
}

std::string RenameCaption(std::string_view itemText)
{
    return (IsSectionText(itemText) ? "Rubriek " : "Subrubriek ") + QuotedName(itemText) + " hernoemen";
}

namespace {

std::string ItemKind(std::string_view itemText) { return IsSectionText(itemText) ? "De rubriek " : "De subrubriek "; }

std::string ShortQuoted(std::string_view name)
{
    constexpr size_t kLongest = 30;
    std::string quoted(1, '"');
    quoted.append(name.substr(0, kLongest));
    if (name.size() > kLongest) quoted += "…";
    quoted += '"';
    return quoted;
}

}  // namespace

std::string ShortQuotedName(std::string_view itemText) { return ShortQuoted(ShownName(itemText)); }

std::string CopyFailedMessage(std::string_view newItemName, const TListProblem& problem)
{
    const std::string failed = "De nieuwe subrubriek " + ShortQuoted(newItemName) + " is niet toegevoegd: de gegevens";
    if (problem.Fault == TListFault::CannotWrite)
        return failed + " konden niet worden gekopieerd. Controleer of de map User beschrijfbaar is.";
    return failed + " konden niet worden gelezen uit " + problem.File +
           ". Kies een andere subrubriek om ze van over te nemen.";
}

std::string FileFailedMessage(std::string_view subsectionText, const TListProblem& problem)
{
    const std::string failed = "Het citaat is niet toegevoegd aan de subrubriek " + ShortQuotedName(subsectionText);
    switch (problem.Fault) {
    case TListFault::CannotWrite:
        break;
    case TListFault::CannotRead:
        return failed + ": haar lijst " + problem.File + " kon niet worden gelezen.";
    case TListFault::Damaged:
        return failed + ": haar lijst " + problem.File + " is beschadigd. De lijst is niet gewijzigd.";
    }
    return failed + "; die is ongewijzigd. Controleer of de map User beschrijfbaar is.";
}

std::string RemoveFailedMessage()
{
    return "Het citaat kon niet uit de subrubriek worden verwijderd. De subrubriek is ongewijzigd. "
           "Controleer of de map User beschrijfbaar is.";
}

std::string DeleteFailedMessage(std::string_view itemText, const std::vector<std::string>& leftAside)
{
    if (leftAside.empty())
        return ItemKind(itemText) + ShortQuotedName(itemText) +
               " kon niet worden verwijderd: een lijst in de map User kon niet worden gewist. Er is niets verwijderd.";
    // A list that could not be moved back is out of its place: only the user can put it back.
    const std::string message = ItemKind(itemText) + ShortQuotedName(itemText) +
                                " is niet verwijderd: een lijst kon niet worden gewist. Haal in de map User "
                                "\".del\" uit ";
    if (leftAside.size() == 1) return message + "de naam " + leftAside[0] + ".";
    if (leftAside.size() == 2) return message + "de namen " + leftAside[0] + " en " + leftAside[1] + ".";
    return message + "de namen van de " + std::to_string(leftAside.size()) + " .del-bestanden.";
}

std::string LeftAsideMessage(std::string_view itemText, const std::vector<std::string>& leftAside)
{
    std::string message = ItemKind(itemText) + ShortQuotedName(itemText) + " is verwijderd, maar ";
    if (leftAside.size() == 1)
        return message + leftAside[0] + " in de map User kon niet worden gewist; u kunt het zelf verwijderen.";
    if (leftAside.size() == 2)
        return message + leftAside[0] + " en " + leftAside[1] +
               " in de map User konden niet worden gewist; u kunt ze zelf verwijderen.";
    return message + std::to_string(leftAside.size()) +
           " .del-bestanden in de map User konden niet worden gewist; u kunt ze zelf verwijderen.";
}

std::string SaveSectionsFailedQuestion()
{
    return "De rubrieken konden niet worden opgeslagen in User\\Sections.dat. Wilt u toch stoppen? "
           "Dan gaan de wijzigingen in de rubrieken verloren.";
}

std::string SectionsReadInPartMessage()
{
    return "Uw rubrieken in User\\Sections.dat konden niet volledig worden gelezen. Wijzigingen in de rubrieken "
           "worden daarom deze keer niet opgeslagen; het bestand blijft zoals het is.";
}

std::string NoListMessage(std::string_view subsectionText)
{
    return "De subrubriek " + ShortQuotedName(subsectionText) +
           " heeft geen geldig lijstnummer en dus geen lijst: er wordt niets in gelezen of bewaard, ook geen "
           "zoekresultaat.";
}

// --- Decisions -------------------------------------------------------------------------

std::optional<fs::path> CopySource(const fs::path& base, std::string_view pickedText)
{
    const std::optional<fs::path> user = UserListPath(base, pickedText);
    const std::optional<fs::path> shipped = ShippedListPath(base, pickedText);
    if (!IsSubsectionStrict(pickedText) || !user || !shipped) return std::nullopt;
    // A copy that cannot be told to be there or not is given too: the copy from it fails
    // and says which list could not be read, where skipping it would go by unnoticed.
    if (FilePresence(*user) != TPresence::Absent) return user;
    if (FilePresence(*shipped) != TPresence::Absent) return shipped;
    return std::nullopt;
}

TSectionDeletePlan PlanSectionDelete(const TSectionTree& tree, int section, const fs::path& base)
{
    TSectionDeletePlan plan;
    if (!tree.IsValid(section)) return plan;
    for (int i = section + 1; i <= tree.LastDescendant(section); ++i) {
        const std::string& text = tree.Text(i);
        if (!IsSubsectionStrict(text)) continue;
        const std::optional<fs::path> shipped = ShippedListPath(base, text);
        const std::optional<fs::path> user = UserListPath(base, text);
        const TPresence shippedCopy = shipped ? FilePresence(*shipped) : TPresence::Absent;
        const TPresence userCopy = user ? FilePresence(*user) : TPresence::Absent;
        if (shippedCopy == TPresence::Present) plan.Refused = true;
        if (shippedCopy == TPresence::Unknown || userCopy == TPresence::Unknown) plan.Untold = true;
        if (userCopy == TPresence::Present &&
            std::find(plan.UserLists.begin(), plan.UserLists.end(), *user) == plan.UserLists.end())
            plan.UserLists.push_back(*user);
    }
    return plan;
}

namespace {

// A file as the user finds it beside the program: "User\5.dat".
std::string Shown(const fs::path& base, const fs::path& file)
{
    std::string shown = file.lexically_relative(base).generic_string();
    std::replace(shown.begin(), shown.end(), '/', '\\');
    return shown;
}

std::vector<std::string> FileNames(const std::vector<fs::path>& files)
{
    std::vector<std::string> names;
    for (const fs::path& file : files) names.push_back(file.filename().string());
    return names;
}

}  // namespace

TListProblem CopyProblem(const fs::path& base, const fs::path& source, const fs::path& dest)
{
    std::string bytes;
    if (FilePresence(source) != TPresence::Present || !ReadWholeFile(source, bytes))
        return {TListFault::CannotRead, Shown(base, source)};
    return {TListFault::CannotWrite, Shown(base, dest)};
}

TListProblem InsertProblem(const fs::path& base, const fs::path& list)
{
    const TPresence presence = FilePresence(list);
    if (presence == TPresence::Unknown) return {TListFault::CannotRead, Shown(base, list)};
    if (presence == TPresence::Present) {
        std::string bytes;
        if (!ReadWholeFile(list, bytes)) return {TListFault::CannotRead, Shown(base, list)};
        // A file of fewer than 4 bytes is written over whole; a longer one must hold a list.
        TListContents contents;
        if (bytes.size() >= 4 && ParseListFile(bytes, contents) != TListRead::Ok)
            return {TListFault::Damaged, Shown(base, list)};
    }
    return {TListFault::CannotWrite, Shown(base, list)};
}

int RemoveItem(TSectionTree& tree, int index)
{
    tree.Delete(index);
    return tree.Selected();
}

// --- The commands ----------------------------------------------------------------------

void TSectionEdit::TellFileError(const std::string& message) { ui_.Tell(kFileErrorCaption, message); }

void TSectionEdit::AddItem()
{
    const int s = tree_.Selected();
    const std::string text = tree_.Text(s);
    if (s == 1) {
        bool unused = false;
        const std::string name = ui_.AskName(kNewSectionCaption, kNewSectionPrompt, "", unused);
        if (!name.empty()) {
            const int added = tree_.AddChild(0, MakeSectionText(name));
            tree_.Select(added);
            ui_.Open(added);
        }
    } else if (s > 1 && IsSectionText(text)) {
        bool asSubsection = false;
        const std::string name =
            ui_.AskName(AddToSectionCaption(text), kNewItemPrompt, kAsSubsectionLabel, asSubsection);
        if (!name.empty()) {
            if (asSubsection)
                AddSubsection(s, name);
            else if (const int added = tree_.AddChild(s, MakeSectionText(name))) {
                tree_.Expand(s);
                tree_.Select(added);
                ui_.Open(tree_.Selected());
            }
        }
    }
    ui_.UpdateStatus();
}

void TSectionEdit::AddSubsection(int section, const std::string& name)
{
    // The copy question needs a subsection in the tree to copy from.
    const bool treeHasSubsection = NextListNumber(tree_) != 1;
    const int number = treeReadInPart_ ? NextFreeListNumber(tree_, base_) : NextListNumber(tree_);
    if (number == 0) {
        // No number is known to be clear of the lists of the unread subsections.
        TellFileError(CopyFailedMessage(name, {TListFault::CannotWrite, {}}));
        return;
    }
    if (treeHasSubsection && ui_.AskYesNo(kCopyCaption, kCopyQuestion)) {
        const std::string picked = ui_.PickSubsection(kPickCaption, section);
        if (const std::optional<fs::path> source = CopySource(base_, picked)) {
            const fs::path dest = UserListFile(base_, std::to_string(number));
            ui_.SetBusy(true);
            const bool copied = CopyListFile(*source, dest);
            ui_.SetBusy(false);
            if (!copied) {
                TellFileError(CopyFailedMessage(name, CopyProblem(base_, *source, dest)));
                return;
            }
        }
    }
    // A list already under this number (shipped, or left behind by a deleted subsection)
    // becomes the new subsection's list.
    if (const int added = tree_.AddChild(section, MakeSubsectionText(number, name))) {
        tree_.Expand(section);
        tree_.Select(added);
    }
    ui_.Open(tree_.Selected());
}

void TSectionEdit::DeleteItem()
{
    const int s = tree_.Selected();
    if (s > 1) {
        if (IsSectionText(tree_.Text(s)))
            DeleteSection(s);
        else if (IsSubsectionStrict(tree_.Text(s)))
            DeleteSubsection(s);
    }
    ui_.UpdateStatus();
}

void TSectionEdit::DeleteSection(int section)
{
    const std::string text = tree_.Text(section);
    if (!ui_.AskYesNo(kDeleteSectionCaption, DeleteSectionQuestion(text))) return;
    const TSectionDeletePlan plan = PlanSectionDelete(tree_, section, base_);
    if (plan.Refused) {
        ui_.Tell(kDeleteSectionCaption, DeleteSectionRefusal(text));
        return;
    }
    if (plan.Untold) {
        TellFileError(DeleteFailedMessage(text));
        return;
    }
    std::vector<fs::path> leftAside;
    if (!plan.UserLists.empty() && !RemoveFilesTogether(plan.UserLists, &leftAside)) {
        TellFileError(DeleteFailedMessage(text, FileNames(leftAside)));
        return;
    }
    tree_.BeginUpdate();
    const int open = RemoveItem(tree_, section);
    tree_.EndUpdate();
    if (!leftAside.empty()) TellFileError(LeftAsideMessage(text, FileNames(leftAside)));
    ui_.Open(open);
}

void TSectionEdit::DeleteSubsection(int subsection)
{
    const std::string text = tree_.Text(subsection);
    if (!ui_.AskYesNo(kDeleteSubsectionCaption, DeleteSubsectionQuestion(text))) return;
    // The shipped copy is never touched: a shipped subsection only leaves the tree.
    const std::optional<fs::path> user = UserListPath(base_, text);
    const TPresence userCopy = user ? FilePresence(*user) : TPresence::Absent;
    std::vector<fs::path> leftAside;
    if (userCopy == TPresence::Unknown ||
        (userCopy == TPresence::Present && !RemoveFilesTogether({*user}, &leftAside))) {
        TellFileError(DeleteFailedMessage(text, FileNames(leftAside)));
        ui_.Open(subsection);  // it stays, and stays selected
        return;
    }
    const int open = RemoveItem(tree_, subsection);
    if (!leftAside.empty()) TellFileError(LeftAsideMessage(text, FileNames(leftAside)));
    ui_.Open(open);
}

void TSectionEdit::RenameItem()
{
    const int s = tree_.Selected();
    const std::string text = tree_.Text(s);
    if (s > 1 && (IsSectionText(text) || IsSubsectionPrefix(text))) {
        bool unused = false;
        const std::string name = ui_.AskName(
            RenameCaption(text), IsSectionText(text) ? kRenameSectionPrompt : kRenameSubsectionPrompt, "", unused);
        if (!name.empty())
            if (std::optional<std::string> renamed = RenamedText(text, name)) tree_.SetText(s, std::move(*renamed));
    }
    ui_.UpdateStatus();
}

void TSectionEdit::FileQuote(TiDbRecFile* store, int32_t id)
{
    if (store && store->SelCount > 0 && store->CurPos > 0) {
        const std::string picked = ui_.PickSubsection(kPickCaption, tree_.Selected());
        const std::optional<fs::path> user = UserListPath(base_, picked);
        const std::optional<fs::path> shipped = ShippedListPath(base_, picked);
        if (IsSubsectionStrict(picked) && user && shipped) {
            ui_.SetBusy(true);
            // A shipped list is copied first, so that the user copy holds it all. A user copy
            // that cannot be told to be there or not is left to the insertion, which refuses it.
            const bool copied = FilePresence(*user) != TPresence::Absent ||
                                FilePresence(*shipped) == TPresence::Absent || CopyListFile(*shipped, *user);
            const bool filed = copied && store->InsertIntoListFile(*user, id);
            ui_.SetBusy(false);
            if (!copied)
                TellFileError(FileFailedMessage(picked, CopyProblem(base_, *shipped, *user)));
            else if (!filed)
                TellFileError(FileFailedMessage(picked, InsertProblem(base_, *user)));
        }
    }
    ui_.UpdateStatus();
}

void TSectionEdit::RemoveQuote(TiDbRecFile* store, const fs::path& listFile)
{
    if (!ui_.AskYesNo(kRemoveQuoteCaption, kRemoveQuoteQuestion)) return;
    ui_.ShowQuote(TiDbRec{});
    if (store && store->SelCount > 0 && !listFile.empty()) {
        const int32_t position = store->CurPos;
        if (store->Deselect(position)) {
            ui_.SetBusy(true);
            bool written = false;
            store->SaveSelection(listFile, &written);
            if (written && store->SelCount > 0)
                ui_.ShowQuote(store->GetRecordAt(std::min(store->SelCount, store->CurPos)));
            ui_.SetBusy(false);
            if (!written) {
                // The list on disk still holds the quotation: read it again and stay on it.
                TellFileError(RemoveFailedMessage());
                ui_.Open(tree_.Selected());
                if (position <= store->SelCount) ui_.ShowQuote(store->GetRecordAt(position));
            }
        }
    }
    ui_.UpdateStatus();
}
