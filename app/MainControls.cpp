/*
 * Builds the main window's controls in code, at places given in layout units that one scale turns
 * into pixels. CreateControls leads: the background first, then the command buttons, the labels
 * and the windowed controls, with a small maker for each kind that recurs. The pointers go into
 * the form's fields, where the command table, the screen reader wiring and the rescaling find
 * them. The scale must be set beforehand, since places and fonts are worked out as each control is
 * made. The order of creation counts too, as a later control lies above an earlier one.
 */
#include "app/Main.h"

#include "controls/Bk.h"
#include "controls/Hover.h"
#include "controls/MMBtns.h"
#include "controls/ScaledArt.h"
#include "platform/Menu.h"
#include "platform/StdCtrls.h"
#include "platform/Widgets.h"
#include "sections/display/SectionOutline.h"

// The height of 11 is in layout units and goes through the same scale as Place, so text and
// controls grow together.
ui::Font TMainForm::ArialFont(ui::Color color, unsigned style) const
{
    return ui::Font("Arial", ui::ScaledFontHeight(11, scaleM_, scaleD_), color, style);
}

// Takes layout units, never pixels: a caller that scales its numbers first would have them scaled
// twice.
void TMainForm::Place(ui::Control* c, int left, int top, int width, int height)
{
    const ui::ScaledBounds b = ui::ScaleBounds(left, top, width, height, scaleM_, scaleD_);
    c->SetBounds(b.Left, b.Top, b.Width, b.Height);
}

// The look shared by all painted text buttons; only place, width, caption and hint differ. The
// height is fixed at 20, so buttons whose tops are 20 apart, such as those at 300, 320 and 340,
// touch without a gap.
TBaseBtn* TMainForm::MakeTextButton(TCommand command, int left, int top, int width, const char* caption,
                                    double captionXOffset, const char* hint)
{
    // The name comes from the command table, so that a button and its command cannot drift apart.
    auto* b = Named(CommandInfo(command).Control, Make<TBaseBtn>());
    Place(b, left, top, width, 20);
    b->Brush().SetColor(ui::colors::Navy);
    b->Pen().SetColor(ui::colors::Silver);
    b->Pen().SetStyle(ui::PenStyle::Solid);
    b->Pen().SetWidth(1);
    b->SetFont(ArialFont(ui::colors::Yellow));
    b->SetFaceVisible(true);
    b->SetFaceXOffset(0);
    b->SetFaceYOffset(0);
    b->SetFaceWidth(0.95);
    b->SetFaceHeight(0.7);
    b->SetCaptionXRound(2);
    b->SetCaptionYRound(2);
    b->SetCaptionXOffset(captionXOffset);
    b->SetCaptionYOffset(0);
    b->SetCaptionPenVisible(false);
    b->SetShadowColor(ui::colors::Black);
    b->SetShadowXOffset(0.01);
    b->SetShadowYOffset(0.05);
    b->SetCaption(caption);
    // The five buttons that work on the search words (En, Of, Niet, Letterlijk, Willekeurig) pass
    // nullptr and so get no hint text from here.
    if (hint) b->SetHint(hint);
    b->SetShowHint(true);
    b->SetCursor(crHandPoint);
    // Only buttons made here report the mouse coming and going; the arrow buttons and TesmarBtn
    // set no such handlers.
    b->OnMouseIn = [this](ui::Control& s) { BtnMouseIn(s); };
    b->OnMouseOut = [this](ui::Control& s) { BtnMouseOut(s); };
    return b;
}

// An arrow button shows an icon in place of a painted face and caption. All four stand in one row
// at top 306, so only the left edge is a parameter.
TBaseBtn* TMainForm::MakeNavButton(TCommand command, int left, const wchar_t* glyphBase)
{
    auto* b = Named(CommandInfo(command).Control, Make<TBaseBtn>());
    Place(b, left, 306, 32, 32);
    b->SetFaceVisible(false);
    b->SetFaceWidth(1);
    b->SetFaceHeight(1);
    b->SetCaptionXRound(0);
    b->SetCaptionYRound(0);
    b->Brush().SetColor(ui::colors::BtnFace);
    b->Pen().SetColor(ui::colors::BtnFace);
    b->Pen().SetStyle(ui::PenStyle::Clear);
    b->SetShadowColor(ui::colors::Gray);
    b->SetShadowXOffset(0);
    b->SetShadowYOffset(0);
    b->SetGlyphCentered(true);
    // Each glyph is loaded into the button itself: a copy of an icon costs as much as its loading.
    const HINSTANCE module = GetModuleHandleW(nullptr);
    // A wstring, because the look is appended to it with +, which two plain character pointers do
    // not allow.
    const std::wstring base = glyphBase;
    // Makes a new icon for each look and moves it into the button's glyph, which then owns it. A
    // single icon could not serve all three.
    auto load = [&](ui::Picture& glyph, const wchar_t* look) {
        auto icon = std::make_unique<ui::Icon>();
        // Asks for 32 by 32 whatever the scale; LoadGlyphsAtScale puts glyphs fit for the screen
        // in their place when DpiChanged calls it.
        icon->LoadFromResource(module, (base + look).c_str(), 32, 32);
        glyph.Take(std::move(icon));
    };
    // With the base FIRST the three names become FIRSTUP, FIRSTDOWN and FIRSTDISABLED; the
    // resources must follow this pattern.
    load(b->GlyphUp(), L"UP");
    load(b->GlyphDown(), L"DOWN");
    load(b->GlyphDisabled(), L"DISABLED");
    b->SetCursor(crHandPoint);
    return b;
}

// The height is fixed at 14 layout units. White text is used for the labels beside the quotation's
// number, black for the others.
ui::Label* TMainForm::MakeLabel(const char* name, int left, int top, int width, const char* caption, bool white,
                                int alignment)
{
    auto* l = Named(name, Make<ui::Label>());
    Place(l, left, top, width, 14);
    l->SetTransparent(true);
    l->SetFont(ArialFont(white ? ui::colors::White : ui::colors::Black));
    // Only the sign of the number counts: 1 sets "Citaat" against the right edge, next to its
    // edit, -1 starts "van " at the left, and 0 centres the headings.
    l->SetAlignment(alignment < 0 ? ui::TextAlign::Left : alignment > 0 ? ui::TextAlign::Right : ui::TextAlign::Center);
    l->SetText(caption);
    return l;
}

// Called once the scale is known. Several steps lean on earlier ones: the buttons must exist
// before WireCommands, the popup menu before the memo that points to it, and the search controls
// before WireSearchPanel.
void TMainForm::CreateControls()
{
    // The background lies below every other control.
    Bk = Named("Bk", Make<TBkControl>());
    Place(Bk, 0, 0, kLayoutWidth, kLayoutHeight);
    // From here on the alignment keeps the background as large as the window's client area,
    // whatever size was placed above.
    Bk->SetAlign(ui::Align::Client);
    Bk->SetCursor(crHandNoFingers);
    Bk->Background().Brush().SetStyle(ui::BrushStyle::Clear);
    Bk->Background().SetImageDrawStyle(idsTopLeft);
    Bk->OnMouseMove = [this](ui::Control&, ui::ShiftState, int, int) { BkMouseMove(); };

    // The left column shares the left edge 10 and gets narrower on its way down: 150, 140, 130,
    // 90, 60 and 40 wide.
    AddSectionBtn = MakeTextButton(TCommand::AddSection, 10, 300, 150, "(Sub)rubriek toevoegen", 0.05,
                                   "Nieuw (sub)rubriek toevoegen");
    DelSectionBtn =
        MakeTextButton(TCommand::DelSection, 10, 320, 140, "Subrubriek verwijderen", 0.06, "(Sub)rubriek verwijderen");
    RenameSectionBtn =
        MakeTextButton(TCommand::RenameSection, 10, 340, 130, "Subrubriek hernoemen", 0.06, "(Sub)rubriek hernoemen");
    AboutBtn = MakeTextButton(TCommand::About, 10, 360, 90, "Over Parvel...", 0.09, "Over Parvel...");
    QuitBtn = MakeTextButton(TCommand::Quit, 10, 400, 60, "Stoppen", 0.09, "Parvel Afsluiten");
    HelpBtn = MakeTextButton(TCommand::Help, 10, 420, 40, "Help", 0.09, "Parvel Online Help");
    // These four share a right edge instead: 265 + 180, 285 + 160, 305 + 140 and 325 + 120 all
    // come to 445. Change left and width together to keep it.
    AddToSectionBtn = MakeTextButton(TCommand::AddToSection, 265, 350, 180, "Toevoegen aan subrubriek", 0.05,
                                     "Quote toevoegen aan subrubriek");
    DelFromSectionBtn = MakeTextButton(TCommand::DelFromSection, 285, 370, 160, "Verwijderen uit subrubriek", 0.05,
                                       "Quote verwijderen uit subrubriek");
    ToClipBrdBtn =
        MakeTextButton(TCommand::ToClipBrd, 305, 390, 140, "Naar klembord", 0.05, "Quote kopiëren naar het klembord");
    PrintBtn = MakeTextButton(TCommand::Print, 325, 410, 120, "Afdrukken", 0.05, "Quote afdrukken");
    AndBtn = MakeTextButton(TCommand::And, 492, 80, 20, "En", 0.15, nullptr);
    OfBtn = MakeTextButton(TCommand::Of, 514, 80, 20, "Of", 0.15, nullptr);
    NotBtn = MakeTextButton(TCommand::Not, 536, 80, 25, "Niet", 0.15, nullptr);
    // The two mode buttons overlap by 4 pixels; AnywhereBtn lies above and takes the shared strip.
    ExactBtn = MakeTextButton(TCommand::Exact, 566, 80, 65, "Letterlijk", 0.075, nullptr);
    // Has to be made after ExactBtn, since the order of creation puts it on top.
    AnywhereBtn = MakeTextButton(TCommand::Anywhere, 566, 96, 65, "Willekeurig", 0.075, nullptr);
    // This button and the next end at the same right edge too: 495 + 140 and 515 + 120 are both
    // 635.
    StartSearchBtn =
        MakeTextButton(TCommand::StartSearch, 495, 390, 140, "Begin met zoeken", 0.05, "Zoekactie starten");
    ResetBtn = MakeTextButton(TCommand::Reset, 515, 410, 120, "Zoekvelden schoon", 0.05, "Maak alle zoekvelden leeg");

    // With a width of 32, Previous (294) ends where Next (326) begins, while First (258) and Last
    // (362) each stand 4 units apart from that pair.
    FirstBtn = MakeNavButton(TCommand::First, 258, L"FIRST");
    PreviousBtn = MakeNavButton(TCommand::Previous, 294, L"PREVIOUS");
    NextBtn = MakeNavButton(TCommand::Next, 326, L"NEXT");
    LastBtn = MakeNavButton(TCommand::Last, 362, L"LAST");

    // An invisible click area over the maker's name in the background picture.
    TesmarBtn = Named(CommandInfo(TCommand::Tesmar).Control, Make<TBaseBtn>());
    // Placed by hand because its height of 25 differs from the makers' sizes. The area has to
    // follow the background picture: if the name moves there, these numbers move too.
    Place(TesmarBtn, 185, 409, 90, 25);
    TesmarBtn->SetFaceVisible(false);
    TesmarBtn->SetFaceWidth(0.9);
    TesmarBtn->SetFaceHeight(0.9);
    TesmarBtn->SetCaptionXOffset(0.45);
    TesmarBtn->SetCaptionYOffset(0.05);
    TesmarBtn->SetCaptionXRound(2);
    TesmarBtn->SetCaptionYRound(2);
    TesmarBtn->SetShadowColor(ui::colors::Black);
    TesmarBtn->SetShadowXOffset(0.02);
    TesmarBtn->SetShadowYOffset(0.05);
    TesmarBtn->SetHint("Ga naar de Tesmar Software website");
    TesmarBtn->SetShowHint(true);
    TesmarBtn->SetCursor(crHandPoint);

    // Stands below the last command button on purpose; one made further down would get no click
    // handler.
    WireCommands();

    SectionsLbl = MakeLabel("SectionsLbl", 18, 39, 131, "Rubrieken", false, 0);
    CurItemLbl = MakeLabel("CurItemLbl", 243, 284, 35, "Citaat", true, 1);
    // 8 pixels further right than the position edit's first design, which held six digits.
    TotalItemsLbl = MakeLabel("TotalItemsLbl", 339, 284, 21, "van ", true, -1);
    // The width of 21 is only a start: the label grows with its text, and being left-aligned it
    // grows to the right, away from the edit.
    TotalItemsLbl->SetAutoSize(true);
    SearchLbl = MakeLabel("SearchLbl", 498, 38, 124, "Trefwoorden", false, 0);
    AuthorLbl = MakeLabel("AuthorLbl", 499, 111, 106, "Auteur", false, 0);
    // The letter labels stand above the spinners, in the same column (left 618, width 15). Screen
    // readers get the letter as the spinner's value, through WireMainAccess.
    AuthorSortLbl = MakeLabel("AuthorSortLbl", 618, 111, 15, "-", false, 0);
    AuthorLifetimeLbl = MakeLabel("AuthorLifetimeLbl", 498, 154, 124, "Levensjaar auteur", false, 0);
    AuthorKindLbl = MakeLabel("AuthorKindLbl", 499, 198, 106, "Soort Auteur", false, 0);
    AuthorKindSortLbl = MakeLabel("AuthorKindSortLbl", 618, 198, 15, "-", false, 0);
    SourceLbl = MakeLabel("SourceLbl", 499, 241, 106, "Bron", false, 0);
    SourceSortLbl = MakeLabel("SourceSortLbl", 618, 241, 15, "-", false, 0);
    PublisherLbl = MakeLabel("PublisherLbl", 499, 285, 106, "Uitgever", false, 0);
    PublisherSortLbl = MakeLabel("PublisherSortLbl", 618, 285, 15, "-", false, 0);
    YearLbl = MakeLabel("YearLbl", 498, 329, 124, "Jaar van publicatie", false, 0);

    SearchGauge = Named("SearchGauge", Make<ui::Gauge>());
    Place(SearchGauge, 493, 375, 136, 6);
    SearchGauge->SetForeColor(ui::colors::Black);
    SearchGauge->SetBackColor(ui::colors::White);
    SearchGauge->SetBorder(false);
    SearchGauge->SetShowText(false);
    // Starts hidden, in the free strip between the year field, which ends at 368, and the search
    // button at 390.
    SearchGauge->SetVisible(false);

    anImage = Named("anImage", Make<ui::Image>());
    Place(anImage, 5, 5, 30, 30);
    anImage->SetVisible(false);

    // Windowed controls take the window's colour and font unless set otherwise.
    auto windowed = [this](const char* name, ui::WinControl* c, int left, int top, int width, int height,
                           int tabOrder) {
        // Gets a control that is already made, as the lists need bounds at creation. What it sets
        // are defaults: callers change them after this call, as the spinners and HintPnl do with
        // the tab stop.
        Named(name, c);
        Place(c, left, top, width, height);
        c->SetParentColor(true);
        // The numbers run from 0 to 14 in the order of creation, so a control put in between means
        // renumbering those after it.
        c->SetTabOrder(tabOrder);
        c->SetTabStop(true);
        c->SetShowHint(true);
    };

    SectionLst = Make<TSectionOutline>();
    windowed("SectionLst", SectionLst, 9, 57, 147, 233, 0);
    SectionLst->SetBorder(false);
    // The unscaled height; FitToLayoutScale replaces it with one for the screen's scale and class.
    SectionLst->SetItemHeight(kTreeItemHeight);
    SectionLst->SetDrawFocusRect(true);
    SectionLst->SetCursor(crHandPoint);
    SectionLst->OnDrawItem = [this](ui::Outline&, int row, const RECT& r, bool selected) {
        SectionLstDrawItem(row, r, selected);
    };
    SectionLst->OnMouseMove = [this](ui::Control&, ui::ShiftState, int x, int y) { SectionLstMouseMove(x, y); };
    // The mouse and key handlers pass on neither place nor key: both open the item that the tree
    // has selected at that moment.
    SectionLst->OnMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) { SectionLstMouseUp(); };
    SectionLst->OnKeyUp = [this](ui::Control&, WORD&, ui::ShiftState) { SectionLstKeyUp(); };

    // The form owns the menu and the memo gets a bare pointer, so the menu must be made first and
    // stay as long as the memo can use it.
    DumPopup = std::make_unique<ui::PopupMenu>();
    DumPopup->Add("");  // DumPopUpItem1: neither caption nor handler

    Quote = Make<ui::Memo>();
    windowed("Quote", Quote, 220, 51, 208, 215, 1);
    Quote->SetReadOnly(true);
    Quote->SetBorder(ui::BorderStyle::None);
    Quote->SetFont(ArialFont(ui::colors::White, ui::fsBold));
    Quote->SetCursor(ui::cursors::IBeam);
    Quote->SetPopupMenu(DumPopup.get());
    Quote->OnKeyUp = [this](ui::Control&, WORD&, ui::ShiftState) { QuoteKeyUp(); };

    CurItemEdit = Make<ui::Edit>();
    // Wide enough for the seven digits of a million quotations, at every screen class.
    windowed("CurItemEdit", CurItemEdit, 285, 284, 48, 15, 2);
    CurItemEdit->SetBorder(ui::BorderStyle::None);
    CurItemEdit->SetCursor(ui::cursors::IBeam);
    CurItemEdit->OnExit = [this](ui::Control&) { CurItemEditExit(); };
    CurItemEdit->OnKeyUp = [this](ui::Control&, WORD& key, ui::ShiftState shift) { CurItemEditKeyUp(key, shift); };

    SearchEdit = Make<ui::Edit>();
    windowed("SearchEdit", SearchEdit, 492, 53, 138, 22, 3);
    SearchEdit->SetCursor(ui::cursors::IBeam);

    // Makes a list of the search panel; place and size are the same for all but the top. Sorting
    // is settled at creation, because a Windows combo box takes it as a style when it is made.
    auto lookup = [&](const char* name, bool sorted, int top, int tabOrder) {
        constexpr int left = 492, width = 123, height = 22;
        // Made at its place: a combo box moved after it is made lays itself and its list out
        // again, and the placing below then finds it there.
        const ui::ScaledBounds at = ui::ScaleBounds(left, top, width, height, scaleM_, scaleD_);
        // A RECT holds edges, not sizes, hence the sums: unscaled, the author list runs from 492
        // to 615 across and from 127 to 149 down.
        const RECT bounds{at.Left, at.Top, at.Left + at.Width, at.Top + at.Height};
        auto* c = Make<ui::ComboBox>(sorted, &bounds);
        windowed(name, c, left, top, width, height, tabOrder);
        c->SetItemHeight(kListItemHeight);
        c->SetHint("Alt + Letter om te sorteren");
        c->SetCursor(crHandPoint);
        return c;
    };
    // For the two year fields, which take at most five typed characters.
    auto shortEdit = [&](const char* name, int top, int tabOrder) {
        auto* e = Make<ui::Edit>();
        windowed(name, e, 492, top, 138, 22, tabOrder);
        e->SetMaxLength(5);
        e->SetCursor(ui::cursors::IBeam);
        return e;
    };
    // Only the author list is made sorted. The lists and fields are created from top to bottom, so
    // that Tab goes down the panel.
    AuthorLst = lookup("AuthorLst", true, 127, 4);
    AuthorLifetimeEdit = shortEdit("AuthorLifetimeEdit", 171, 5);
    AuthorKindLst = lookup("AuthorKindLst", false, 214, 6);
    SourceLst = lookup("SourceLst", false, 258, 7);
    PublisherLst = lookup("PublisherLst", false, 302, 8);
    YearEdit = shortEdit("YearEdit", 346, 9);

    // Loaded once, ahead of the four spinners that share the two pictures.
    ui::Bitmap spinUp, spinDown;
    LoadBitmapResource("", "SPINUP", Handle(), spinUp);
    LoadBitmapResource("", "SPINDOWN", Handle(), spinDown);
    auto spinner = [&](const char* name, int top, int tabOrder) {
        auto* s = Make<ui::SpinButton>();
        windowed(name, s, 618, top, 15, 22, tabOrder);
        s->SetTabStop(false);  // Tab moves among the tree, the memo, the edits and the lists only
        s->SetHint("Alt + Letter of klik om te sorteren op volgende of vorige letter");
        s->UpGlyph().Assign(&spinUp);
        s->DownGlyph().Assign(&spinDown);
        s->SetCursor(crHandPoint);
        return s;
    };
    // The tops repeat those of the lists (127, 214, 258 and 302), and 618 leaves 3 units after a
    // list's right edge at 615. A list that moves must take its spinner along.
    AuthorSortSpinner = spinner("AuthorSortSpinner", 127, 10);
    AuthorKindSortSpinner = spinner("AuthorKindSortSpinner", 214, 11);
    SourceSortSpinner = spinner("SourceSortSpinner", 258, 12);
    PublisherSortSpinner = spinner("PublisherSortSpinner", 302, 13);

    // Made last, so that it lies above whatever it covers when shown.
    HintPnl = Make<ui::Panel>();
    windowed("HintPnl", HintPnl, 110, 16, 80, 17, 14);
    // Takes back the parent colour that windowed has set, so that the yellow below holds.
    HintPnl->SetParentColor(false);
    HintPnl->SetColor(ui::colors::Yellow);
    HintPnl->SetFont(ArialFont(ui::colors::Black));
    HintPnl->SetBorder(ui::BorderStyle::Single);
    HintPnl->SetTabStop(false);
    HintPnl->SetVisible(false);

    // Comes at the end, when every list, field and spinner of the search panel exists.
    WireSearchPanel();
}
