#pragma once
// Windowed controls: typed views over the standard Win32 controls, a panel and a spin button.
//
//   auto* edit = form.Make<ui::Edit>();
//   edit->SetBounds(492, 171, 138, 22);
//   edit->SetMaxLength(5);
//   edit->OnKeyUp = [this](ui::Control& s, WORD& key, ui::ShiftState shift) { ... };
//   auto* list = form.Make<ui::ComboBox>(/*sorted*/ true);
//   list->Items().Add("Goethe");
//
// Every one takes its parent's font unless given its own, and draws its text in its font's
// colour on its own colour (SetParentColor(true) for the parent's). Texts are Windows-1252.
#include "platform/Accessible.h"
#include "platform/WinControl.h"

#include <string>
#include <vector>

namespace ui {

enum class BorderStyle { None, Single };

// A single-line edit. Enter and Escape are left to the key handlers (no beep).
class Edit : public WinControl, public Accessible {
public:
    explicit Edit(WinControl* parent, bool multiLine = false);
    void SetBorder(BorderStyle b);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);  // 0: no limit
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    void SelectAll();
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);
    NotifyEvent OnChange;
    bool OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Read as editable text, the text its value; named by the label beside it.
    AccRole AccessibleRole() const override { return AccRole::Text; }
    std::string AccessibleDescription() const override { return Hint(); }
    unsigned AccessibleStates() const override { return ReadOnly() ? accstate::ReadOnly : 0; }

protected:
    std::string OwnAccessibleValue() const override { return Text(); }

private:
    int maxLength_ = 0;
    std::string shownText_;
};

// A multi-line text, word-wrapped at the right edge, with a vertical scroll bar.
// A popup menu (SetPopupMenu) replaces the edit control's own context menu.
class Memo : public Edit {
public:
    explicit Memo(WinControl* parent);
    // Lines are joined with CR LF.
    void SetLines(const std::vector<std::string>& lines);
    std::vector<std::string> Lines() const;
    // The selection as plain text onto the clipboard.
    void CopyToClipboard();
};

// The item list of a combo box: one message per method (error values noted).
class ComboItems {
public:
    explicit ComboItems(HWND& combo) : combo_(combo) {}
    int Add(const std::string& item);  // index, or CB_ERR / CB_ERRSPACE
    void Clear();
    int Count() const;  // CB_ERR (-1) without a window
    std::string operator[](int index) const;
    int IndexOf(const std::string& item) const;  // exact match ignoring case, or -1
    void Assign(const std::vector<std::string>& items);

private:
    HWND& combo_;
};

// A combo box with an edit part; its Text() is the edit part's.
class ComboBox : public WinControl, public Accessible {
public:
    // Made at its place and closed size when bounds are given (the window is then not moved
    // after it is made), otherwise at the top-left corner, 145 x 22.
    explicit ComboBox(WinControl* parent, bool sorted = false, const RECT* bounds = nullptr);
    ComboItems& Items() { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    int DropDownCount() const { return dropDown_; }
    void SetDropDownCount(int rows);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    bool DroppedDown() const;
    HWND EditHandle() const { return edit_; }
    // The text typed, or stepped to with the arrow keys, changed; also a pick (below).
    NotifyEvent OnChange;
    // A value was chosen from the opened list, by a click on it or Enter. Fired once the
    // list has closed, with the value in the edit part. The Enter that picked is the
    // list's own key: its release reaches no key handler.
    NotifyEvent OnPick;
    bool OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    AccRole AccessibleRole() const override { return AccRole::ComboBox; }
    std::string AccessibleDescription() const override { return Hint(); }
    unsigned AccessibleStates() const override { return DroppedDown() ? accstate::Expanded : accstate::Collapsed; }

protected:
    void BoundsChanged() override;
    void FontChanged() override;
    std::string OwnAccessibleValue() const override { return Text(); }

private:
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
    static UINT PickedMessage();
    // Gives the box its heights and its size, and its place too when move is set.
    void ApplyHeights(bool move = false);
    // The window's height: the closed box with the rows of its opened list.
    int DroppedHeight() const;
    HWND edit_ = nullptr;
    WNDPROC editProc_ = nullptr;  // the edit part's own window procedure
    bool pickPending_ = false;
    bool enterPicked_ = false;
    ComboItems items_{hwnd_};
    int dropDown_ = 8;
    int itemHeight_ = 14;
    // What the box was last given (0: nothing yet): each message makes it lay itself out
    // anew, which costs milliseconds under some systems.
    struct Applied {
        int itemHeight = 0, closed = 0, dropDown = 0, width = 0, height = 0;
    } applied_;
};

// A check box; with an empty caption only the box shows.
class CheckBox : public WinControl, public Accessible {
public:
    explicit CheckBox(WinControl* parent);
    bool Checked() const;
    void SetChecked(bool v);
    bool OnParentNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    AccRole AccessibleRole() const override { return AccRole::CheckButton; }
    unsigned AccessibleStates() const override { return Checked() ? accstate::Checked : 0; }

protected:
    std::string OwnAccessibleName() const override { return Text(); }
};

// A plain windowed area with a centred caption; it hosts windowless and windowed children.
class Panel : public WinControl, public Accessible {
public:
    explicit Panel(WinControl* parent);
    void SetBorder(BorderStyle b);
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign a);
    // Read as the text it shows.
    AccRole AccessibleRole() const override { return AccRole::StaticText; }

protected:
    void PaintBackground(ui::Canvas& canvas, const RECT& clip) override;
    void TextChanged() override { Invalidate(); }
    std::string OwnAccessibleName() const override { return Text(); }

private:
    TextAlign align_ = TextAlign::Center;
};

// Two arrow buttons on top of each other. A press fires OnUpClick/OnDownClick at once and
// again while the button is held; the arrows are the given glyphs or drawn arrows.
class SpinButton : public WinControl, public Accessible {
public:
    explicit SpinButton(WinControl* parent);
    ui::Picture& UpGlyph() { return upGlyph_; }
    ui::Picture& DownGlyph() { return downGlyph_; }
    NotifyEvent OnUpClick, OnDownClick;
    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, ShiftState shift) override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Which half is held: 0 none, 1 up, 2 down.
    int Pressed() const { return pressed_; }
    AccRole AccessibleRole() const override { return AccRole::SpinButton; }
    std::string AccessibleDescription() const override { return Hint(); }

protected:
    void PaintBackground(ui::Canvas& canvas, const RECT& clip) override;

private:
    void Fire();
    void PaintHalf(ui::Canvas& canvas, RECT r, bool down, const ui::Picture& glyph, bool up);
    ui::Picture upGlyph_, downGlyph_;
    int pressed_ = 0;
};

}  // namespace ui
