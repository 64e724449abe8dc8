#pragma once
// Top-level windows.
//
//   class TMyDialog : public ui::Form {
//   public:
//       TMyDialog() {
//           SetBorder(ui::Border::Dialog);
//           SetClientSize(312, 113);
//           SetColor(ui::colors::Navy);
//           SetKeyPreview(true);
//           ok = Make<SomeButton>();  ok->SetBounds(75, 90, 110, 20);
//           ok->OnClick = [this](ui::Control&) { SetModalResult(ui::mrOk); };
//       }
//   };
//   TMyDialog d; d.SetCaption("Vraag"); d.CenterOnScreen();
//   if (d.ShowModal() == ui::mrOk) ...   // the caption bar's close button gives mrCancel
//
// Key preview: with it on, the form's KeyDown/KeyUp/KeyPress (OnKeyUp...) run before those of the
// focused control; a handler that sets the key to 0 keeps it from the control.
#include "platform/Accessible.h"
#include "platform/WinControl.h"

namespace ui {

enum class Border { Single, Dialog, None, Sizeable };
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };
enum class CloseAction { None, Hide, Free };

struct FormOptions {
    const wchar_t* className = L"ParvelForm";  // window class; the main window uses its own
    Border border = Border::Single;
    bool minimizeBox = true;
    bool maximizeBox = false;
};

class Form : public WinControl, public Accessible {
public:
    explicit Form(const FormOptions& options = FormOptions());
    ~Form() override;

    std::string Caption() const { return Text(); }
    void SetCaption(const std::string& caption) { SetText(caption); }
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientSize(int width, int height);
    // Outer size of the window, caption and borders included.
    SIZE OuterSize() const;
    void SetOuterSize(int width, int height);
    // Top-left corner of the window on the screen.
    POINT Position() const;
    void SetPosition(int x, int y);
    void CenterOnScreen();

    Border GetBorder() const { return options_.border; }
    void SetBorder(Border b, bool minimizeBox = true, bool maximizeBox = false);
    bool AlwaysOnTop() const { return onTop_; }
    void SetAlwaysOnTop(bool v);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    void SetIcon(HICON icon);  // not owned

    using WinControl::BringToFront;  // z-order of a child
    // Brings the window to the front (restoring it when minimised).
    void BringToFront();
    // Closes as the caption bar's button does: modal forms end with mrCancel, others ask
    // OnCloseQuery and then hide (or end the program when this is the main form).
    void Close();
    int ShowModal();
    bool Modal() const { return modal_; }
    int GetModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }

    // The focused windowed control of this form.
    WinControl* ActiveControl() const { return active_; }
    void SetActiveControl(WinControl* c);
    // Moves the focus to the next (or previous) tab stop after the given control.
    void SelectNext(WinControl* current, bool forward);

    // Scales the form's client size and font and every control's place, size and font by m/d.
    void ScaleBy(int m, int d);
    // The DPI the form's layout is drawn for: 96 as built. ScaleToDpi scales the layout from
    // it to another; a form scaled by other means records the DPI it reached.
    int LayoutDpi() const { return layoutDpi_; }
    void SetLayoutDpi(int dpi) { layoutDpi_ = dpi; }
    void ScaleToDpi(int dpi);

    // Events.
    std::function<void(Form&, bool& canClose)> OnCloseQuery;
    std::function<void(Form&, CloseAction&)> OnClose;
    NotifyEvent OnShow, OnHide, OnActivate, OnDeactivate;
    // The palette the window realises when it gains the focus (Part of the look on 8-bit screens).
    std::function<HPALETTE()> OnGetPalette;
    // Shortcut keys (ShortcutKeys.h): whether a chord pressed in the form is one, and its command.
    std::function<bool(WORD key, ShiftState shift)> IsShortcut;
    std::function<void(WORD key, ShiftState shift)> OnShortcut;

    // A dialog reads as one; other forms as a window's client area, named by the caption.
    AccRole AccessibleRole() const override;
    // The form has been scaled to another DPI (ScaleToDpi, a move to a monitor of another
    // scale): what it draws at its DPI beyond places, sizes and fonts (pictures, row
    // heights) follows.
    NotifyEvent OnDpiChanged;

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The tooltip window showing the hints of this form's controls (made on first use),
    // and the one made so far (nullptr before the first hint).
    HWND HintWindow();
    HWND HintWindowIfMade() const { return tooltip_; }
    // A control of this form is being destroyed: it is no longer the active one.
    void ControlDestroyed(const WinControl& c)
    {
        if (active_ == &c) active_ = nullptr;
    }
    HPALETTE GetPalette() override { return OnGetPalette ? OnGetPalette() : nullptr; }

protected:
    void VisibleChanged() override;

    std::string OwnAccessibleName() const override { return Caption(); }

private:
    DWORD StyleFor(Border b) const;
    bool QueryClose();
    FormOptions options_;
    bool onTop_ = false;
    bool keyPreview_ = false;
    bool modal_ = false;
    int modalResult_ = mrNone;
    WinControl* active_ = nullptr;
    HWND tooltip_ = nullptr;
    int layoutDpi_ = 96;
};

}  // namespace ui
