#include "dialogs/MsgDlg.h"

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
    // Centred below the message, where a notice has its one button.
    CloseBtn = MakeDialogButton(*this, (312 - 110) / 2, 90, "Sluiten");
    CloseBtn->OnClick = [this](ui::Control&) { CloseBtnClick(); };
    CloseBtn->SetVisible(false);
    for (TBaseBtn* b : {YesBtn, NoBtn, CloseBtn}) {
        b->OnMouseIn = [this](ui::Control& s) { BtnMouseIn(s); };
        b->OnMouseOut = [this](ui::Control& s) { BtnMouseOut(s); };
    }

    Bk = MakeDialogBackground(*this);
    OnKeyUp = [this](ui::Control&, WORD& key, ui::ShiftState shift) { FormKeyUp(key, shift); };
}

void TMessageDialog::MakeNotice()
{
    notice_ = true;
    YesBtn->SetVisible(false);
    NoBtn->SetVisible(false);
    CloseBtn->SetVisible(true);
}

void TMessageDialog::YesBtnClick() { SetModalResult(ui::mrOk); }
void TMessageDialog::NoBtnClick() { SetModalResult(ui::mrCancel); }
void TMessageDialog::CloseBtnClick() { SetModalResult(ui::mrOk); }
void TMessageDialog::BtnMouseIn(ui::Control& sender) { SetHoverColor(sender, true); }
void TMessageDialog::BtnMouseOut(ui::Control& sender) { SetHoverColor(sender, false); }

void TMessageDialog::FormKeyUp(WORD key, ui::ShiftState shift)
{
    const TDialogKey answer = DialogKey(key, shift);
    if (notice_ && answer != TDialogKey::None)
        CloseBtnClick();
    else if (answer == TDialogKey::Confirm)
        YesBtnClick();
    else if (answer == TDialogKey::Cancel)
        NoBtnClick();
}

bool ShowMessageDialog(const std::string& caption, const std::string& message)
{
    TDialogCall<TMessageDialog> dialog(MessageDialog);
    dialog->SetCaption(caption);
    dialog->MsgDlgMsg->SetText(message);
    dialog->CenterOnScreen();
    return dialog->ShowModal() == ui::mrOk;
}

void ShowNoticeDialog(const std::string& caption, const std::string& message)
{
    TDialogCall<TMessageDialog> dialog(MessageDialog);
    dialog->MakeNotice();
    dialog->SetCaption(caption);
    dialog->MsgDlgMsg->SetText(message);
    dialog->CenterOnScreen();
    dialog->ShowModal();
}
