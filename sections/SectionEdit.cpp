#include "sections/SectionEdit.h"

#include "db/FileIo.h"
#include "db/ListFiles.h"
#include "db/iDbRecs.h"
#include "sections/SectionFile.h"
#include "sections/SectionText.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool FileExists(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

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
    return "kan de rubriek " + QuotedName(sectionText) +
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

std::string CopyFailedMessage(std::string_view newItemName)
{
    return "De gegevens konden niet worden gekopieerd naar de nieuwe subrubriek \"" + std::string(newItemName) +
           "\". De subrubriek is niet toegevoegd. Controleer of de map User beschrijfbaar is.";
}

std::string FileFailedMessage(std::string_view subsectionText)
{
    return "Het citaat kon niet worden toegevoegd aan de subrubriek " + QuotedName(subsectionText) +
           ". De subrubriek is ongewijzigd. Controleer of de map User beschrijfbaar is.";
}

std::string RemoveFailedMessage()
{
    return "Het citaat kon niet uit de subrubriek worden verwijderd. De subrubriek is ongewijzigd. "
           "Controleer of de map User beschrijfbaar is.";
}

std::string DeleteFailedMessage(std::string_view itemText)
{
    return std::string(IsSectionText(itemText) ? "De rubriek " : "De subrubriek ") + QuotedName(itemText) +
           " kon niet worden verwijderd: een lijst in de map User kon niet worden gewist. Er is niets verwijderd.";
}

std::string SaveSectionsFailedQuestion()
{
    return "De rubrieken konden niet worden opgeslagen in User\\Sections.dat. Wilt u toch stoppen? "
           "Dan gaan de wijzigingen in de rubrieken verloren.";
}

// --- Decisions -------------------------------------------------------------------------

std::optional<fs::path> CopySource(const fs::path& base, std::string_view pickedText)
{
    const std::optional<fs::path> user = UserListPath(base, pickedText);
    const std::optional<fs::path> shipped = ShippedListPath(base, pickedText);
    if (!IsSubsectionStrict(pickedText) || !user || !shipped)
        return std::nullopt;
    if (FileExists(*user))
        return user;
    if (FileExists(*shipped))
        return shipped;
    return std::nullopt;
}

TSectionDeletePlan PlanSectionDelete(const TSectionTree& tree, int section, const fs::path& base)
{
    TSectionDeletePlan plan;
    if (!tree.IsValid(section))
        return plan;
    for (int i = section + 1; i <= tree.LastDescendant(section); ++i) {
        const std::string& text = tree.Text(i);
        if (!IsSubsectionStrict(text))
            continue;
        const std::optional<fs::path> shipped = ShippedListPath(base, text);
        const std::optional<fs::path> user = UserListPath(base, text);
        if (shipped && FileExists(*shipped))
            plan.Refused = true;
        if (user && FileExists(*user) &&
            std::find(plan.UserLists.begin(), plan.UserLists.end(), *user) == plan.UserLists.end())
            plan.UserLists.push_back(*user);
    }
    return plan;
}

int RemoveItem(TSectionTree& tree, int index)
{
    tree.Delete(index);
    return tree.Selected();
}

// --- The commands ----------------------------------------------------------------------

void TSectionEdit::Tell(const std::string& message)
{
    ui_.AskYesNo(kFileErrorCaption, message);
}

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
        const std::string name = ui_.AskName(AddToSectionCaption(text), kNewItemPrompt, kAsSubsectionLabel, asSubsection);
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
    const int number = NextListNumber(tree_);
    if (number != 1 && ui_.AskYesNo(kCopyCaption, kCopyQuestion)) {
        const std::string picked = ui_.PickSubsection(kPickCaption, section);
        if (const std::optional<fs::path> source = CopySource(base_, picked)) {
            ui_.SetBusy(true);
            const bool copied = CopyListFile(*source, UserListFile(base_, std::to_string(number)));
            ui_.SetBusy(false);
            if (!copied) {
                Tell(CopyFailedMessage(name));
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
    if (!ui_.AskYesNo(kDeleteSectionCaption, DeleteSectionQuestion(text)))
        return;
    const TSectionDeletePlan plan = PlanSectionDelete(tree_, section, base_);
    if (plan.Refused) {
        ui_.AskYesNo(kDeleteSectionCaption, DeleteSectionRefusal(text));
        return;
    }
    if (!plan.UserLists.empty() && !RemoveFilesTogether(plan.UserLists)) {
        Tell(DeleteFailedMessage(text));
        return;
    }
    tree_.BeginUpdate();
    const int open = RemoveItem(tree_, section);
    tree_.EndUpdate();
    ui_.Open(open);
}

void TSectionEdit::DeleteSubsection(int subsection)
{
    const std::string text = tree_.Text(subsection);
    if (!ui_.AskYesNo(kDeleteSubsectionCaption, DeleteSubsectionQuestion(text)))
        return;
    // The shipped copy is never touched: a shipped subsection only leaves the tree.
    const std::optional<fs::path> user = UserListPath(base_, text);
    if (user && FileExists(*user) && !RemoveFilesTogether({*user})) {
        Tell(DeleteFailedMessage(text));
        ui_.Open(subsection);  // it stays, and stays selected
        return;
    }
    ui_.Open(RemoveItem(tree_, subsection));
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
            if (std::optional<std::string> renamed = RenamedText(text, name))
                tree_.SetText(s, std::move(*renamed));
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
            // A shipped list is copied first, so that the user copy holds it all.
            bool filed = FileExists(*user) || !FileExists(*shipped) || CopyListFile(*shipped, *user);
            filed = filed && store->InsertIntoListFile(*user, id);
            ui_.SetBusy(false);
            if (!filed)
                Tell(FileFailedMessage(picked));
        }
    }
    ui_.UpdateStatus();
}

void TSectionEdit::RemoveQuote(TiDbRecFile* store, const fs::path& listFile)
{
    if (!ui_.AskYesNo(kRemoveQuoteCaption, kRemoveQuoteQuestion))
        return;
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
                Tell(RemoveFailedMessage());
                ui_.Open(tree_.Selected());
                if (position <= store->SelCount)
                    ui_.ShowQuote(store->GetRecordAt(position));
            }
        }
    }
    ui_.UpdateStatus();
}
