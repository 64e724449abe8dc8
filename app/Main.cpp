#include "app/Main.h"

#include "app/MainAccess.h"
#include "app/DpiScale.h"
#include "app/QuoteView.h"
#include "app/Screen.h"
#include "app/Status.h"
#include "app/TestHooks.h"
#include "controls/Bk.h"
#include "controls/Hover.h"
#include "controls/MMBtns.h"
#include "controls/ScaledArt.h"
#include "dialogs/About.h"
#include "dialogs/Intro.h"
#include "dialogs/MsgDlg.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Dpi.h"
#include "platform/Menu.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"
#include "sections/SectionEdit.h"
#include "sections/SectionFile.h"
#include "sections/display/SectionOutline.h"
#include "res/draw/Art.h"

uint8_t ScreenClass = 0;
TMainForm* MainForm = nullptr;

namespace {

// Both start options are on: scale the window to the screen, show the intro window.
constexpr unsigned soScaleToScreen = 1;
constexpr unsigned soShowIntro = 2;
constexpr unsigned StartOptions = soScaleToScreen | soShowIntro;

ui::FormOptions MainFormOptions()
{
    ui::FormOptions o;
    o.className = L"Parvel";  // the second start of the program finds the window by it
    o.border = ui::Border::Single;
    o.minimizeBox = true;
    o.maximizeBox = false;
    return o;
}

std::filesystem::path ExecutableFolder()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, n)).parent_path();
}

}  // namespace

TMainForm::TMainForm() : ui::Form(MainFormOptions())
{
    MainForm = this;
    // The scale is known before the controls are made, so that each is made at its scaled
    // place, size and font, as a scaling of the whole window afterwards would leave it.
    if (StartOptions & soScaleToScreen) {
        int w = ui::Screen().Width(), h = ui::Screen().Height();
        TestScreenSize(w, h);
        // The class follows the screen as the user sees it; the window is drawn at its scale.
        fitDpi_ = ui::DpiOfWindow(Handle());
        fit_ = FitToScreenAtDpi(w, h, fitDpi_);
        if (!fit_.TooSmall) {
            scaleM_ = fit_.ScaleM;
            scaleD_ = fit_.ScaleD;
        }
    }
    SetCaption("Parvel");
    SetClientSize(ui::ScaleCoordinate(kLayoutWidth, scaleM_, scaleD_),
                  ui::ScaleCoordinate(kLayoutHeight, scaleM_, scaleD_));
    SetColor(ui::colors::Black);
    SetFont(ArialFont(ui::colors::White));
    SetCursor(crHandNoFingers);
    SetIcon(LoadIconW(GetModuleHandleW(nullptr), L"APPICON"));
    CreateControls();
    WireMainAccess(*this);
    OnShow = [this](ui::Control&) { FormShow(); };
    OnCloseQuery = [this](ui::Form&, bool& canClose) { FormCloseQuery(canClose); };
    OnGetPalette = [] { return ScreenPalette(); };
    OnDpiChanged = [this](ui::Control&) { DpiChanged(); };
}

TMainForm::~TMainForm()
{
    if (MainForm == this) MainForm = nullptr;
}

std::filesystem::path TMainForm::DatabaseFile() { return ExecutableFolder() / "D" / "iDbRecs.dat"; }

bool TMainForm::FormCreate(TFileFeed& database)
{
    if (StartOptions & soShowIntro) ShowIntroForm();
    TestHoldAt(TTestHold::Intro);
    SetCaption("Parvel 2.0 release 2");
    ui::App().SetTitle("Parvel");
    ui::App().OnMinimize = [this] { FormMinimize(); };
    ui::App().OnRestore = [this] { FormRestore(); };

    BaseDir = ExecutableFolder();
    SetCurrentDirectoryW(BaseDir.wstring().c_str());
    std::error_code ec;
    std::filesystem::create_directories(BaseDir / "User", ec);

    ui::Screen().SetCursor(ui::cursors::HourGlass);
    ScreenClass = 0;
    if (StartOptions & soScaleToScreen) {
        if (fit_.TooSmall) {
            ui::Screen().SetCursor(ui::cursors::Default);
            return false;
        }
        ScreenClass = static_cast<uint8_t>(fit_.ScreenClass);
        // The controls were made at the scale (see the constructor); what their places,
        // sizes and fonts do not carry follows here.
        if (fit_.ScaleM != fit_.ScaleD) {
            SetLayoutDpi(fitDpi_);
            FitToLayoutScale();
        }
        SetOuterSize(fit_.Width, fit_.Height);
    }
    CenterOnScreen();
    LoadBackground();
    if (LayoutDpi() != ui::kDefaultDpi) LoadGlyphsAtScale();

    LastShownId = 0;
    iDbRecs.reset();
    CurrentListFile.clear();
    AnywhereMode = true;

    TestHoldAt(TTestHold::Sections);
    sectionsLoad_ = LoadSections(Sections(), BaseDir);
    sectionsAtLoad_ = FormatSectionFile(Sections());

    iDbRecs = std::make_unique<TiDbRecFile>();
    // A missing or damaged database leaves the store empty or partly filled; the program runs on.
    iDbRecs->LoadFromFile(database, TestHeldGauge(TTestHold::Load, IntroFormExists ? IntroForm->Gauge : nullptr));

    ui::Screen().SetCursor(ui::cursors::Default);
    return true;
}

void TMainForm::LoadBackground()
{
    anImage->Picture().Clear();
    auto bitmap = std::make_unique<ui::Bitmap>();
    background_ = ::BackgroundName(ScreenClass, ui::Screen().BitsPerPixel());
    // The loader is given the plain name: it takes the 8-bit variant itself where the screen asks for it.
    LoadPictureAtDpi(PlainBackgroundName(ScreenClass), LayoutDpi(), Handle(), *bitmap, [this](art::Band band) {
        return art::MainBackground(BackgroundScale(ScreenClass, LayoutDpi()), band);
    });
    // The loaded bitmap goes in as it is: a copy costs about what the loading does.
    if (!bitmap->Empty()) anImage->Picture().Take(std::move(bitmap));
    if (anImage->Picture().HasGraphic())
        Bk->Background().SetImage(anImage->Picture());
    else
        Bk->Background().Image().Clear();
}

void TMainForm::FormShow()
{
    if (iDbRecs) {
        iDbRecs->SelectAll();
        if (iDbRecs->SelCount > 0) ShowQuote(iDbRecs->GetRecordAt(iDbRecs->CurPos));
    }
    FillLookupListsFirstTime();
    DestroyIntroForm();
    UpdateStatus();
    // The start-up ends here: a close asked for while it let messages through runs now.
    closeGate_.StartUpDone();
    PostWaitingClose();
}

void TMainForm::PostWaitingClose()
{
    if (closeGate_.TakeDue()) PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

void TMainForm::FormCloseQuery(bool& canClose)
{
    // A close request that arrives while the farewell runs (pending messages are let
    // through) just lets the window close; the sequence runs once.
    canClose = true;
    if (closing_) return;
    if (!closeGate_.Ask()) {
        canClose = false;
        return;
    }
    closing_ = true;
    const bool changed = FormatSectionFile(Sections()) != sectionsAtLoad_;
    if (SaveSectionsAtClose(sectionsLoad_, changed) && !SaveSections(Sections(), BaseDir) && changed &&
        !ShowMessageDialog(kSaveSectionsFailedCaption, SaveSectionsFailedQuestion())) {
        // The changed tree lives in memory alone: the user keeps the window to save it later.
        closing_ = false;
        canClose = false;
        return;
    }
    iDbRecs.reset();
    SendMessageW(Handle(), WM_CANCELMODE, 0, 0);
    Hide();
    ui::App().ProcessMessages();
    ShowAboutBox();
    if (AboutBoxExists) AboutBox->CloseBtn->Hide();
    ui::App().ProcessMessages();
    // The farewell stays two seconds and cannot be clicked away meanwhile.
    Sleep(2000);
    if (AboutBoxExists) AboutBox->Close();
}

void TMainForm::FormMinimize() { ShowWindow(ui::App().Handle(), SW_MINIMIZE); }

void TMainForm::FormRestore()
{
    ShowWindow(ui::App().Handle(), SW_RESTORE);
    ShowWindow(Handle(), SW_RESTORE);
    BringToFront();
}

void TMainForm::ShowQuote(const TiDbRec& rec)
{
    if (!rec.Info) {
        Quote->SetText("");
        LastShownId = 0;
        return;
    }
    if (rec.Id == LastShownId) return;  // already shown: keep the memo and its scroll position
    Quote->SetText(QuoteMemoText(rec.Text ? rec.Text : "", SplitInfo(rec.Info)));
    LastShownId = rec.Id;
}

namespace {

void SetEnabledIfChanged(ui::Control* c, bool enabled)
{
    if (c->Enabled() != enabled) c->SetEnabled(enabled);
}

void SetTextIfChanged(ui::Control* c, const std::string& text)
{
    if (c->Text() != text) c->SetText(text);
}

}  // namespace

void TMainForm::UpdateStatus()
{
    TStatusInput in;
    const TSectionTree& tree = Sections();
    in.SelectedItem = tree.Selected();
    in.SelectedText = tree.Text(in.SelectedItem);
    in.ItemCount = tree.Count();
    in.NextListNumber = NextListNumber(tree);
    in.StoreExists = iDbRecs != nullptr;
    if (iDbRecs) {
        in.CurPos = iDbRecs->CurPos;
        in.SelCount = iDbRecs->SelCount;
    }
    in.AnywhereMode = AnywhereMode;
    in.TotalItemsCaption = TotalItemsLbl->Text();
    in.FillingList = closeGate_.Filling();
    const TStatusOutput out = EvaluateStatus(in);

    SetEnabledIfChanged(AddSectionBtn, out.AddSectionEnabled);
    SetEnabledIfChanged(DelSectionBtn, out.DelSectionEnabled);
    SetEnabledIfChanged(RenameSectionBtn, out.RenameSectionEnabled);
    SetTextIfChanged(DelSectionBtn, out.DelSectionCaption);
    SetTextIfChanged(RenameSectionBtn, out.RenameSectionCaption);
    SetEnabledIfChanged(DelFromSectionBtn, out.DelFromSectionEnabled);
    SetEnabledIfChanged(AddToSectionBtn, out.AddToSectionEnabled);
    SetTextIfChanged(CurItemEdit, out.CurItemText);
    SetTextIfChanged(TotalItemsLbl, out.TotalItemsCaption);
    for (ui::Control* c : {FirstBtn, PreviousBtn}) SetEnabledIfChanged(c, out.FirstPreviousEnabled);
    for (ui::Control* c : {NextBtn, LastBtn}) SetEnabledIfChanged(c, out.NextLastEnabled);
    SetEnabledIfChanged(SearchEdit, out.SearchEnabled);
    for (ui::Control* c : {AndBtn, OfBtn, NotBtn, AnywhereBtn}) SetEnabledIfChanged(c, out.SearchEnabled);
    AnywhereBtn->SetButtonIsDown(out.AnywhereDown);
    SetEnabledIfChanged(ExactBtn, out.SearchEnabled);
    ExactBtn->SetButtonIsDown(out.ExactDown);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             AuthorLst, AuthorSortSpinner, AuthorLifetimeEdit, AuthorKindLst, AuthorKindSortSpinner, SourceLst,
             SourceSortSpinner, PublisherLst, PublisherSortSpinner, YearEdit, StartSearchBtn, ResetBtn})
        SetEnabledIfChanged(c, out.SearchEnabled);
    SetEnabledIfChanged(ToClipBrdBtn, out.QuoteCommandsEnabled);
    SetEnabledIfChanged(PrintBtn, out.QuoteCommandsEnabled);
}

void TMainForm::MoveTo(int32_t position)
{
    ShowQuote(iDbRecs->GetRecordAt(position));
    UpdateStatus();
}

namespace {

TNavState NavState(const TiDbRecFile* store)
{
    TNavState s;
    s.StoreExists = store != nullptr;
    if (store) {
        s.CurPos = store->CurPos;
        s.SelCount = store->SelCount;
    }
    return s;
}

}  // namespace

void TMainForm::MoveToTarget(int32_t target)
{
    // 0: the command does nothing, UpdateStatus included.
    if (target > 0) MoveTo(target);
}

void TMainForm::FirstBtnClick() { MoveToTarget(FirstTarget(NavState(iDbRecs.get()))); }
void TMainForm::PreviousBtnClick() { MoveToTarget(PreviousTarget(NavState(iDbRecs.get()))); }
void TMainForm::NextBtnClick() { MoveToTarget(NextTarget(NavState(iDbRecs.get()))); }
void TMainForm::LastBtnClick() { MoveToTarget(LastTarget(NavState(iDbRecs.get()))); }

void TMainForm::CurItemEditExit() { MoveToTarget(TypedTarget(NavState(iDbRecs.get()), CurItemEdit->Text())); }

void TMainForm::CurItemEditKeyUp(WORD key, unsigned shift)
{
    if (key == VK_RETURN && shift == 0) CurItemEditExit();
}

void TMainForm::QuoteKeyUp()
{
    // Copying goes through the clipboard button; keys in the memo leave an empty text.
    ui::Clipboard::SetText("", Handle());
}

void TMainForm::BtnMouseIn(ui::Control& sender) { SetHoverColor(sender, true); }

void TMainForm::BtnMouseOut(ui::Control& sender) { SetHoverColor(sender, false); }

void TMainForm::BkMouseMove()
{
    if (HintPnl->Visible()) HintPnl->Hide();
}

TSectionTree& TMainForm::Sections() { return SectionLst->Tree(); }

void TMainForm::QuitBtnClick() { Close(); }

LRESULT TMainForm::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ACTIVATEINSTANCE) {
        if (ui::App().Minimized()) ui::App().Restore();
        BringToFront();
        return 0;
    }
    // Alt released after Alt+letter would open the system menu in keyboard mode and hold
    // the keys that follow; the window has no menu for Alt alone.
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU && lParam == 0) return 0;
    LRESULT result = 0;
    if (HandleTestMessage(*this, msg, wParam, lParam, result)) return result;
    return ui::Form::OnMessage(msg, wParam, lParam);
}
