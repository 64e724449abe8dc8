#include "dialogs/NewDlg.h"

#include "controls/Bk.h"
#include "controls/Hover.h"
#include "controls/MMBtns.h"
#include "dialogs/DlgStyle.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"

TNewDialog* NewDialog = nullptr;

namespace {

ui::Label* MakeWhiteLabel(ui::Form& form, int left, int top, int width)
{
    auto* l = form.Make<ui::Label>();
    l->SetBounds(left, top, width, 14);
    l->SetFont(ui::Font("Arial", 11, ui::colors::White, ui::fsBold));
    l->SetTransparent(true);
    return l;
}

}  // namespace

TNewDialog::TNewDialog()
{
    SetUpDialogForm(*this, 312, 113);

    NewDlgEdit = Make<ui::Edit>();
    NewDlgEdit->SetBounds(10, 28, 290, 22);
    NewDlgEdit->SetTabOrder(0);  // the first tab stop has the focus when the dialog opens

    NewDlgMsg = MakeWhiteLabel(*this, 10, 10, 290);

    OkBtn = MakeDialogButton(*this, 75, 90, "Klaar");
    OkBtn->OnClick = [this](ui::Control&) { OkBtnClick(); };
    CancelBtn = MakeDialogButton(*this, 190, 90, "Stoppen");
    CancelBtn->OnClick = [this](ui::Control&) { CancelBtnClick(); };
    for (TBaseBtn* b : {OkBtn, CancelBtn}) {
        b->OnMouseIn = [this](ui::Control& s) { BtnMouseIn(s); };
        b->OnMouseOut = [this](ui::Control& s) { BtnMouseOut(s); };
    }

    Bk = MakeDialogBackground(*this);

    CheckBox = Make<ui::CheckBox>();
    CheckBox->SetBounds(10, 60, 15, 17);
    CheckBox->SetTabOrder(1);
    CheckBox->SetVisible(false);
    CheckBoxLbl = MakeWhiteLabel(*this, 30, 62, 270);
    CheckBoxLbl->SetVisible(false);
    // Screen readers name the edit and the box by the labels beside them.
    NewDlgEdit->SetAccessibleLabel(NewDlgMsg);
    CheckBox->SetAccessibleLabel(CheckBoxLbl);

    OnKeyUp = [this](ui::Control&, WORD& key, ui::ShiftState shift) { FormKeyUp(key, shift); };
}

void TNewDialog::OkBtnClick() { SetModalResult(ui::mrOk); }
void TNewDialog::CancelBtnClick() { SetModalResult(ui::mrCancel); }
void TNewDialog::BtnMouseIn(ui::Control& sender) { SetHoverColor(sender, true); }
void TNewDialog::BtnMouseOut(ui::Control& sender) { SetHoverColor(sender, false); }

void TNewDialog::FormKeyUp(WORD key, ui::ShiftState shift)
{
    const TDialogKey answer = DialogKey(key, shift);
    if (answer == TDialogKey::Confirm)
        OkBtnClick();
    else if (answer == TDialogKey::Cancel)
        CancelBtnClick();
}

void ShowNewDialog(const std::string& caption, const std::string& prompt, const std::string& checkLabel,
                   bool& checkState, std::string& text)
{
    text.clear();
    TDialogCall<TNewDialog> dialog(NewDialog);
    dialog->SetCaption(caption);
    dialog->NewDlgMsg->SetText(prompt);
    const bool withCheck = !checkLabel.empty();
    if (withCheck) {
        dialog->CheckBox->SetVisible(true);
        dialog->CheckBox->SetChecked(checkState);
        dialog->CheckBoxLbl->SetVisible(true);
        dialog->CheckBoxLbl->SetText(checkLabel);
    }
    dialog->CenterOnScreen();
    if (dialog->ShowModal() != ui::mrOk) return;
    text = dialog->NewDlgEdit->Text();
    if (withCheck) checkState = dialog->CheckBox->Checked();
}
