#pragma once
// The background control: fills its window (aligned to the client area, below every
// other control) with a picture in one of the draw styles and a frame over it.
//
//   auto* bk = form.Make<TBkControl>();  form.SendToBack(*bk);
//   bk->SetAlign(ui::Align::Client);
//   bk->Background().Brush().SetStyle(ui::BrushStyle::Clear);
//   bk->Background().SetImageDrawStyle(idsTopLeft);
//   bk->Background().Image().Assign(&bitmap);   // repaints
#include "controls/Basics.h"
#include "controls/GrphPrps.h"

class TBkControl : public ui::GraphicControl {
public:
    explicit TBkControl(ui::WinControl* owner = nullptr);
    ~TBkControl() override;

    TBackground& Background() { return background_; }
    const TBackground& Background() const { return background_; }
    // Copies the given background into the owned one.
    void SetBackground(const TBackground& background) { background_.CopyFrom(background); }

    void Paint() override;
    HPALETTE GetPalette() override { return ScreenPalette(); }

private:
    void PaintPicture(ui::Canvas& canvas, const ui::Graphic* picture);
    TBackground background_;
    bool painting_ = false;
};
