// The main window's commands around the program itself: online help, the About window and
// the maker's web site. The web commands minimise the program, whether a browser started
// or not.
#include "app/Main.h"
#include "app/Settings.h"
#include "app/WebLinks.h"
#include "controls/MMBtns.h"
#include "dialogs/About.h"
#include "platform/Application.h"
#include "platform/Shell.h"

void TMainForm::HelpBtnClick()
{
    OpenInBrowser(HelpAddress(WebServer(), CustomerNo()));
    ui::App().Minimize();
}

void TMainForm::AboutBtnClick()
{
    ShowAboutBox();
    // The farewell at the end of a run hides the close button; opened by the user it has one.
    if (AboutBoxExists) AboutBox->CloseBtn->Show();
}

void TMainForm::TesmarBtnClick()
{
    OpenInBrowser(HomePageAddress(WebServer()));
    ui::App().Minimize();
}
