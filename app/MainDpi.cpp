// The main window at the screen's scale: what places, sizes and fonts alone do not
// scale. The layout class stays the one chosen at start; a monitor of another scale
// scales the window from the scale it has.
#include "app/Main.h"

#include <string>
#include <tuple>

#include "app/DpiScale.h"
#include "controls/MMBtns.h"
#include "controls/ScaledArt.h"
#include "platform/Application.h"
#include "platform/Dpi.h"
#include "platform/StdCtrls.h"
#include "res/draw/Art.h"
#include "sections/display/SectionOutline.h"

void TMainForm::FitToLayoutScale()
{
    SectionLst->SetItemHeight(TreeItemHeightAtDpi(kTreeItemHeight, ScreenClass, LayoutDpi()));
    // The lists' rows follow the screen's scale, as their text does (not the class's).
    const int listRows = ui::ScaleForDpi(kListItemHeight, LayoutDpi());
    for (ui::ComboBox* c : {AuthorLst, AuthorKindLst, SourceLst, PublisherLst})
        if (c->ItemHeight() != listRows) c->SetItemHeight(listRows);
    for (const TNamed& n : named_)
        if (auto* b = dynamic_cast<TBaseBtn*>(n.Control)) b->FitCaptionInFace();
}

void TMainForm::LoadGlyphsAtScale()
{
    const int dpi = LayoutDpi();
    const std::tuple<TBaseBtn*, art::NavKind, const wchar_t*> nav[] = {
        {FirstBtn, art::NavKind::First, L"FIRST"},
        {PreviousBtn, art::NavKind::Previous, L"PREVIOUS"},
        {NextBtn, art::NavKind::Next, L"NEXT"},
        {LastBtn, art::NavKind::Last, L"LAST"}};
    const std::pair<art::NavLook, const wchar_t*> looks[] = {
        {art::NavLook::Up, L"UP"}, {art::NavLook::Down, L"DOWN"}, {art::NavLook::Disabled, L"DISABLED"}};
    for (auto [button, kind, base] : nav) {
        ui::Icon glyphs[3];
        for (int i = 0; i < 3; ++i)
            LoadIconAtDpi((std::wstring(base) + looks[i].second).c_str(), dpi, glyphs[i],
                          [kind, look = looks[i].first](float k) { return art::NavGlyph(kind, look, k); });
        button->SetGlyphUp(&glyphs[0]);
        button->SetGlyphDown(&glyphs[1]);
        button->SetGlyphDisabled(&glyphs[2]);
        button->Invalidate();
    }
    ui::Bitmap spinUp, spinDown;
    const float k = PictureScale(dpi);
    if (DrawsPicturesAt(dpi, ui::Screen().BitsPerPixel())) {
        BitmapFromRaster(art::SpinGlyph(true, art::SpinLook::Normal, k), spinUp);
        BitmapFromRaster(art::SpinGlyph(false, art::SpinLook::Normal, k), spinDown);
    } else {
        LoadBitmapResource("", "SPINUP", Handle(), spinUp);
        LoadBitmapResource("", "SPINDOWN", Handle(), spinDown);
    }
    for (ui::SpinButton* s : {AuthorSortSpinner, AuthorKindSortSpinner, SourceSortSpinner, PublisherSortSpinner}) {
        s->UpGlyph().Assign(&spinUp);
        s->DownGlyph().Assign(&spinDown);
    }
}

void TMainForm::DpiChanged()
{
    FitToLayoutScale();
    LoadBackground();
    LoadGlyphsAtScale();
}
