#pragma once
// The painted push button: a rounded face with a drop shadow, a glyph per look, a
// caption with an optional offset copy, and for buttons without a face a frame that
// shows the hot and pressed states. All geometry is a fraction of the button's size,
// so the button scales with its window.
//
//   auto* b = form.Make<TBaseBtn>();
//   b->SetBounds(325, 410, 120, 20);
//   b->Brush().SetColor(ui::colors::Navy);
//   b->SetFaceWidth(0.95); b->SetFaceHeight(0.7);
//   b->SetCaption("Afdrukken");
//   b->OnClick = [this](ui::Control&) { PrintBtnClick(); };
#include "controls/Basics.h"
#include "platform/Accessible.h"

// Cursor numbers of the two hands that every button installs.
constexpr int crHandPoint = -19;  // "HandCursor": the pointing hand
constexpr int crHandNoFingers = -20;  // "HandNoFingersCursor": the hand without finger

// The geometry and glyph rules, free of any window.
namespace btn {

// Nearest integer, halves to the even neighbour.
int Round(double v);

struct Fractions {
    double faceX = 0, faceY = 0, faceW = 0.8, faceH = 0.5;
    double glyphX = 0, glyphY = 0, glyphW = 0.2, glyphH = 0.8;
    double shadowX = 0, shadowY = 0;
    double captionX = 0, captionY = 0;
};

// The face, or with shifted the shadow (and the face of the pressed look).
RECT Face(const Fractions& f, int w, int h, bool shifted);
// The area of a stretched glyph, shifted in the pressed look.
RECT GlyphArea(const Fractions& f, int w, int h, bool shifted);
// Top-left corner of an unscaled glyph of gw x gh.
POINT GlyphPlace(const Fractions& f, int w, int h, int gw, int gh, bool centred, bool pressed);
// Top-left corner of the caption.
POINT CaptionPlace(const Fractions& f, int w, int h, bool pressed);

enum class Look { Up, Pressed, Disabled };
enum class GlyphSlot { None, Up, Down, Disabled };
// Which glyph a look draws; an empty down or disabled glyph falls back to nothing.
GlyphSlot ChooseGlyph(Look look, bool hasUp, bool hasDown, bool hasDisabled, bool upIsDown);

}  // namespace btn

class TBaseBtn : public GGraphicControl, public ui::Accessible {
public:
    explicit TBaseBtn(ui::WinControl* owner = nullptr);
    ~TBaseBtn() override;

    using GGraphicControl::OnMouseIn;
    using GGraphicControl::OnMouseOut;

    // Face fill and outline; assigning copies, and any change repaints.
    ui::Brush& Brush() { return brush_; }
    ui::Pen& Pen() { return pen_; }
    void SetBrush(const ui::Brush& b) { brush_ = b; }
    void SetPen(const ui::Pen& p) { pen_ = p; }

    // Glyphs; assigning copies without repainting (the next paint shows them).
    ui::Picture& GlyphUp() { return glyphUp_; }
    ui::Picture& GlyphDown() { return glyphDown_; }
    ui::Picture& GlyphDisabled() { return glyphDisabled_; }
    void SetGlyphUp(const ui::Graphic* g) { glyphUp_.Assign(g); }
    void SetGlyphDown(const ui::Graphic* g) { glyphDown_.Assign(g); }
    void SetGlyphDisabled(const ui::Graphic* g) { glyphDisabled_.Assign(g); }

    std::string Caption() const { return Text(); }
    void SetCaption(const std::string& caption) { SetText(caption); }

    bool ButtonIsDown() const { return buttonIsDown_; }
    void SetButtonIsDown(bool v);
    bool ButtonIsHot() const { return buttonIsHot_; }
    void SetButtonIsHot(bool v) { Set(buttonIsHot_, v); }
    ui::Color CaptionPenColor() const { return captionPenColor_; }
    void SetCaptionPenColor(ui::Color v) { Set(captionPenColor_, v); }
    bool CaptionPenVisible() const { return captionPenVisible_; }
    void SetCaptionPenVisible(bool v) { Set(captionPenVisible_, v); }
    double CaptionXOffset() const { return f_.captionX; }
    void SetCaptionXOffset(double v) { Set(f_.captionX, v); }
    double CaptionYOffset() const { return f_.captionY; }
    void SetCaptionYOffset(double v) { Set(f_.captionY, v); }
    int CaptionXRound() const { return captionXRound_; }
    void SetCaptionXRound(int v) { Set(captionXRound_, v); }
    int CaptionYRound() const { return captionYRound_; }
    void SetCaptionYRound(int v) { Set(captionYRound_, v); }
    double FaceHeight() const { return f_.faceH; }
    void SetFaceHeight(double v) { Set(f_.faceH, v); }
    bool FaceVisible() const { return faceVisible_; }
    void SetFaceVisible(bool v) { Set(faceVisible_, v); }
    double FaceWidth() const { return f_.faceW; }
    void SetFaceWidth(double v) { Set(f_.faceW, v); }
    double FaceXOffset() const { return f_.faceX; }
    void SetFaceXOffset(double v) { Set(f_.faceX, v); }
    double FaceYOffset() const { return f_.faceY; }
    void SetFaceYOffset(double v) { Set(f_.faceY, v); }
    bool GlyphCentered() const { return glyphCentered_; }
    void SetGlyphCentered(bool v);
    double GlyphHeight() const { return f_.glyphH; }
    void SetGlyphHeight(double v) { Set(f_.glyphH, v); }
    bool GlyphStretched() const { return glyphStretched_; }
    void SetGlyphStretched(bool v);
    bool GlyphUpIsGlyphDown() const { return glyphUpIsGlyphDown_; }
    void SetGlyphUpIsGlyphDown(bool v) { Set(glyphUpIsGlyphDown_, v); }
    double GlyphWidth() const { return f_.glyphW; }
    void SetGlyphWidth(double v) { Set(f_.glyphW, v); }
    double GlyphXOffset() const { return f_.glyphX; }
    void SetGlyphXOffset(double v) { Set(f_.glyphX, v); }
    double GlyphYOffset() const { return f_.glyphY; }
    void SetGlyphYOffset(double v) { Set(f_.glyphY, v); }
    ui::Color ShadowColor() const { return shadowColor_; }
    void SetShadowColor(ui::Color v) { Set(shadowColor_, v); }
    double ShadowXOffset() const { return f_.shadowX; }
    void SetShadowXOffset(double v) { Set(f_.shadowX, v); }
    double ShadowYOffset() const { return f_.shadowY; }
    void SetShadowYOffset(double v) { Set(f_.shadowY, v); }

    // True from a mouse button going down on the button until a button goes up.
    bool Pressed() const { return pressed_; }

    // For a window scaled by a ratio: makes the caption's font a pixel smaller at a time
    // until its ink, up and pressed, keeps a pixel of face between itself and the outline,
    // as the unscaled layout does. Fonts and letters grow in whole pixels, so a scaled
    // caption can outgrow its scaled face by one. Does nothing without a face or caption.
    void FitCaptionInFace();

    // What a click does, when a click could reach the button: enabled, shown, and its
    // window not held off by a modal dialog. False when it could not.
    bool Press();

    // Read as a push button named by its caption (or the given name, or its hint), its hint
    // the description; "Indrukken" presses it.
    ui::AccRole AccessibleRole() const override { return ui::AccRole::PushButton; }
    std::string AccessibleDescription() const override { return Hint(); }
    unsigned AccessibleStates() const override { return buttonIsDown_ ? ui::accstate::Pressed : 0; }
    std::string AccessibleAction() const override { return "Indrukken"; }
    bool DoAccessibleAction() override { return Press(); }

    void Paint() override;
    HPALETTE GetPalette() override { return ScreenPalette(); }
    void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
    void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;

protected:
    std::string OwnAccessibleName() const override;

private:
    template <class T>
    void Set(T& field, T value)
    {
        if (field == value) return;
        field = value;
        Invalidate();
    }
    void DrawGlyph(ui::Canvas& canvas, const ui::Picture& glyph, bool pressed);
    void DrawFrame(ui::Canvas& canvas, ui::Color topLeft, ui::Color bottomRight);
    const ui::Picture* GlyphFor(btn::Look look) const;

    ui::Brush brush_;
    ui::Pen pen_;
    ui::Picture glyphUp_, glyphDown_, glyphDisabled_;
    btn::Fractions f_;
    bool buttonIsDown_ = false;
    bool buttonIsHot_ = false;
    ui::Color captionPenColor_ = ui::colors::Black;
    bool captionPenVisible_ = false;
    int captionXRound_ = 0;
    int captionYRound_ = 0;
    bool faceVisible_ = true;
    bool glyphCentered_ = false;
    bool glyphStretched_ = false;
    bool glyphUpIsGlyphDown_ = false;
    ui::Color shadowColor_ = ui::colors::Gray;
    bool pressed_ = false;
};
