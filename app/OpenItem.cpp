// Opening a tree item: item 1 shows every quotation, a section nothing, a subsection its
// saved list with the search request that made it back in the search fields.
#include "app/Main.h"

#include "db/ListFiles.h"
#include "dialogs/MsgDlg.h"
#include "platform/Application.h"
#include "platform/StdCtrls.h"
#include "sections/SectionEdit.h"
#include "sections/display/SectionOutline.h"
#include "sections/SectionText.h"

void TMainForm::OpenSubsection(int index)
{
    for (ui::Edit* e : {SearchEdit, AuthorLifetimeEdit, YearEdit}) e->SetText("");
    for (ui::ComboBox* c : {AuthorLst, AuthorKindLst, SourceLst, PublisherLst}) c->SetItemIndex(-1);
    CurrentListFile.clear();

    const TSectionTree& tree = Sections();
    const std::string text = tree.Text(index);
    // A hand-edited number that is not plain digits names no list to read or write.
    const bool withoutList = IsSubsectionWithoutList(text);
    if (iDbRecs && tree.IsValid(index)) {
        if (index == 1) {
            // Every quotation, the current one staying current.
            iDbRecs->SelectAll();
            ShowQuote(iDbRecs->GetRecordAt(iDbRecs->CurPos));
        } else if (!IsSubsectionStrict(text) || withoutList) {
            iDbRecs->DeselectAll();
            ShowQuote(TiDbRec{});
        } else {
            ui::Screen().SetCursor(ui::cursors::HourGlass);
            const std::string_view digits = ListDigits(text);
            if (iDbRecs->LoadSelection(ListFileToRead(BaseDir, digits))) {
                ShowQuote(iDbRecs->GetRecordAt(1));
                // Filled from here, the fields start no search.
                if (iDbRecs->Keywords) SearchEdit->SetText(iDbRecs->Keywords);
                const TInfoFields criteria = SplitInfo(iDbRecs->Criteria);
                AuthorLst->SetText(criteria.Author);
                AuthorLifetimeEdit->SetText(criteria.AuthorLifetime);
                AuthorKindLst->SetText(criteria.AuthorKind);
                SourceLst->SetText(criteria.Source);
                PublisherLst->SetText(criteria.Publisher);
                YearEdit->SetText(criteria.Year);
            } else {
                iDbRecs->DeselectAll();
                ShowQuote(TiDbRec{});
            }
            // Every later change of the list goes to the user copy, whichever copy was read.
            CurrentListFile = UserListFile(BaseDir, digits).string();
            ui::Screen().SetCursor(ui::cursors::Default);
        }
    }
    UpdateStatus();
    if (withoutList) ShowNoticeDialog(kNoListCaption, NoListMessage(text));
}

void TMainForm::SectionLstMouseUp() { OpenSubsection(Sections().Selected()); }

void TMainForm::SectionLstKeyUp() { OpenSubsection(Sections().Selected()); }
