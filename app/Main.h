#pragma once
// The main window: the section tree on the left, the quotation with its navigation in
// the middle, the search panel on the right, all on a black window with a background
// picture. Start-up and shut-down of the window, the display of the current quotation
// and the command availability live here; the section, search, lookup, print and web
// commands are served by their own units through the controls and fields of this form.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CloseGate.h"
#include "app/Commands.h"
#include "app/Screen.h"
#include "db/iDbRecs.h"
#include "platform/Form.h"
#include "sections/SectionFile.h"
#include "sections/SectionTree.h"

namespace ui {
class Label;
class Edit;
class Memo;
class ComboBox;
class SpinButton;
class Panel;
class Gauge;
class Image;
class PopupMenu;
}  // namespace ui
class TBaseBtn;
class TFileFeed;
class TBkControl;
class TSectionOutline;
class ISectionEditUi;
class TSectionEdit;

// Posted by a second start of the program to the running one.
constexpr UINT WM_ACTIVATEINSTANCE = 5120;

// Layout classes: 0 = 640 x 480 window, 1 = 800 x 600, 2 = 1024 x 768.
extern uint8_t ScreenClass;

// The size of the base layout's client area.
constexpr int kLayoutWidth = 657;
constexpr int kLayoutHeight = 497;

// Item heights of the section tree and of the lookup lists in the base layout.
constexpr int kTreeItemHeight = 13;
constexpr int kListItemHeight = 14;

class TMainForm : public ui::Form {
public:
    TMainForm();
    ~TMainForm() override;

    // Set-up before the first showing. False when the screen is too small for the window:
    // the program then ends with exit code 1 without showing it. The database is loaded
    // from `database`, the feed of DatabaseFile, which the program may have begun to read
    // already; a feed that could not be opened loads as a missing file does.
    bool FormCreate(TFileFeed& database);
    // The database file beside the executable.
    static std::filesystem::path DatabaseFile();
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void FormMinimize();
    void FormRestore();

    // Fills the memo with a record's quotation and information lines.
    void ShowQuote(const TiDbRec& rec);
    // Brings every command into line with the tree selection, the store and the search mode.
    void UpdateStatus();
    // GetRecordAt, ShowQuote, UpdateStatus.
    void MoveTo(int32_t position);
    void MoveToTarget(int32_t target);

    void FirstBtnClick();
    void PreviousBtnClick();
    void NextBtnClick();
    void LastBtnClick();
    void CurItemEditExit();
    void CurItemEditKeyUp(WORD key, unsigned shift);
    void QuoteKeyUp();
    void BtnMouseIn(ui::Control& sender);
    void BtnMouseOut(ui::Control& sender);
    void BkMouseMove();
    void SectionLstDrawItem(int row, const RECT& rect, bool selected);
    void SectionLstMouseMove(int x, int y);
    void SectionLstMouseUp();
    void SectionLstKeyUp();
    // The section commands (SectionCmds.cpp).
    // Tells the user, once after loading, when their own tree could not be read in full.
    void TellSectionsLoad();
    void AddSectionBtnClick();
    void DelSectionBtnClick();
    void RenameSectionBtnClick();
    void AddToSectionBtnClick();
    void DelFromSectionBtnClick();
    void QuitBtnClick();
    // Around the shown quotation and the program itself (PrintCmds, WebCmds).
    void ToClipBrdBtnClick();
    void PrintBtnClick();
    void HelpBtnClick();
    void AboutBtnClick();
    void TesmarBtnClick();
    // Opens a tree item (1-based index): item 1 shows every quotation, a section nothing,
    // a subsection its saved list with its search request in the search fields.
    void OpenSubsection(int index);

    // The search panel (SearchPanel.cpp) and its lookup lists (LookupLists.cpp).
    void WireSearchPanel();
    void SearchEditBtnClick(ui::Control* sender);
    void StartSearchBtnClick(ui::Control* sender);
    void ResetBtnClick();
    void aSearchLstChange(ui::ComboBox& sender, bool picked);
    void aListKeyUp(ui::Control& sender, WORD key, unsigned shift);
    void aListSpinnerUpClick(ui::Control& sender);
    void aListSpinnerDownClick(ui::Control& sender);
    // The first filling of the four lookup lists with "A", while the intro window shows.
    void FillLookupListsFirstTime();

    // The button of a command (Commands.h), and the handler each button's click runs, set
    // on the buttons once they are made (MainCommands.cpp).
    TBaseBtn* CommandButton(TCommand command) const;
    void WireCommands();

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Fields shared with the other units of the main window.
    int32_t LastShownId = 0;
    std::unique_ptr<TiDbRecFile> iDbRecs;  // the one record store of the run
    std::string CurrentListFile;
    bool AnywhereMode = true;
    // The section tree, held by SectionLst.
    TSectionTree& Sections();
    std::filesystem::path BaseDir;  // the executable's folder, which holds D\ and User\ .

    // Controls, owned by the form, in the order of the layout.
    TBkControl* Bk = nullptr;
    TBaseBtn* AddSectionBtn = nullptr;
    TBaseBtn* DelSectionBtn = nullptr;
    TBaseBtn* RenameSectionBtn = nullptr;
    TBaseBtn* AboutBtn = nullptr;
    TBaseBtn* QuitBtn = nullptr;
    TBaseBtn* HelpBtn = nullptr;
    TBaseBtn* AddToSectionBtn = nullptr;
    TBaseBtn* DelFromSectionBtn = nullptr;
    TBaseBtn* ToClipBrdBtn = nullptr;
    TBaseBtn* PrintBtn = nullptr;
    TBaseBtn* AndBtn = nullptr;
    TBaseBtn* OfBtn = nullptr;
    TBaseBtn* NotBtn = nullptr;
    TBaseBtn* ExactBtn = nullptr;
    TBaseBtn* AnywhereBtn = nullptr;
    TBaseBtn* StartSearchBtn = nullptr;
    TBaseBtn* ResetBtn = nullptr;
    TBaseBtn* FirstBtn = nullptr;
    TBaseBtn* PreviousBtn = nullptr;
    TBaseBtn* NextBtn = nullptr;
    TBaseBtn* LastBtn = nullptr;
    TBaseBtn* TesmarBtn = nullptr;
    ui::Label* SectionsLbl = nullptr;
    ui::Label* CurItemLbl = nullptr;
    ui::Label* TotalItemsLbl = nullptr;
    ui::Label* SearchLbl = nullptr;
    ui::Label* AuthorLbl = nullptr;
    ui::Label* AuthorSortLbl = nullptr;
    ui::Label* AuthorLifetimeLbl = nullptr;
    ui::Label* AuthorKindLbl = nullptr;
    ui::Label* AuthorKindSortLbl = nullptr;
    ui::Label* SourceLbl = nullptr;
    ui::Label* SourceSortLbl = nullptr;
    ui::Label* PublisherLbl = nullptr;
    ui::Label* PublisherSortLbl = nullptr;
    ui::Label* YearLbl = nullptr;
    TSectionOutline* SectionLst = nullptr;
    ui::Memo* Quote = nullptr;
    ui::Edit* CurItemEdit = nullptr;
    ui::Edit* SearchEdit = nullptr;
    ui::ComboBox* AuthorLst = nullptr;
    ui::Edit* AuthorLifetimeEdit = nullptr;
    ui::ComboBox* AuthorKindLst = nullptr;
    ui::ComboBox* SourceLst = nullptr;
    ui::ComboBox* PublisherLst = nullptr;
    ui::Edit* YearEdit = nullptr;
    ui::SpinButton* AuthorSortSpinner = nullptr;
    ui::SpinButton* AuthorKindSortSpinner = nullptr;
    ui::SpinButton* SourceSortSpinner = nullptr;
    ui::SpinButton* PublisherSortSpinner = nullptr;
    ui::Panel* HintPnl = nullptr;
    ui::Gauge* SearchGauge = nullptr;
    ui::Image* anImage = nullptr;
    std::unique_ptr<ui::PopupMenu> DumPopup;

    // Name and control of every control, for the test hooks.
    struct TNamed {
        const char* Name;
        ui::Control* Control;
    };
    const std::vector<TNamed>& NamedControls() const { return named_; }
    const char* BackgroundName() const { return background_; }

private:
    void CreateControls();
    // A command's button, named by the command table.
    TBaseBtn* MakeTextButton(TCommand command, int left, int top, int width, const char* caption, double captionXOffset,
                             const char* hint);
    TBaseBtn* MakeNavButton(TCommand command, int left, const wchar_t* glyphBase);
    ui::Label* MakeLabel(const char* name, int left, int top, int width, const char* caption, bool white,
                         int alignment);
    // The base layout's Arial at the window's scale, and a control placed at its scaled
    // place and size, given in the base layout's pixels.
    ui::Font ArialFont(ui::Color color, unsigned style = 0) const;
    void Place(ui::Control* c, int left, int top, int width, int height);
    template <class T>
    T* Named(const char* name, T* control)
    {
        named_.push_back({name, control});
        return control;
    }
    void LoadBackground();
    // At the screen's scale (MainDpi.cpp): the tree's rows and the captions after a
    // scaling, the glyphs drawn for it, and all of it again on a monitor of another scale.
    void FitToLayoutScale();
    void LoadGlyphsAtScale();
    void DpiChanged();

    // The section commands over this window's tree, dialogs and files.
    TSectionEdit Edit(ISectionEditUi& ui);
    void LookupListKeyUp(ui::Control& sender, WORD key, unsigned shift);
    void DisableSearchPanel();
    // A filling of lookup lists: the search panel disabled while fill runs with the gauge
    // to show it on, then EndLookupKey.
    void RunFilling(const std::function<void(IProgress* gauge)>& fill);
    // The end of a lookup-list key: the cursor back, the status updated, the keyboard focus
    // back on focus (when given), and a close asked for during a filling carried out.
    void EndLookupKey(HWND focus);
    // A close that waited for the start-up or a filling, posted once they are over, so that
    // it runs from the message loop after the handler that ends them.
    void PostWaitingClose();

    std::vector<TNamed> named_;
    // The screen's fit, decided before the controls are made, the DPI it was decided at and
    // the ratio the controls are made at (1/1 on a screen too small for the window).
    TScreenFit fit_;
    int fitDpi_ = 96;
    int scaleM_ = 1, scaleD_ = 1;
    // Whether a list fills, and a close asked for during the start-up or a filling, which
    // runs once they have ended.
    TCloseGate closeGate_;
    const char* background_ = "";
    bool closing_ = false;
    // How the tree was loaded and how it would have been saved then: the close decides
    // from these whether to save it.
    TSectionsLoad sectionsLoad_ = TSectionsLoad::NotRead;
    std::string sectionsAtLoad_;
};

// The one main window of the run, while it exists.
extern TMainForm* MainForm;
