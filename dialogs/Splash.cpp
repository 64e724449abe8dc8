#include "dialogs/Splash.h"

#include "controls/Bk.h"
#include "controls/MMBtns.h"
#include "controls/ScaledArt.h"
#include "platform/Application.h"
#include "platform/Dpi.h"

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

void LoadSplashPicture(TBkControl& background, const std::string& name, HWND wnd, int dpi,
                       const std::function<art::Raster(float, art::Band)>& draw)
{
    auto picture = std::make_unique<ui::Bitmap>();
    const float k = PictureScale(dpi);
    LoadPictureAtDpi(name, dpi, wnd, *picture, [&draw, k](art::Band band) { return draw(k, band); });
    // The loaded picture is taken over as it is, not copied.
    if (picture->Empty())
        background.Background().Image().Clear();
    else
        background.Background().Image().Take(std::move(picture));
}

void ScaleSplashToMonitor(ui::Form& form)
{
    form.ScaleToDpi(ui::DpiOfWindow(form.Handle()));
    form.CenterOnScreen();
}
