#pragma once
// Windowed controls: they own an HWND and host windowless children (see Control.h).
#include "platform/Control.h"
#include "platform/WindowlessHost.h"

namespace ui {

// A control with its own window. Own window classes and stock controls (subclassed) alike.
class WinControl : public Control {
public:
    explicit WinControl(WinControl* parent = nullptr);
    ~WinControl() override;

    HWND Handle() const { return hwnd_; }
    bool IsWindowed() const override { return true; }
    static WinControl* FromHandle(HWND hwnd);

    // Makes a child owned by this control; it is destroyed with it.
    template <class T, class... Args>
    T* Make(Args&&... args)
    {
        auto owned = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* p = owned.get();
        owned_.push_back(std::move(owned));
        return p;
    }
    // Children in z-order, bottom first.
    const std::vector<Control*>& Children() const { return host_.Children(); }
    void BringToFront(Control& child) { host_.BringToFront(child); }
    void SendToBack(Control& child) { host_.SendToBack(child); }
    // The topmost visible (and unless allowDisabled, enabled) windowless child at a client point.
    Control* ControlAt(POINT p, bool allowDisabled = false) const { return host_.ControlAt(p, allowDisabled); }
    // Called by a child as it comes to this parent (on top of the z-order), leaves it or
    // hides; a child that leaves and was owned is no longer deleted with the parent.
    void AddChild(Control& child) { host_.Add(child); }
    void RemoveChild(Control& child);
    void ChildHidden(const Control& child) { host_.ChildHidden(child); }
    // Children with Align::Client take the whole client area.
    void RealignChildren();

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    bool Focused() const;
    bool CanFocus() const;
    virtual void SetFocus();

    std::string Text() const override;
    void SetText(const std::string& text) override;
    void Invalidate() override;
    void Repaint() override;
    void ChangeScale(int m, int d) override;
    void SetParent(WinControl* parent) override;

    KeyEvent OnKeyDown, OnKeyUp;
    KeyPressEvent OnKeyPress;
    NotifyEvent OnEnter, OnExit;
    virtual void KeyDown(WORD& key, ShiftState shift)
    {
        if (OnKeyDown) OnKeyDown(*this, key, shift);
    }
    virtual void KeyUp(WORD& key, ShiftState shift)
    {
        if (OnKeyUp) OnKeyUp(*this, key, shift);
    }
    virtual void KeyPress(wchar_t& ch)
    {
        if (OnKeyPress) OnKeyPress(*this, ch);
    }
    virtual void DoEnter()
    {
        if (OnEnter) OnEnter(*this);
    }
    virtual void DoExit()
    {
        if (OnExit) OnExit(*this);
    }

    // The window procedure's handler. Nothing may throw out of it.
    virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // A message that the parent received from this control (WM_COMMAND, WM_NOTIFY,
    // WM_CTLCOLOR*, WM_DRAWITEM, WM_MEASUREITEM, scroll messages). True when handled.
    virtual bool OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Paints the background and the windowless children into dc (client coordinates).
    void PaintClient(HDC dc, const RECT& clip);
    virtual HPALETTE GetPalette() { return nullptr; }

protected:
    struct CreateSpec {
        const wchar_t* className = nullptr;  // nullptr: the program's own plain class
        DWORD style = 0;
        DWORD exStyle = 0;
        bool ownClass = true;  // false: a stock control, subclassed after creation
    };
    // Creates the window as a child of the parent's window (or top-level for no parent).
    bool CreateHandle(const CreateSpec& creation, HWND owner = nullptr);
    void DestroyHandle();
    // Sets or clears a style bit (index GWL_STYLE or GWL_EXSTYLE) and lets the frame follow.
    void SetStyleBit(int index, DWORD bit, bool on);
    LRESULT DefaultMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The own painting under the windowless children (default: fill with the colour).
    virtual void PaintBackground(ui::Canvas& canvas, const RECT& clip);
    // Routes a key message through the form's key preview and this control's handlers.
    // True when a handler cleared the key (the message is then not passed on).
    bool HandleKeyMessage(UINT msg, WPARAM wParam);
    // The parts of OnMessage by kind of message (own windows; stock controls paint and size
    // themselves). The bool ones return true when they answered the message.
    virtual LRESULT OnPaintMessage(UINT msg, WPARAM wParam);  // WM_ERASEBKGND, WM_PAINT, WM_PRINTCLIENT
    virtual bool OnSetCursor(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual bool OnContextMenu(LPARAM lParam);
    // WM_COMMAND, WM_NOTIFY and the others that a child window sends its parent.
    virtual bool OnChildMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual void OnSize();
    virtual bool OnPaletteMessage(UINT msg, WPARAM wParam, LRESULT& result);
    // Brush for WM_CTLCOLOR* of a stock control in its colour, text in its font colour.
    LRESULT ColorReply(HDC dc);
    void BoundsChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void TextChanged() override {}

    HWND hwnd_ = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK StockProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT SafeMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void ApplyWindowFont();

    WindowlessHost host_{*this};
    std::vector<std::unique_ptr<Control>> owned_;
    bool stock_ = false;
    WNDPROC stockProc_ = nullptr;  // a system control's own window procedure
    int tabOrder_ = 0;
    bool tabStop_ = false;
    GdiPtr<HFONT> hfont_;
    GdiPtr<HBRUSH> colorBrush_;
    Color colorBrushColor_ = 0xFFFFFFFFu;
};

}  // namespace ui
