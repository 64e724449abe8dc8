#pragma once
// Windowless widgets: a text label, a picture holder and a progress gauge.
//
//   auto* lbl = form.Make<ui::Label>();
//   lbl->SetBounds(18, 39, 131, 14);
//   lbl->SetText("Rubrieken");
//   lbl->SetAlignment(ui::TextAlign::Center);
//   auto* gauge = form.Make<ui::Gauge>();     // also the core's IProgress
//   store.LoadFromFile(path, gauge);
#include "db/Progress.h"
#include "platform/Accessible.h"
#include "platform/WinControl.h"
#include "platform/rules/PaintPace.h"

namespace ui {

// Text on the parent's background (Transparent, the default) or on its own colour.
// An "&" underlines the next character unless ShowAccelChar is off.
class Label : public GraphicControl, public Accessible {
public:
    explicit Label(WinControl* parent = nullptr);
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign a);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool ShowAccelChar() const { return accel_; }
    void SetShowAccelChar(bool v);
    // On: a wrapped text shows only the lines that fit whole; one cut by the bottom edge is left out.
    bool WholeLines() const { return wholeLines_; }
    void SetWholeLines(bool v);
    // On: the label takes the size of its text (keeping its left edge) whenever text or font change.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    void Paint() override;
    // Read as static text: the text as it shows.
    AccRole AccessibleRole() const override { return AccRole::StaticText; }

protected:
    void TextChanged() override;
    void FontChanged() override;
    std::string OwnAccessibleName() const override;

private:
    UINT Format() const;
    void Fit();
    TextAlign align_ = TextAlign::Left;
    bool transparent_ = true;
    bool wordWrap_ = false;
    bool accel_ = true;
    bool wholeLines_ = false;
    bool autoSize_ = false;
};

// Shows a picture: unscaled at the top-left corner, centred, or stretched over the control.
class Image : public GraphicControl {
public:
    explicit Image(WinControl* parent = nullptr);
    ui::Picture& Picture() { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Center() const { return center_; }
    void SetCenter(bool v);
    void Paint() override;

private:
    ui::Picture picture_;
    bool stretch_ = false;
    bool center_ = false;
};

// A horizontal bar from 0 to 100 percent, drawn in ForeColor over BackColor.
class Gauge : public GraphicControl, public IProgress, public Accessible {
public:
    explicit Gauge(WinControl* parent = nullptr);
    ~Gauge() override;
    int Progress() const { return progress_; }
    // Clamped to 0..100. Only a change is drawn, straight onto the window, so that the gauge
    // moves also under a pass that lets no window messages through; at most once a display
    // frame, the drawing of a later change owed until its frame is over.
    void SetProgress(int percent) override;
    // Whether the bar on the screen waits for the drawing of the last change.
    bool DrawingOwed() const { return pace_.Owed(); }
    Color ForeColor() const { return fore_; }
    void SetForeColor(Color c);
    Color BackColor() const { return back_; }
    void SetBackColor(Color c);
    bool Border() const { return border_; }
    void SetBorder(bool v);
    bool ShowText() const { return showText_; }
    void SetShowText(bool v);
    void Paint() override;
    // A progress bar named "Voortgang", its percentage the value.
    AccRole AccessibleRole() const override { return AccRole::ProgressBar; }

    // IProgress: the loops over all records drive the gauge through these.
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    // Lets pending messages through at most once a display frame (the first asking of a
    // pass at once).
    void ProcessMessages() override;

protected:
    std::string OwnAccessibleName() const override { return "Voortgang"; }
    std::string OwnAccessibleValue() const override { return std::to_string(progress_) + "%"; }
    void VisibleChanged() override;

private:
    static void CALLBACK OwedDrawingDue(HWND wnd, UINT, UINT_PTR id, DWORD);
    void DrawOwed();
    void StopOwing();

    PaintPace pace_;
    PaintPace letThroughPace_;  // when pending messages were last let through
    HWND timerWnd_ = nullptr;  // the window whose timer pays the owed drawing
    int progress_ = 0;
    Color fore_ = colors::Black;
    Color back_ = colors::White;
    bool border_ = false;
    bool showText_ = false;
};

}  // namespace ui
