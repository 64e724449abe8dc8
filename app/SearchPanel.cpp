// The search panel: the term and mode buttons, the search itself, the reset, and the keys
// and list picks that start a search. The decisions live in SearchRules.
#include "app/Main.h"
#include "app/SearchRules.h"
#include "controls/MMBtns.h"
#include "db/SearchRequest.h"
#include "dialogs/MsgDlg.h"
#include "platform/Application.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"
#include "sections/SectionEdit.h"

void TMainForm::WireSearchPanel()
{
    // The keyword string's length is 16 bits wide.
    SearchEdit->SetMaxLength(static_cast<int>(kMaxKeywordsLength));
    for (ui::ComboBox* list : {AuthorLst, AuthorKindLst, SourceLst, PublisherLst}) {
        list->OnChange = [this](ui::Control& s) { aSearchLstChange(static_cast<ui::ComboBox&>(s), false); };
        list->OnPick = [this](ui::Control& s) { aSearchLstChange(static_cast<ui::ComboBox&>(s), true); };
    }
    for (ui::WinControl* c : std::initializer_list<ui::WinControl*>{SearchEdit, AuthorLst, AuthorLifetimeEdit,
                                                                    AuthorKindLst, SourceLst, PublisherLst, YearEdit})
        c->OnKeyUp = [this](ui::Control& s, WORD& key, ui::ShiftState shift) { aListKeyUp(s, key, shift); };
    for (ui::SpinButton* s : {AuthorSortSpinner, AuthorKindSortSpinner, SourceSortSpinner, PublisherSortSpinner}) {
        s->OnUpClick = [this](ui::Control& c) { aListSpinnerUpClick(c); };
        s->OnDownClick = [this](ui::Control& c) { aListSpinnerDownClick(c); };
    }
}

void TMainForm::SearchEditBtnClick(ui::Control* sender)
{
    if (sender == AndBtn || sender == OfBtn || sender == NotBtn) {
        const TTermButton button = sender == AndBtn  ? TTermButton::And
                                   : sender == OfBtn ? TTermButton::Of
                                                     : TTermButton::Not;
        SearchEdit->SetText(SearchEdit->Text() + TermPlaceholder(button, AnywhereMode));
    } else if (sender == AnywhereBtn || sender == ExactBtn) {
        AnywhereMode = !AnywhereMode;
    }
    UpdateStatus();
}

void TMainForm::StartSearchBtnClick(ui::Control* /*sender*/)
{
    if (AsksOverwrite(Sections().Selected()) &&
        !ShowMessageDialog("Waarschuwing!",
                           "Wilt u het bestaande zoekresultaat in de huidige subrubriek overschrijven?"))
        return;
    UpdateWindow(Handle());
    ui::Screen().SetCursor(ui::cursors::HourGlass);
    Quote->SetText("");
    LastShownId = 0;
    if (iDbRecs) {
        const TInfoFields criteria{AuthorLst->Text(), AuthorLifetimeEdit->Text(), AuthorKindLst->Text(),
                                   SourceLst->Text(), PublisherLst->Text(),       YearEdit->Text()};
        const std::string keywords = PanelKeywords(SearchEdit->Text());
        if (SearchEdit->Text() != keywords) SearchEdit->SetText(keywords);
        TSearchRequest request;
        // A buffer that cannot be made leaves its part of the request empty; the search runs.
        MakeSearchRequest(criteria, keywords, request);
        iDbRecs->Search(request, SearchGauge);
        // An empty result is stored as well: only a file that was not written fails.
        bool written = true;
        if (!CurrentListFile.empty()) iDbRecs->SaveSelection(CurrentListFile, &written);
        FreeSearchRequest(request);
        if (!written) {
            ui::Screen().SetCursor(ui::cursors::Default);
            ShowNoticeDialog(kFileErrorCaption, SaveResultFailedMessage());
            // The window shows what the list file holds, as opening the subsection again does.
            OpenSubsection(Sections().Selected());
            UpdateStatus();
            return;
        }
        if (iDbRecs->SelCount > 0) ShowQuote(iDbRecs->GetRecordAt(1));
        UpdateStatus();
    }
    ui::Screen().SetCursor(ui::cursors::Default);
}

void TMainForm::ResetBtnClick()
{
    SearchEdit->SetText("");
    AuthorLifetimeEdit->SetText("");
    YearEdit->SetText("");
    for (ui::ComboBox* list : {AuthorLst, AuthorKindLst, SourceLst, PublisherLst}) {
        list->SetItemIndex(-1);
        list->SetText("");
    }
    OpenSubsection(Sections().Selected());
    UpdateStatus();
}

void TMainForm::aSearchLstChange(ui::ComboBox& sender, bool picked)
{
    const TListChange change = picked ? TListChange::Picked : TListChange::Typed;
    if (ListChangeSearches(change, sender.Focused())) StartSearchBtnClick(nullptr);
}

void TMainForm::aListKeyUp(ui::Control& sender, WORD key, unsigned shift)
{
    if (iDbRecs && IsSearchKey(key, shift & ui::ssShift, shift & ui::ssAlt, shift & ui::ssCtrl)) {
        StartSearchBtnClick(&sender);
        UpdateStatus();
        return;
    }
    LookupListKeyUp(sender, key, shift);
}
