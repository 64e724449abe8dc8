#pragma once
// Controls: the common base and windowless controls painted by their parent; windowed
// controls, which own an HWND and host windowless children, are in WinControl.h.
//
//   class MyButton : public ui::GraphicControl {
//   public:
//       using GraphicControl::GraphicControl;              // MyButton(ui::WinControl* parent)
//       void Paint() override { Canvas().Rectangle(0, 0, Width(), Height()); }
//       void MouseEnter() override { GraphicControl::MouseEnter(); /* hover */ }
//   };
//   auto* b = form.Make<MyButton>();                        // owned by the form, top of z-order
//   b->SetBounds(10, 300, 150, 20);
//   b->OnClick = [](ui::Control&) { ... };
//
// The parent paints its windowless children in z-order (creation order, BringToFront/SendToBack)
// under its windowed children, hit-tests them from the top, keeps the mouse captured for the
// child that got the left button down until it goes up, calls MouseEnter/MouseLeave when the
// pointer moves onto or off a child, and shows each child's hint as a tooltip.
// A windowless control draws in Paint() on Canvas() with its own top-left corner as origin;
// PaintTo() draws it into any DC (tests, printing).
#include "platform/Canvas.h"
#include "platform/MouseInput.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Control;
class WinControl;
class Form;
class PopupMenu;

enum class Align { None, Client };
enum class TextAlign { Left, Right, Center };

// Cursor numbers of the screen's cursor table (Screen().SetCursorHandle replaces one).
namespace cursors {
constexpr int Default = 0, None = -1, Arrow = -2, Cross = -3, IBeam = -4, HourGlass = -11, No = -18, AppStart = -19,
              Help = -20, HandPoint = -21;
}

using NotifyEvent = std::function<void(Control& sender)>;
using MouseEvent = std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Control& sender, ShiftState shift, int x, int y)>;
using KeyEvent = std::function<void(Control& sender, WORD& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Control& sender, wchar_t& ch)>;

class Control {
public:
    explicit Control(WinControl* parent = nullptr);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    WinControl* Parent() const { return parent_; }
    // Moves the control to another parent (on top of its z-order); nullptr takes it out.
    virtual void SetParent(WinControl* parent);
    Form* ParentForm() const;
    virtual bool IsWindowed() const { return false; }

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.right - bounds_.left; }
    int Height() const { return bounds_.bottom - bounds_.top; }
    RECT BoundsRect() const { return bounds_; }
    RECT ClientRect() const { return RECT{0, 0, Width(), Height()}; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
    Align GetAlign() const { return align_; }
    void SetAlign(Align a);

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);

    // The control's font; changing it turns ParentFont off. Children with ParentFont follow.
    ui::Font& Font() { return font_; }
    const ui::Font& Font() const { return font_; }
    void SetFont(const ui::Font& f) { font_ = f; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);

    int Cursor() const { return cursor_; }
    void SetCursor(int cursorNumber) { cursor_ = cursorNumber; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const;
    void SetShowHint(bool v);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool v);
    // Off: a quick second press arrives as a press (and can click again), not as a double click.
    bool DoubleClicks() const { return doubleClicks_; }
    void SetDoubleClicks(bool v) { doubleClicks_ = v; }
    PopupMenu* GetPopupMenu() const { return popup_; }
    void SetPopupMenu(PopupMenu* m) { popup_ = m; }

    // The caption of a windowless control, the window text of a windowed one.
    virtual std::string Text() const { return text_; }
    virtual void SetText(const std::string& text);

    // Schedules a repaint of the control's area.
    virtual void Invalidate();
    // Repaints at once.
    virtual void Repaint();

    // Scales position, size and (unless taken from the parent) font by m/d.
    virtual void ChangeScale(int m, int d);

    // Events, set by the form to its handlers.
    NotifyEvent OnClick, OnDblClick;
    MouseEvent OnMouseDown, OnMouseUp;
    MouseMoveEvent OnMouseMove;
    int Tag = 0;

    // Behaviour that descendants extend; the defaults call the events.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
    virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);
    virtual void MouseMove(ShiftState shift, int x, int y);
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    // Mouse input in client coordinates; keeps the click state (left down and up inside: Click).
    void HandleMouse(const MouseInput& m);
    void HandleMouseDown(MouseButton button, ShiftState shift, int x, int y, bool dbl);
    void HandleMouseUp(MouseButton button, ShiftState shift, int x, int y);

    // Called by the parent when its font or colour changes, and as it is destroyed with the
    // control still on it (the control is then left without a parent).
    void ParentFontChanged();
    void ParentColorChanged();
    void ParentDestroyed() { parent_ = nullptr; }

protected:
    virtual void BoundsChanged() {}
    virtual void VisibleChanged();
    virtual void EnabledChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    virtual void ColorChanged() { Invalidate(); }
    virtual void TextChanged() { Invalidate(); }
    // Adds, changes or removes the control's tooltip (Hints.cpp).
    void UpdateHintTool();
    void RemoveHintTool();
    // The palette of the form that holds the control, or nullptr.
    HPALETTE FormPalette() const;
    // Whether a window is on the screen (marking a hidden one for painting is wasted).
    static bool OnScreen(HWND hwnd);

    WinControl* parent_ = nullptr;
    RECT bounds_{0, 0, 0, 0};
    std::string text_;
    bool visible_ = true;

private:
    Align align_ = Align::None;
    bool enabled_ = true;
    ui::Font font_;
    bool parentFont_ = true;
    bool inheriting_ = false;
    Color color_ = colors::BtnFace;
    bool parentColor_ = false;
    int cursor_ = cursors::Default;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    PopupMenu* popup_ = nullptr;
    bool clicked_ = false;
    bool doubleClicks_ = true;
};

// A control without a window of its own, painted by its parent.
class GraphicControl : public Control {
public:
    explicit GraphicControl(WinControl* parent = nullptr);

    // The canvas of the paint under way (not attached outside Paint).
    ui::Canvas& Canvas() { return canvas_; }
    virtual void Paint() {}
    // Paints the control into dc with its top-left corner at (x, y) of the DC.
    void PaintTo(HDC dc, int x, int y);
    // The palette that the control draws with, or nullptr.
    virtual HPALETTE GetPalette() { return nullptr; }

protected:
    // For a control that covers all of its rectangle: draws it at once straight onto its
    // parent's window, without the paint round of Repaint(), whose cost under some systems
    // is several times that of the drawing. Falls back to Repaint() when another control
    // lies over it.
    void RepaintOpaque();

private:
    ui::Canvas canvas_;
};

}  // namespace ui
