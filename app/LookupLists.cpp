// The four lookup lists of the search panel: filled with the database's values of one
// initial letter, chosen with Alt and the letter or stepped with the spin arrows.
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
        if (l.List == c || l.Spinner == c)
            return &l;
    return nullptr;
}

// A held spin arrow gives up the mouse before the filling disables it: the filling is one
// step, and a disabled window that keeps the mouse stalls the window for seconds.
void ReleaseSpinner()
{
    if (GetCapture())
        ReleaseCapture();
}

}  // namespace

void TMainForm::DisableSearchPanel()
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             SearchEdit, AndBtn, OfBtn, NotBtn, AnywhereBtn, ExactBtn, AuthorLst, AuthorKindLst, SourceLst,
             PublisherLst, AuthorSortSpinner, AuthorKindSortSpinner, SourceSortSpinner, PublisherSortSpinner,
             AuthorLifetimeEdit, YearEdit, StartSearchBtn, ResetBtn})
        if (c->Enabled())
            c->SetEnabled(false);
    AnywhereBtn->SetButtonIsDown(AnywhereMode);
    ExactBtn->SetButtonIsDown(!AnywhereMode);
}

void TMainForm::LookupListKeyUp(ui::Control& sender, WORD key, unsigned shift)
{
    // Keys released while a list fills (the filling lets messages through) wait for it.
    if (fillingList_)
        return;
    ui::Screen().SetCursor(ui::cursors::HourGlass);
    // Disabling the list takes the keyboard focus from it; it gets the focus back after.
    HWND focus = nullptr;
    if (iDbRecs && IsFillKey(key, shift & ui::ssAlt)) {
        fillingList_ = true;
        focus = GetFocus();
        DisableSearchPanel();
        IProgress* gauge = IntroFormExists ? static_cast<IProgress*>(IntroForm->Gauge) : TestHeldFillGauge(SearchGauge);
        const std::vector<TLookup> lookups = Lookups(*this);
        if (const TLookup* l = LookupOf(lookups, &sender); l && l->List == &sender) {
            l->List->Items().Clear();
            l->List->SetText("");
            const char letter = FillLabel(key);
            l->Label->SetText(std::string(1, letter));
            std::vector<std::string> values;
            if (key != kEmptyListKey)
                iDbRecs->CollectValues(l->Field, letter, &values, gauge);
            l->List->Items().Assign(values);
            l->List->SetDropDownCount(kLookupDropDownRows);
        }
        fillingList_ = false;
    }
    ui::Screen().SetCursor(ui::cursors::Default);
    UpdateStatus();
    if (focus && !GetFocus() && IsWindowEnabled(focus))
        ::SetFocus(focus);
    if (closeAfterFill_ && !fillingList_) {
        // Posted, so that the close runs from the message loop once this handler is done.
        closeAfterFill_ = false;
        PostMessageW(Handle(), WM_CLOSE, 0, 0);
    }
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
    if (!iDbRecs)
        return;
    for (const TLookup& l : Lookups(*this)) {
        aListKeyUp(*l.List, 'A', ui::ssAlt);
        l.List->SetDropDownCount(kLookupDropDownRows);
        ui::App().ProcessMessages();
    }
}
