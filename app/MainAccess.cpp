#include "app/MainAccess.h"

#include "app/Main.h"
#include "app/Commands.h"
#include "controls/MMBtns.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"
#include "sections/display/SectionOutline.h"

namespace {

TKeyChord ChordOf(WORD key, ui::ShiftState shift)
{
    return TKeyChord{key, (shift & ui::ssCtrl) != 0, (shift & ui::ssShift) != 0, (shift & ui::ssAlt) != 0};
}

}  // namespace

void WireMainAccess(TMainForm& f)
{
    // Left the tree and the section commands, in the middle the quotation (the web button's
    // area starts it), on the right the search panel.
    f.SetReadingColumns({f.TesmarBtn, f.SearchEdit});

    for (const TCommandInfo& c : MainCommands()) {
        TBaseBtn* button = f.CommandButton(c.Id);
        if (!button) continue;
        if (*c.GivenName) button->SetAccessibleName(c.GivenName);
        button->SetAccessibleShortcut(ChordText(c.Shortcut));
    }

    f.SectionLst->SetAccessibleLabel(f.SectionsLbl);
    f.Quote->SetAccessibleName("Citaattekst");
    f.CurItemEdit->SetAccessibleLabel(f.CurItemLbl);
    f.SearchEdit->SetAccessibleLabel(f.SearchLbl);
    f.AuthorLst->SetAccessibleLabel(f.AuthorLbl);
    f.AuthorLifetimeEdit->SetAccessibleLabel(f.AuthorLifetimeLbl);
    f.AuthorKindLst->SetAccessibleLabel(f.AuthorKindLbl);
    f.SourceLst->SetAccessibleLabel(f.SourceLbl);
    f.PublisherLst->SetAccessibleLabel(f.PublisherLbl);
    f.YearEdit->SetAccessibleLabel(f.YearLbl);
    // A spinner is read by the list it sorts, its letter label the value.
    const struct {
        ui::SpinButton* Spinner;
        const char* Name;
        ui::Label* Letter;
    } spinners[] = {{f.AuthorSortSpinner, "Beginletter Auteur", f.AuthorSortLbl},
                    {f.AuthorKindSortSpinner, "Beginletter Soort Auteur", f.AuthorKindSortLbl},
                    {f.SourceSortSpinner, "Beginletter Bron", f.SourceSortLbl},
                    {f.PublisherSortSpinner, "Beginletter Uitgever", f.PublisherSortLbl}};
    for (const auto& s : spinners) {
        s.Spinner->SetAccessibleName(s.Name);
        s.Spinner->SetAccessibleValueLabel(s.Letter);
    }

    f.IsShortcut = [](WORD key, ui::ShiftState shift) { return CommandOfChord(ChordOf(key, shift)).has_value(); };
    // A shortcut presses its command's button: the button's handler, with the checks of a click.
    f.OnShortcut = [&f](WORD key, ui::ShiftState shift) {
        if (const std::optional<TCommand> command = CommandOfChord(ChordOf(key, shift)))
            if (TBaseBtn* button = f.CommandButton(*command)) button->Press();
    };
}
