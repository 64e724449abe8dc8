#include "dialogs/Splash.h"

#include "controls/Bk.h"
#include "controls/MMBtns.h"
#include "platform/Application.h"

void SetUpSplashForm(ui::Form& form, int size, const ui::Font& font)
{
    form.SetBorder(ui::Border::None, false, false);
    form.SetCaption("Parvel");
    form.SetClientSize(size, size);
    form.SetColor(ui::colors::Black);
    form.SetFont(font);
    form.SetAlwaysOnTop(true);
    form.SetKeyPreview(true);
    form.SetCursor(crHandNoFingers);
    form.OnGetPalette = [] { return ScreenPalette(); };
}

void LoadSplashPicture(TBkControl& background, const std::string& name, HWND wnd)
{
    ui::Bitmap picture;
    LoadBitmapResource("", ui::Screen().BitsPerPixel() == 8 ? name + "256" : name, wnd, picture);
    background.Background().Image().Assign(picture.Empty() ? nullptr : &picture);
}
