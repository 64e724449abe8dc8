#include "dialogs/DlgStyle.h"

#include "controls/Bk.h"
#include "controls/Hover.h"
#include "controls/MMBtns.h"
#include "controls/ScaledArt.h"
#include "res/draw/Art.h"
#include "res/ResourceNames.h"

void SetUpDialogForm(ui::Form& form, int clientWidth, int clientHeight)
{
    form.SetBorder(ui::Border::Dialog, false, false);
    form.SetClientSize(clientWidth, clientHeight);
    form.SetColor(ui::colors::Navy);
    form.SetFont(ui::Font("Arial", 11, ui::colors::Black));
    form.SetKeyPreview(true);
    form.OnGetPalette = [] { return ScreenPalette(); };
}

TBkControl* MakeDialogBackground(ui::Form& form)
{
    auto* bk = form.Make<TBkControl>();
    bk->SetBounds(0, 0, form.ClientWidth(), form.ClientHeight());
    bk->SetAlign(ui::Align::Client);
    bk->Background().Brush().SetStyle(ui::BrushStyle::Clear);
    bk->Background().SetImageDrawStyle(idsAlongside);
    // Without the icon the window stays plain navy with its frame.
    auto loadTile = [bk](int dpi) {
        ui::Icon tile;
        if (LoadIconAtDpi(res::kDialogTile, dpi, tile, [](float k) { return art::DialogTile(k); }))
            bk->Background().Image().Assign(&tile);
    };
    loadTile(form.LayoutDpi());
    form.SendToBack(*bk);
    // At another scale: the tile drawn for it, the captions kept inside their faces.
    form.OnDpiChanged = [&form, loadTile](ui::Control&) {
        loadTile(form.LayoutDpi());
        for (ui::Control* c : form.Children())
            if (auto* b = dynamic_cast<TBaseBtn*>(c)) b->FitCaptionInFace();
    };
    return bk;
}

TBaseBtn* MakeDialogButton(ui::Form& form, int left, int top, const char* caption)
{
    auto* b = form.Make<TBaseBtn>();
    b->SetBounds(left, top, 110, 20);
    b->Brush().SetColor(ui::colors::Navy);
    b->Pen().SetColor(ui::colors::Silver);
    b->SetFont(ui::Font("Arial", 11, ui::colors::Yellow));
    b->SetFaceVisible(true);
    b->SetFaceWidth(0.95);
    b->SetFaceHeight(0.7);
    b->SetCaptionXOffset(0.05);
    b->SetCaptionXRound(2);
    b->SetCaptionYRound(2);
    b->SetShadowColor(ui::colors::Black);
    b->SetShadowXOffset(0.01);
    b->SetShadowYOffset(0.05);
    b->SetCursor(crHandPoint);
    b->SetCaption(caption);
    b->OnMouseIn = [](ui::Control& s) { SetHoverColor(s, true); };
    b->OnMouseOut = [](ui::Control& s) { SetHoverColor(s, false); };
    return b;
}

TDialogKey DialogKey(WORD key, ui::ShiftState shift)
{
    constexpr ui::ShiftState held = ui::ssShift | ui::ssAlt | ui::ssCtrl | ui::ssLeft | ui::ssRight | ui::ssMiddle;
    if (shift & held) return TDialogKey::None;
    if (key == VK_RETURN) return TDialogKey::Confirm;
    if (key == VK_ESCAPE) return TDialogKey::Cancel;
    return TDialogKey::None;
}
