// The four lookup lists of the search panel: filled with the database's values of one
// initial letter, chosen with Alt and the letter or stepped with the spin arrows.
#include <functional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SearchRules.h"
#include "app/TestHooks.h"
#include "controls/MMBtns.h"
#include "dialogs/Intro.h"
#include "platform/Application.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"

namespace {

struct TLookup {
    ui::ComboBox* List;
    ui::Label* Label;
    ui::SpinButton* Spinner;
    int Field;  // information field the list offers
};

std::vector<TLookup> Lookups(TMainForm& f)
{
    return {{f.AuthorLst, f.AuthorSortLbl, f.AuthorSortSpinner, 1},
            {f.AuthorKindLst, f.AuthorKindSortLbl, f.AuthorKindSortSpinner, 3},
            {f.SourceLst, f.SourceSortLbl, f.SourceSortSpinner, 4},
            {f.PublisherLst, f.PublisherSortLbl, f.PublisherSortSpinner, 5}};
}

// The lookup of a list or of a spin button.
const TLookup* LookupOf(const std::vector<TLookup>& lookups, const ui::Control* c)
{
    for (const TLookup& l : lookups)
        if (l.List == c || l.Spinner == c) return &l;
    return nullptr;
}

// A held spin arrow gives up the mouse before the filling disables it: the filling is one
// step, and a disabled window that keeps the mouse stalls the window for seconds.
void ReleaseSpinner()
{
    if (GetCapture()) ReleaseCapture();
}

}  // namespace

void TMainForm::DisableSearchPanel()
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             SearchEdit, AndBtn, OfBtn, NotBtn, AnywhereBtn, ExactBtn, AuthorLst, AuthorKindLst, SourceLst,
             PublisherLst, AuthorSortSpinner, AuthorKindSortSpinner, SourceSortSpinner, PublisherSortSpinner,
             AuthorLifetimeEdit, YearEdit, StartSearchBtn, ResetBtn})
        if (c->Enabled()) c->SetEnabled(false);
    AnywhereBtn->SetButtonIsDown(AnywhereMode);
    ExactBtn->SetButtonIsDown(!AnywhereMode);
}

void TMainForm::RunFilling(const std::function<void(IProgress* gauge)>& fill)
{
    ui::Screen().SetCursor(ui::cursors::HourGlass);
    closeGate_.FillBegins();
    // Disabling the list takes the keyboard focus from it; it gets the focus back after.
    HWND focus = GetFocus();
    // The first filling runs before the window is on the screen, where no user reaches the
    // panel: disabling it and enabling it again would only cost the start its time.
    if (IsWindowVisible(Handle())) DisableSearchPanel();
    fill(IntroFormExists ? TestHeldGauge(TTestHold::FirstFill, IntroForm->Gauge)
                         : TestHeldGauge(TTestHold::Fill, SearchGauge));
    closeGate_.FillEnds();
    EndLookupKey(focus);
}

void TMainForm::EndLookupKey(HWND focus)
{
    ui::Screen().SetCursor(ui::cursors::Default);
    UpdateStatus();
    if (focus && !GetFocus() && IsWindowEnabled(focus)) ::SetFocus(focus);
    PostWaitingClose();
}

void TMainForm::LookupListKeyUp(ui::Control& sender, WORD key, unsigned shift)
{
    // Keys released while a list fills (the filling lets messages through) wait for it.
    if (closeGate_.Filling()) return;
    if (!iDbRecs || !IsFillKey(key, shift & ui::ssAlt)) {
        ui::Screen().SetCursor(ui::cursors::HourGlass);
        EndLookupKey(nullptr);
        return;
    }
    RunFilling([&](IProgress* gauge) {
        const std::vector<TLookup> lookups = Lookups(*this);
        const TLookup* l = LookupOf(lookups, &sender);
        if (!l || l->List != &sender) return;
        l->List->Items().Clear();
        l->List->SetText("");
        const char letter = FillLabel(key);
        l->Label->SetText(std::string(1, letter));
        std::vector<std::string> values;
        if (key != kEmptyListKey) iDbRecs->CollectValues(l->Field, letter, &values, gauge);
        l->List->Items().Assign(values);
        l->List->SetDropDownCount(kLookupDropDownRows);
    });
}

void TMainForm::aListSpinnerUpClick(ui::Control& sender)
{
    const std::vector<TLookup> lookups = Lookups(*this);
    if (const TLookup* l = LookupOf(lookups, &sender)) {
        ReleaseSpinner();
        aListKeyUp(*l->List, static_cast<WORD>(SpinKey(l->Label->Text(), true)), ui::ssAlt);
        l->List->SetDropDownCount(kLookupDropDownRows);
    }
}

void TMainForm::aListSpinnerDownClick(ui::Control& sender)
{
    const std::vector<TLookup> lookups = Lookups(*this);
    if (const TLookup* l = LookupOf(lookups, &sender)) {
        ReleaseSpinner();
        aListKeyUp(*l->List, static_cast<WORD>(SpinKey(l->Label->Text(), false)), ui::ssAlt);
        l->List->SetDropDownCount(kLookupDropDownRows);
    }
}

void TMainForm::FillLookupListsFirstTime()
{
    if (!iDbRecs) return;
    // All four lists from one pass over the records, which the intro's gauge shows once:
    // four passes, each with a gauge run of its own, took a large part of the start.
    RunFilling([this](IProgress* gauge) {
        const std::vector<TLookup> lookups = Lookups(*this);
        std::vector<std::vector<std::string>> values(lookups.size());
        std::vector<TiDbRecFile::TValueList> lists;
        for (size_t k = 0; k < lookups.size(); ++k) {
            lookups[k].List->Items().Clear();
            lookups[k].List->SetText("");
            lookups[k].Label->SetText(std::string(1, kFirstFillLetter));
            lists.push_back({lookups[k].Field, &values[k]});
        }
        iDbRecs->CollectValues(lists.data(), lists.size(), kFirstFillLetter, gauge);
        for (size_t k = 0; k < lookups.size(); ++k) {
            lookups[k].List->Items().Assign(values[k]);
            lookups[k].List->SetDropDownCount(kLookupDropDownRows);
            ui::App().ProcessMessages();
        }
    });
}
