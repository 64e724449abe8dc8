#include "dialogs/About.h"

#include "controls/Bk.h"
#include "controls/Hover.h"
#include "controls/MMBtns.h"
#include "dialogs/Splash.h"
#include "res/draw/Art.h"
#include "platform/Application.h"
#include "platform/Shell.h"

TAboutBox* AboutBox = nullptr;
bool AboutBoxExists = false;
std::string AboutHomePage;

TAboutBox::TAboutBox()
{
    SetUpSplashForm(*this, 329, ui::Font("Arial", 11, ui::colors::Black));
    SetAccessibleName("Over Parvel");  // the window has no caption bar

    // The web button: an invisible click area over the maker's name in the picture.
    TesmarSBtn = Make<TBaseBtn>();
    TesmarSBtn->SetBounds(93, 264, 130, 40);
    TesmarSBtn->SetFaceVisible(false);
    TesmarSBtn->Pen().SetStyle(ui::PenStyle::Clear);
    TesmarSBtn->SetShadowColor(ui::colors::Gray);
    TesmarSBtn->SetHint("Ga naar de website van Tesmar Software");
    TesmarSBtn->SetShowHint(true);
    TesmarSBtn->SetCursor(crHandPoint);
    TesmarSBtn->OnClick = [this](ui::Control&) { TesmarSBtnClick(); };

    AboutboxImg = Make<TBkControl>();
    AboutboxImg->SetBounds(0, 0, 329, 329);
    AboutboxImg->SetAlign(ui::Align::Client);
    AboutboxImg->Background().Brush().SetStyle(ui::BrushStyle::Clear);
    AboutboxImg->Background().SetImageDrawStyle(idsCenter);
    AboutboxImg->Background().Pen().SetStyle(ui::PenStyle::Clear);
    SendToBack(*AboutboxImg);  // the background lies below every other control

    CloseBtn = Make<TBaseBtn>();
    CloseBtn->SetBounds(255, 300, 60, 20);
    CloseBtn->SetCaption("Sluiten");
    CloseBtn->Brush().SetColor(ui::colors::Navy);
    CloseBtn->Pen().SetColor(ui::colors::Silver);
    CloseBtn->SetFont(ui::Font("Arial", 11, ui::colors::Yellow));
    CloseBtn->SetFaceWidth(0.95);
    CloseBtn->SetFaceHeight(0.7);
    CloseBtn->SetCaptionXOffset(0.09);
    CloseBtn->SetCaptionXRound(2);
    CloseBtn->SetCaptionYRound(2);
    CloseBtn->SetShadowColor(ui::colors::Black);
    CloseBtn->SetShadowXOffset(0.01);
    CloseBtn->SetShadowYOffset(0.05);
    CloseBtn->SetCursor(crHandPoint);
    CloseBtn->OnClick = [this](ui::Control&) { CloseBtnClick(); };
    CloseBtn->OnMouseIn = [this](ui::Control& s) { CloseBtnMouseIn(s); };
    CloseBtn->OnMouseOut = [this](ui::Control& s) { CloseBtnMouseOut(s); };

    OnCloseQuery = [this](ui::Form&, bool& canClose) { FormCloseQuery(canClose); };
    OnDpiChanged = [this](ui::Control&) {
        LoadSplashPicture(*AboutboxImg, "ABOUT", Handle(), LayoutDpi(), art::AboutPicture);
    };
    OnDeactivate = [this](ui::Control&) { FormDeactivate(); };
    OnShow = [this](ui::Control&) { FormShow(); };
    OnKeyUp = [this](ui::Control&, WORD& key, ui::ShiftState shift) { FormKeyUp(key, shift); };
    FormCreate();
}

TAboutBox::~TAboutBox() { FormDestroy(); }

void TAboutBox::FormCloseQuery(bool& canClose) { canClose = true; }

void TAboutBox::FormCreate()
{
    LoadSplashPicture(*AboutboxImg, "ABOUT", Handle(), LayoutDpi(), art::AboutPicture);
    AboutBoxExists = true;
}

void TAboutBox::FormDeactivate()
{
    if (Visible()) Close();
}

void TAboutBox::FormKeyUp(WORD key, unsigned shift)
{
    if ((key == VK_RETURN || key == VK_ESCAPE) && shift == 0) Close();
}

void TAboutBox::FormShow() {}

void TAboutBox::TesmarSBtnClick()
{
    OpenInBrowser(AboutHomePage);
    Close();
    ui::App().Minimize();
}

void TAboutBox::FormDestroy() { AboutBoxExists = false; }

void TAboutBox::CloseBtnClick() { Close(); }

void TAboutBox::CloseBtnMouseIn(ui::Control& sender) { SetHoverColor(sender, true); }

void TAboutBox::CloseBtnMouseOut(ui::Control& sender) { SetHoverColor(sender, false); }

void ShowAboutBox()
{
    if (AboutBoxExists && AboutBox) {
        AboutBox->Show();
        AboutBox->BringToFront();
        return;
    }
    AboutBox = new TAboutBox();
    ScaleSplashToMonitor(*AboutBox);
    AboutBox->Show();
}

void DestroyAboutBox()
{
    delete AboutBox;
    AboutBox = nullptr;
}
