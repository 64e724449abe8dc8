// ParvelGallery: the program's controls on its pictures in one window. Left the main
// window's layout on its background, under it a dialog, the painted button's looks and
// the background draw styles; right the about and intro pictures. On a screen of 8 bits
// per pixel every picture is the "256" variant in the shared palette.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/Bk.h"
#include "controls/MMBtns.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "sections/display/SectionOutline.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"
#include "res/ResourceNames.h"

namespace {

using ui::colors::Black;
using ui::colors::White;
using ui::colors::Yellow;

bool EightBitScreen() { return ui::Screen().BitsPerPixel() == 8; }

// A picture resource, in its "256" variant on an 8-bit screen.
std::unique_ptr<ui::Bitmap> Picture(const std::string& name, HWND wnd)
{
    auto bmp = std::make_unique<ui::Bitmap>();
    LoadBitmapResource("", EightBitScreen() ? name + "256" : name, wnd, *bmp);
    return bmp;
}

std::unique_ptr<ui::Icon> IconResource(const wchar_t* name)
{
    auto icon = std::make_unique<ui::Icon>();
    icon->LoadFromResource(nullptr, name, 32, 32);
    return icon;
}

class GalleryForm : public ui::Form {
public:
    GalleryForm() : ui::Form(ui::FormOptions{L"ParvelGallery", ui::Border::Single, true, false})
    {
        SetCaption("Parvel galerij");
        SetClientSize(990, 712);
        SetColor(ui::colors::Navy);
        SetIcon(LoadIconW(GetModuleHandleW(nullptr), res::kAppIcon));
        Font() = ui::Font("Arial", 11, White);
        OnGetPalette = [] { return ScreenPalette(); };
        MainLayout();
        DialogSample();
        ButtonLooks();
        DrawStyles();
        Artwork();
        AboutAndIntro();
        CenterOnScreen();
    }

private:
    // The common look of the text buttons; the caption turns white under the pointer.
    TBaseBtn* TextButton(int x, int y, int w, const std::string& caption, double captionX)
    {
        auto* b = Make<TBaseBtn>();
        b->SetBounds(x, y, w, 20);
        b->Brush().SetColor(ui::colors::Navy);
        b->Pen().SetColor(ui::colors::Silver);
        b->SetParentFont(false);
        b->Font() = ui::Font("Arial", 11, Yellow);
        b->SetFaceWidth(0.95);
        b->SetFaceHeight(0.7);
        b->SetCaptionXRound(2);
        b->SetCaptionYRound(2);
        b->SetShadowColor(Black);
        b->SetShadowXOffset(0.01);
        b->SetShadowYOffset(0.05);
        b->SetCaptionXOffset(captionX);
        b->SetCaption(caption);
        b->SetHint(caption);
        b->SetShowHint(true);
        b->OnMouseIn = [](ui::Control& c) {
            if (c.Enabled()) c.Font().SetColor(White);
        };
        b->OnMouseOut = [](ui::Control& c) {
            if (c.Enabled()) c.Font().SetColor(Yellow);
        };
        return b;
    }

    ui::Label* Text(int x, int y, int w, const std::string& text, ui::Color colour,
                    ui::TextAlign align = ui::TextAlign::Center, int height = 11, unsigned style = 0)
    {
        auto* l = Make<ui::Label>();
        l->SetBounds(x, y, w, 14);
        l->Font() = ui::Font("Arial", height, colour, style);
        l->SetAlignment(align);
        l->SetText(text);
        return l;
    }

    TBkControl* Background(int x, int y, int w, int h, const ui::Graphic* picture, TImageDrawStyle style)
    {
        auto* bk = Make<TBkControl>();
        bk->SetBounds(x, y, w, h);
        bk->SetCursor(crHandNoFingers);
        bk->Background().Brush().SetStyle(ui::BrushStyle::Clear);
        bk->Background().SetImageDrawStyle(style);
        bk->Background().Image().Assign(picture);
        return bk;
    }

    void MainLayout()
    {
        auto bkPicture = Picture(res::kBackground640, Handle());
        Background(0, 0, 640, 480, bkPicture.get(), idsTopLeft);

        const struct {
            int x, y, w;
            const char* caption;
            double captionX;
        } buttons[] = {
            {10, 300, 150, "(Sub)rubriek toevoegen", 0.05},
            {10, 320, 140, "Subrubriek verwijderen", 0.06},
            {10, 340, 130, "Subrubriek hernoemen", 0.06},
            {10, 360, 90, "Over Parvel...", 0.09},
            {10, 400, 60, "Stoppen", 0.09},
            {10, 420, 40, "Help", 0.09},
            {265, 350, 180, "Toevoegen aan subrubriek", 0.05},
            {285, 370, 160, "Verwijderen uit subrubriek", 0.05},
            {305, 390, 140, "Naar klembord", 0.05},
            {325, 410, 120, "Afdrukken", 0.05},
            {492, 80, 20, "En", 0.15},
            {514, 80, 20, "Of", 0.15},
            {536, 80, 25, "Niet", 0.15},
            {566, 80, 65, "Letterlijk", 0.075},
            {566, 96, 65, "Willekeurig", 0.075},
            {495, 390, 140, "Begin met zoeken", 0.05},
            {515, 410, 120, "Zoekvelden schoon", 0.05},
        };
        for (const auto& b : buttons) {
            TBaseBtn* button = TextButton(b.x, b.y, b.w, b.caption, b.captionX);
            // One disabled and one held down, to show those looks in place.
            if (b.y == 370) button->SetEnabled(false);
            if (b.y == 96) button->SetButtonIsDown(true);
        }

        const struct {
            int x;
            const wchar_t *up, *down, *disabled;
        } nav[] = {{258, res::kFirstUp, res::kFirstDown, res::kFirstDisabled},
                   {294, res::kPreviousUp, res::kPreviousDown, res::kPreviousDisabled},
                   {326, res::kNextUp, res::kNextDown, res::kNextDisabled},
                   {362, res::kLastUp, res::kLastDown, res::kLastDisabled}};
        for (const auto& n : nav) {
            auto* b = Make<TBaseBtn>();
            b->SetBounds(n.x, 306, 32, 32);
            b->SetFaceVisible(false);
            b->SetFaceWidth(1);
            b->SetFaceHeight(1);
            b->Brush().SetColor(ui::colors::BtnFace);
            b->Pen().SetColor(ui::colors::BtnFace);
            b->Pen().SetStyle(ui::PenStyle::Clear);
            b->SetGlyphCentered(true);
            b->SetGlyphUp(IconResource(n.up).get());
            b->SetGlyphDown(IconResource(n.down).get());
            b->SetGlyphDisabled(IconResource(n.disabled).get());
            if (n.x == 258) b->SetEnabled(false);
        }
        auto* web = Make<TBaseBtn>();
        web->SetBounds(185, 409, 90, 25);
        web->SetFaceVisible(false);
        web->SetHint("Ga naar de Tesmar Software website");
        web->SetShowHint(true);

        Text(18, 39, 131, "Rubrieken", Black);
        Text(498, 38, 124, "Trefwoorden", Black);
        Text(499, 111, 106, "Auteur", Black);
        Text(498, 154, 124, "Levensjaar auteur", Black);
        Text(499, 198, 106, "Soort Auteur", Black);
        Text(499, 241, 106, "Bron", Black);
        Text(499, 285, 106, "Uitgever", Black);
        Text(498, 329, 124, "Jaar van publicatie", Black);
        for (int y : {111, 198, 241, 285}) Text(618, y, 15, "A", Black);
        Text(243, 284, 35, "Citaat", White, ui::TextAlign::Right);
        Text(331, 284, 60, "van 496", White, ui::TextAlign::Left);

        auto* tree = Make<TSectionOutline>();
        tree->SetBounds(9, 57, 147, 233);
        tree->SetItemHeight(13);
        tree->SetColor(Black);
        TSectionTree& t = tree->Tree();
        t.Append(1, "<r>Vrij zoekresultaat");
        int sec = t.Append(1, "<r>Liefde");
        t.Append(2, "<#1>Trouw");
        t.Append(2, "<#2>Verlangen");
        t.Append(1, "<r>Wijsheid");
        t.Expand(sec);
        tree->SetFont(ui::Font("Arial", 11, White));
        tree->OnDrawItem = [](ui::Outline& o, int row, const RECT& r, bool selected) {
            DrawSectionRow(o, row, r, selected, 10);
        };

        auto* quote = Make<ui::Memo>();
        quote->SetBounds(220, 51, 208, 215);
        quote->SetColor(Black);
        quote->Font() = ui::Font("Arial", 11, White, ui::fsBold);
        quote->SetBorder(ui::BorderStyle::None);
        quote->SetReadOnly(true);
        quote->SetLines({"Wie de jeugd heeft, heeft de toekomst.", "", "Auteur: Onbekend", "Bron: Spreekwoord"});
        popup_.Add("");
        quote->SetPopupMenu(&popup_);

        auto* current = Make<ui::Edit>();
        current->SetBounds(285, 284, 40, 15);
        current->SetColor(Black);
        current->SetBorder(ui::BorderStyle::None);
        current->SetText("12");

        auto* search = Make<ui::Edit>();
        search->SetBounds(492, 53, 138, 22);
        search->SetText("liefde En trouw");
        for (int y : {127, 214, 258, 302}) {
            auto* list = Make<ui::ComboBox>(y == 127);
            list->SetBounds(492, y, 123, 22);
            list->Items().Add("Aristoteles");
            list->Items().Add("Augustinus");
            auto* spin = Make<ui::SpinButton>();
            spin->SetBounds(618, y, 15, 22);
            spin->UpGlyph().Take(Picture("SPINUP", Handle()));
            spin->DownGlyph().Take(Picture("SPINDOWN", Handle()));
        }
        auto* lifetime = Make<ui::Edit>();
        lifetime->SetBounds(492, 171, 138, 22);
        lifetime->SetMaxLength(5);
        auto* year = Make<ui::Edit>();
        year->SetBounds(492, 346, 138, 22);
        year->SetText("1900");
        auto* gauge = Make<ui::Gauge>();
        gauge->SetBounds(493, 375, 136, 6);
        gauge->SetProgress(60);

        auto* hint = Make<ui::Panel>();
        hint->SetBounds(110, 16, 80, 17);
        hint->SetColor(Yellow);
        hint->Font() = ui::Font("Arial", 11, Black);
        hint->SetBorder(ui::BorderStyle::Single);
        hint->SetText("Liefde");
    }

    // The input dialog's look: the tiled icon on navy, a prompt, an edit, a check box.
    void DialogSample()
    {
        auto tile = IconResource(res::kDialogTile);
        auto* bk = Background(8, 492, 312, 113, tile.get(), idsAlongside);
        bk->Background().Pen().SetColor(Black);
        Text(18, 502, 290, "Naam van de nieuwe subrubriek", White, ui::TextAlign::Left, 11, ui::fsBold);
        auto* edit = Make<ui::Edit>();
        edit->SetBounds(18, 520, 290, 22);
        edit->SetText("Vriendschap");
        auto* check = Make<ui::CheckBox>();
        check->SetBounds(18, 552, 15, 17);
        check->SetChecked(true);
        Text(38, 554, 270, "Ook als rubriek", White, ui::TextAlign::Left, 11, ui::fsBold);
        TextButton(83, 582, 110, "Klaar", 0.05)->SetWidth(110);
        TextButton(198, 582, 110, "Stoppen", 0.05)->SetWidth(110);
    }

    // The button's looks side by side: normal, hot caption, pressed, disabled; faceless
    // frames; a stretched glyph; an offset caption copy on a rounder face.
    void ButtonLooks()
    {
        TextButton(332, 494, 140, "Normaal", 0.05);
        TextButton(332, 516, 140, "Wit onder de muis", 0.05)->Font().SetColor(White);
        TextButton(332, 538, 140, "Ingedrukt", 0.05)->SetButtonIsDown(true);
        TextButton(332, 560, 140, "Uitgeschakeld", 0.05)->SetEnabled(false);

        const struct {
            const char* caption;
            bool hot, down;
        } frames[] = {{"Vlak", false, false}, {"Hot", true, false}, {"Diep", false, true}};
        int x = 484;
        for (const auto& f : frames) {
            auto* b = Make<TBaseBtn>();
            b->SetBounds(x, 494, 46, 24);
            b->SetFaceVisible(false);
            b->SetButtonIsHot(f.hot);
            b->SetButtonIsDown(f.down);
            b->SetCaption(f.caption);
            b->SetCaptionXOffset(0.15);
            b->SetCaptionYOffset(0.2);
            b->SetParentFont(false);
            b->Font() = ui::Font("Arial", 11, White);
            x += 52;
        }

        auto* stretched = Make<TBaseBtn>();
        stretched->SetBounds(484, 526, 72, 56);
        stretched->SetFaceVisible(false);
        stretched->SetGlyphStretched(true);
        stretched->SetGlyphXOffset(0.1);
        stretched->SetGlyphYOffset(0.1);
        stretched->SetGlyphWidth(0.8);
        stretched->SetGlyphHeight(0.8);
        stretched->SetButtonIsHot(true);
        stretched->SetGlyphUp(IconResource(res::kNextUp).get());

        auto* rounded = Make<TBaseBtn>();
        rounded->SetBounds(564, 532, 72, 40);
        rounded->Brush().SetColor(ui::colors::Teal);
        rounded->Pen().SetColor(White);
        rounded->SetFaceWidth(0.9);
        rounded->SetFaceHeight(0.8);
        rounded->SetShadowXOffset(0.04);
        rounded->SetShadowYOffset(0.1);
        rounded->SetShadowColor(Black);
        rounded->SetCaptionXRound(12);
        rounded->SetCaptionYRound(12);
        rounded->SetCaption("Rond");
        rounded->SetCaptionXOffset(0.22);
        rounded->SetCaptionYOffset(0.2);
        rounded->SetCaptionPenVisible(true);
        rounded->SetCaptionPenColor(Black);
        rounded->SetParentFont(false);
        rounded->Font() = ui::Font("Arial", 13, Yellow, ui::fsBold);
    }

    // The five draw styles of the background control with the dialog tile.
    void DrawStyles()
    {
        auto tile = IconResource(res::kDialogTile);
        const struct {
            TImageDrawStyle style;
            const char* name;
        } styles[] = {{idsAlongside, "Naast elkaar"},
                      {idsCenter, "Midden"},
                      {idsHide, "Verborgen"},
                      {idsStretch, "Uitgerekt"},
                      {idsTopLeft, "Linksboven"}};
        int x = 332;
        for (const auto& s : styles) {
            auto* bk = Background(x, 600, 56, 76, tile.get(), s.style);
            if (s.style == idsHide) {
                bk->Background().Brush().SetStyle(ui::BrushStyle::Solid);
                bk->Background().Brush().SetColor(ui::colors::Silver);
            }
            Text(x - 4, 680, 64, s.name, White, ui::TextAlign::Center, 9);
            x += 62;
        }
    }

    // The glyphs, icons and cursors as pictures: the navigation glyphs in their three
    // looks, the window icon, both hands and the spin-button glyphs.
    void Artwork()
    {
        const wchar_t* glyphs[] = {res::kFirstUp,       res::kPreviousUp,       res::kNextUp,       res::kLastUp,
                                   res::kFirstDown,     res::kPreviousDown,     res::kNextDown,     res::kLastDown,
                                   res::kFirstDisabled, res::kPreviousDisabled, res::kNextDisabled, res::kLastDisabled};
        for (int i = 0; i < 12; ++i) {
            auto* image = Make<ui::Image>();
            image->SetBounds(10 + (i % 6) * 34, 612 + (i / 6) * 34, 32, 32);
            image->Picture().Take(IconResource(glyphs[i]));
        }
        auto* appIcon = Make<ui::Image>();
        appIcon->SetBounds(218, 612, 32, 32);
        appIcon->Picture().Take(IconResource(res::kAppIcon));
        int x = 252;
        for (const wchar_t* name : {res::kHandCursor, res::kHandNoFingersCursor}) {
            auto hand = std::make_unique<ui::Icon>();
            hand->SetHandle(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_CURSOR, 32, 32, 0)));
            auto* image = Make<ui::Image>();
            image->SetBounds(x, 612, 32, 32);
            image->Picture().Take(std::move(hand));
            x += 34;
        }
        const char* spins[] = {"SPINUP",   "SPINUPHOT",   "SPINUPPRESSED",   "SPINUPDISABLED",
                               "SPINDOWN", "SPINDOWNHOT", "SPINDOWNPRESSED", "SPINDOWNDISABLED"};
        x = 10;
        for (const char* name : spins) {
            auto* image = Make<ui::Image>();
            image->SetBounds(x, 684, 9, 6);
            image->Picture().Take(Picture(name, Handle()));
            x += 13;
        }
    }

    void AboutAndIntro()
    {
        auto about = Picture(res::kAboutPicture, Handle());
        auto* aboutBk = Background(652, 4, 329, 329, about.get(), idsCenter);
        aboutBk->Background().Pen().SetStyle(ui::PenStyle::Clear);
        auto* close = TextButton(652 + 255, 4 + 300, 60, "Sluiten", 0.09);
        close->SetWidth(60);
        auto* web = Make<TBaseBtn>();
        web->SetBounds(652 + 93, 4 + 264, 130, 40);
        web->SetFaceVisible(false);
        web->Pen().SetStyle(ui::PenStyle::Clear);

        auto intro = Picture(res::kIntroPicture, Handle());
        auto* introBk = Background(676, 344, 282, 282, intro.get(), idsCenter);
        introBk->Background().Pen().SetWidth(2);
        Text(676 + 5, 344 + 255, 270, "Een ogenblik geduld, bezig met laden...", White, ui::TextAlign::Left, 9);
        auto* gauge = Make<ui::Gauge>();
        gauge->SetBounds(676 + 5, 344 + 270, 270, 4);
        gauge->SetForeColor(White);
        gauge->SetBackColor(Black);
        gauge->SetProgress(50);
    }

    ui::PopupMenu popup_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    ui::App().SetTitle("Galerij");
    GalleryForm form;
    int code = ui::App().Run(form);
    ReleasePalettes();
    return code;
}
