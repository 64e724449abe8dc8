// Program entry: one running copy per desktop, the uninstall argument, the main window's
// run and the end of the program.
#include <windows.h>

#include <cstdlib>
#include <cwctype>
#include <string>

#include "app/Main.h"
#include "app/Settings.h"
#include "app/TestHooks.h"
#include "app/WebLinks.h"
#include "controls/Basics.h"
#include "db/FileFeed.h"
#include "dialogs/About.h"
#include "dialogs/Intro.h"
#include "platform/ComApartment.h"
#include "platform/Application.h"
#include "platform/Dpi.h"
#include "platform/SystemCollation.h"
#include "platform/SystemFiles.h"
#include "platform/SystemPages.h"

namespace {

// The first argument after the program name, lower-cased; "" when there is none.
std::wstring FirstArgument()
{
    // The runtime has taken the command line apart already.
    std::wstring first;
    if (__argc > 1 && __wargv && __wargv[1]) first = __wargv[1];
    for (wchar_t& c : first) c = static_cast<wchar_t>(std::towlower(c));
    return first;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Screen readers reach the windows' objects through COM, on this thread.
    const ui::ComApartment com;
    BuildPalettes();
    ui::SetDpiOverride(TestScreenDpi());
    ui::Screen().SetBitsPerPixelOverride(TestScreenDepth());
    const bool uninstall = FirstArgument() == L"uninstall";
    if (HWND running = FindWindowW(L"Parvel", nullptr)) {
        if (!uninstall) {
            PostMessageW(running, WM_ACTIVATEINSTANCE, 0, 0);
            ReleasePalettes();
            return 0;
        }
        PostMessageW(running, WM_CLOSE, 0, 0);
    }
    if (uninstall) {
        RunUninstaller();
        ReleasePalettes();
        return 0;
    }

    StartTestHooks();
    AboutHomePage = HomePageAddress(WebServer());
    // Term lists and lookup lists sort in the user's own alphabetical order.
    UseSystemCollation();
    // A large database is read into fresh memory, whose pages are had faster a range at a time.
    UseSystemPages();
    // The user's sections and lists replace their files by moves written through to the disk.
    UseSystemFileMoves();
    // The database is read on a thread of its own while the windows are made, so that its
    // load finds the bytes there or waits only for those still to come.
    TFileFeed database;
    if (database.Open(TMainForm::DatabaseFile())) database.Start(true);

    int exitCode = 0;
    {
        TMainForm form;
        if (form.FormCreate(database)) {
            form.TellSectionsLoad();
            ui::App().Run(form);
        } else {
            exitCode = 1;
        }
        DestroyIntroForm();
        DestroyAboutBox();
    }
    ReleasePalettes();
    return exitCode;
}
