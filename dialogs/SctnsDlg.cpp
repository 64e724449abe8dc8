#include "dialogs/SctnsDlg.h"

#include "controls/Bk.h"
#include "controls/Hover.h"
#include "controls/MMBtns.h"
#include "dialogs/DlgStyle.h"
#include "platform/Dpi.h"
#include "sections/display/SectionOutline.h"
#include "sections/SectionText.h"

TSectionsDialog* SectionsDialog = nullptr;

namespace {

constexpr int kRowHeight = 13;

}  // namespace

TSectionsDialog::TSectionsDialog()
{
    SetUpDialogForm(*this, 312, 183);

    OkBtn = MakeDialogButton(*this, 75, 160, "Selecteren");
    OkBtn->SetEnabled(false);
    OkBtn->OnClick = [this](ui::Control&) { OkBtnClick(); };
    CancelBtn = MakeDialogButton(*this, 190, 160, "Stoppen");
    CancelBtn->OnClick = [this](ui::Control&) { CancelBtnClick(); };
    for (TBaseBtn* b : {OkBtn, CancelBtn}) {
        b->SetShowHint(true);
        b->OnMouseIn = [this](ui::Control& s) { BtnMouseIn(s); };
        b->OnMouseOut = [this](ui::Control& s) { BtnMouseOut(s); };
    }

    Bk = MakeDialogBackground(*this);

    SectionLst = Make<TSectionOutline>();
    SectionLst->SetBounds(10, 10, 290, 140);
    SectionLst->SetColor(ui::colors::White);
    SectionLst->SetFont(ui::Font("Arial", 11, ui::colors::Black));
    SectionLst->SetItemHeight(kRowHeight);
    SectionLst->SetAccessibleName("Subrubrieken");
    SectionLst->SetAccessibleItemAction("Kiezen");
    OnDpiChanged = [this, dialogLook = OnDpiChanged](ui::Control& c) {
        dialogLook(c);
        SectionLst->SetItemHeight(ui::ScaleForDpi(kRowHeight, LayoutDpi()));
    };
    SectionLst->SetTabOrder(0);
    SectionLst->OnDrawItem = [this](ui::Outline&, int row, const RECT& r, bool selected) {
        SectionLstDrawItem(row, r, selected);
    };
    SectionLst->OnKeyUp = [this](ui::Control&, WORD&, ui::ShiftState) { SectionLstKeyUp(); };
    SectionLst->OnMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) { SectionLstMouseUp(); };

    OnKeyUp = [this](ui::Control&, WORD& key, ui::ShiftState shift) { FormKeyUp(key, shift); };
    FormCreate();
}

void TSectionsDialog::FormCreate() { ExcludedItem = -1; }

void TSectionsDialog::OkBtnClick() { SetModalResult(ui::mrOk); }
void TSectionsDialog::CancelBtnClick() { SetModalResult(ui::mrCancel); }
void TSectionsDialog::BtnMouseIn(ui::Control& sender) { SetHoverColor(sender, true); }
void TSectionsDialog::BtnMouseOut(ui::Control& sender) { SetHoverColor(sender, false); }

void TSectionsDialog::SectionLstDrawItem(int row, const RECT& rect, bool selected)
{
    // The picker indents by its row height.
    DrawSectionRow(*SectionLst, row, rect, selected, kRowHeight);
}

void TSectionsDialog::SectionLstKeyUp() { UpdateOkBtn(SectionLst->SelectedItem()); }
void TSectionsDialog::SectionLstMouseUp() { UpdateOkBtn(SectionLst->SelectedItem()); }

void TSectionsDialog::FormKeyUp(WORD key, ui::ShiftState shift)
{
    const TDialogKey answer = DialogKey(key, shift);
    if (answer == TDialogKey::Confirm && OkBtn->Enabled())
        OkBtnClick();
    else if (answer == TDialogKey::Cancel)
        CancelBtnClick();
}

void TSectionsDialog::UpdateOkBtn(int index)
{
    const TSectionTree& tree = SectionLst->Tree();
    if (!tree.IsValid(index)) return;
    OkBtn->SetEnabled(index != ExcludedItem && IsListSubsection(tree.Text(index)));
}

std::string ShowSectionsDialog(const std::string& caption, const TSectionTree& lines, int excludedItem)
{
    TDialogCall<TSectionsDialog> dialog(SectionsDialog);
    dialog->SetCaption(caption);
    TSectionTree& tree = dialog->SectionLst->Tree();
    tree = lines;  // same items, order and levels: an index names the same item in both
    tree.CollapseAll();
    tree.Select(tree.Count() > 0 ? 1 : 0);
    dialog->ExcludedItem = excludedItem;
    dialog->CenterOnScreen();
    if (dialog->ShowModal() != ui::mrOk) return "";
    const int chosen = tree.Selected();
    // Only what "Selecteren" allows comes out, whatever moved the selection since.
    if (chosen <= 0 || chosen == excludedItem || !IsListSubsection(tree.Text(chosen))) return "";
    return tree.Text(chosen);
}
