// The five section buttons: the commands themselves are the section model's; the main
// window lends them its dialogs, its display and its status update.
#include "app/Main.h"

#include "dialogs/MsgDlg.h"
#include "dialogs/NewDlg.h"
#include "dialogs/SctnsDlg.h"
#include "platform/Application.h"
#include "sections/SectionEdit.h"
#include "sections/display/SectionOutline.h"

namespace {

class TMainFormEditUi : public ISectionEditUi {
public:
    explicit TMainFormEditUi(TMainForm& form) : form_(form) {}

    std::string AskName(const std::string& caption, const std::string& prompt, const std::string& checkLabel,
                        bool& checked) override
    {
        std::string name;
        ShowNewDialog(caption, prompt, checkLabel, checked, name);
        return name;
    }
    bool AskYesNo(const std::string& caption, const std::string& message) override
    {
        return ShowMessageDialog(caption, message);
    }
    void Tell(const std::string& caption, const std::string& message) override { ShowNoticeDialog(caption, message); }
    std::string PickSubsection(const std::string& caption, int excludedItem) override
    {
        return ShowSectionsDialog(caption, form_.Sections(), excludedItem);
    }
    void Open(int index) override { form_.OpenSubsection(index); }
    void ShowQuote(const TiDbRec& rec) override { form_.ShowQuote(rec); }
    void SetBusy(bool busy) override { ui::Screen().SetCursor(busy ? ui::cursors::HourGlass : ui::cursors::Default); }
    void UpdateStatus() override { form_.UpdateStatus(); }

private:
    TMainForm& form_;
};

}  // namespace

TSectionEdit TMainForm::Edit(ISectionEditUi& ui)
{
    return TSectionEdit(Sections(), BaseDir, ui, UserSectionsReadInPart(sectionsLoad_));
}

void TMainForm::TellSectionsLoad()
{
    if (UserSectionsReadInPart(sectionsLoad_))
        ShowNoticeDialog(kSectionsReadInPartCaption, SectionsReadInPartMessage());
}

void TMainForm::AddSectionBtnClick()
{
    TMainFormEditUi ui(*this);
    Edit(ui).AddItem();
}

void TMainForm::DelSectionBtnClick()
{
    TMainFormEditUi ui(*this);
    Edit(ui).DeleteItem();
}

void TMainForm::RenameSectionBtnClick()
{
    TMainFormEditUi ui(*this);
    Edit(ui).RenameItem();
}

void TMainForm::AddToSectionBtnClick()
{
    TMainFormEditUi ui(*this);
    Edit(ui).FileQuote(iDbRecs.get(), LastShownId);
}

void TMainForm::DelFromSectionBtnClick()
{
    TMainFormEditUi ui(*this);
    Edit(ui).RemoveQuote(iDbRecs.get(), CurrentListFile);
}
