#include "dialogs/Intro.h"

#include "dialogs/Splash.h"
#include "res/draw/Art.h"

#include "controls/Bk.h"
#include "controls/MMBtns.h"
#include "platform/Application.h"
#include "platform/Widgets.h"

TIntroForm* IntroForm = nullptr;
bool IntroFormExists = false;

TIntroForm::TIntroForm()
{
    SetUpSplashForm(*this, 282, ui::Font("Arial", 8, ui::colors::White));
    SetAccessibleName("Parvel wordt gestart");  // the window has no caption bar

    // The picture lies below the bar and the text.
    IntroFormImg = Make<TBkControl>();
    IntroFormImg->SetBounds(0, 0, 282, 282);
    IntroFormImg->SetAlign(ui::Align::Client);
    IntroFormImg->Background().Brush().SetStyle(ui::BrushStyle::Clear);
    IntroFormImg->Background().SetImageDrawStyle(idsCenter);
    IntroFormImg->Background().Pen().SetWidth(2);
    IntroFormImg->SetCursor(crHandNoFingers);

    Gauge = Make<ui::Gauge>();
    Gauge->SetBounds(5, 270, 270, 4);
    Gauge->SetForeColor(ui::colors::White);
    Gauge->SetBackColor(ui::colors::Black);
    Gauge->SetBorder(false);
    Gauge->SetShowText(false);
    Gauge->SetProgress(50);  // half until the first update
    Gauge->SetCursor(crHandNoFingers);

    Text = Make<ui::Label>();
    Text->SetBounds(5, 255, 270, 12);
    Text->SetFont(ui::Font("Arial", 9, ui::colors::White));
    Text->SetTransparent(true);
    Text->SetText("Een ogenblik geduld, bezig met laden...");

    OnCloseQuery = [this](ui::Form&, bool& canClose) { FormCloseQuery(canClose); };
    OnDpiChanged = [this](ui::Control&) {
        LoadSplashPicture(*IntroFormImg, "INTRO", Handle(), LayoutDpi(), art::IntroPicture);
    };
    FormCreate();
}

TIntroForm::~TIntroForm() { FormDestroy(); }

void TIntroForm::FormCloseQuery(bool& canClose) { canClose = true; }

void TIntroForm::FormCreate()
{
    // A picture that cannot be loaded leaves the window black with its frame.
    LoadSplashPicture(*IntroFormImg, "INTRO", Handle(), LayoutDpi(), art::IntroPicture);
    IntroFormExists = true;
}

void TIntroForm::FormDestroy() { IntroFormExists = false; }

void ShowIntroForm()
{
    if (IntroFormExists && IntroForm) {
        IntroForm->Show();
        IntroForm->BringToFront();
        return;
    }
    IntroForm = new TIntroForm();
    ui::App().ProcessMessages();
    ScaleSplashToMonitor(*IntroForm);
    IntroForm->Show();
}

void DestroyIntroForm()
{
    delete IntroForm;
    IntroForm = nullptr;
}
