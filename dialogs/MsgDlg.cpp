#include "dialogs/MsgDlg.h"

#include <memory>

#include "controls/Bk.h"
#include "controls/Hover.h"
#include "controls/MMBtns.h"
#include "dialogs/DlgStyle.h"
#include "platform/Widgets.h"

TMessageDialog* MessageDialog = nullptr;

TMessageDialog::TMessageDialog()
{
    SetUpDialogForm(*this, 312, 113);

    MsgDlgMsg = Make<ui::Label>();
    MsgDlgMsg->SetBounds(10, 10, 290, 70);
    MsgDlgMsg->SetFont(ui::Font("Arial", 11, ui::colors::White, ui::fsBold));
    MsgDlgMsg->SetTransparent(true);
    MsgDlgMsg->SetWordWrap(true);
    // Five whole lines fit; a sixth is left out rather than shown in part.
    MsgDlgMsg->SetWholeLines(true);

    YesBtn = MakeDialogButton(*this, 75, 90, "Ja");
    YesBtn->OnClick = [this](ui::Control&) { YesBtnClick(); };
    NoBtn = MakeDialogButton(*this, 190, 90, "Nee");
    NoBtn->OnClick = [this](ui::Control&) { NoBtnClick(); };
    for (TBaseBtn* b : {YesBtn, NoBtn}) {
        b->OnMouseIn = [this](ui::Control& s) { BtnMouseIn(s); };
        b->OnMouseOut = [this](ui::Control& s) { BtnMouseOut(s); };
    }

    Bk = MakeDialogBackground(*this);
    OnKeyUp = [this](ui::Control&, WORD& key, ui::ShiftState shift) { FormKeyUp(key, shift); };
}

void TMessageDialog::YesBtnClick() { SetModalResult(ui::mrOk); }
void TMessageDialog::NoBtnClick() { SetModalResult(ui::mrCancel); }
void TMessageDialog::BtnMouseIn(ui::Control& sender) { SetHoverColor(sender, true); }
void TMessageDialog::BtnMouseOut(ui::Control& sender) { SetHoverColor(sender, false); }

void TMessageDialog::FormKeyUp(WORD key, ui::ShiftState shift)
{
    switch (DialogKey(key, shift)) {
    case TDialogKey::Confirm: YesBtnClick(); break;
    case TDialogKey::Cancel: NoBtnClick(); break;
    case TDialogKey::None: break;
    }
}

bool ShowMessageDialog(const std::string& caption, const std::string& message)
{
    // Made and destroyed here whatever happens in between; the unit's reference goes with it.
    auto dialog = std::make_unique<TMessageDialog>();
    MessageDialog = dialog.get();
    struct Forget {
        ~Forget() { MessageDialog = nullptr; }
    } forget;
    dialog->SetCaption(caption);
    dialog->MsgDlgMsg->SetText(message);
    dialog->CenterOnScreen();
    return dialog->ShowModal() == ui::mrOk;
}
