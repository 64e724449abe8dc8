#pragma once
// Screen readers: every window of the program answers WM_GETOBJECT with an IAccessible whose
// children are its controls in reading order. The COM side lives in Accessible.cpp; a control
// tells what it is through the small interface below.
//
//   class TBaseBtn : public GGraphicControl, public ui::Accessible {
//       ui::AccRole AccessibleRole() const override { return ui::AccRole::PushButton; }
//       std::string AccessibleAction() const override { return "Indrukken"; }
//       bool DoAccessibleAction() override { return Press(); }
//   };
//   edit->SetAccessibleLabel(label);        // named by the label beside it
//   button->SetAccessibleShortcut("Ctrl+P");
//
// A windowless control is a simple child of its window's object; a windowed control has an
// object of its own that wraps the system's standard one and answers what that leaves open.
// Unavailable, invisible and focus states come from the control itself; a control adds its own.
#include <windows.h>

#include <string>
#include <vector>

namespace ui {

class Control;
class WinControl;

enum class AccRole {
    None,  // not shown to screen readers (backgrounds, picture holders)
    Client,
    Dialog,
    PushButton,
    StaticText,
    Text,
    ComboBox,
    Outline,
    OutlineItem,
    SpinButton,
    CheckButton,
    ProgressBar,
};

namespace accstate {
constexpr unsigned Pressed = 1, Focusable = 2, Focused = 4, Selectable = 8, Selected = 16, Expanded = 32,
                   Collapsed = 64, ReadOnly = 128, Checked = 256, Unavailable = 512, Invisible = 1024;
}

// An item inside a control: a row of an outline.
struct AccItem {
    AccRole Role = AccRole::None;
    std::string Name;
    std::string Value;
    unsigned States = 0;
    RECT Bounds{};  // in the client area of the control's window
};

class Accessible {
public:
    virtual ~Accessible() = default;

    virtual AccRole AccessibleRole() const = 0;
    // The given name, else the text of the label beside the control, else its own name.
    std::string AccessibleName() const;
    virtual std::string AccessibleDescription() const { return ""; }
    // The text of the value label when one is given, else the control's own value.
    std::string AccessibleValue() const;
    // The control's own states (accstate); unavailable, invisible and focus are added.
    virtual unsigned AccessibleStates() const { return 0; }
    virtual std::string AccessibleAction() const { return ""; }
    // Does what the action says, as the mouse does it; false when that cannot be now.
    virtual bool DoAccessibleAction() { return false; }
    const std::string& AccessibleShortcut() const { return shortcut_; }

    // Items inside the control, 1-based.
    virtual int AccessibleItemCount() const { return 0; }
    virtual AccItem AccessibleItem(int /*index*/) const { return {}; }
    virtual std::string AccessibleItemAction() const { return ""; }
    virtual bool DoAccessibleItemAction(int /*index*/) { return false; }
    // The item that has the focus, 0 for none.
    virtual int AccessibleFocusedItem() const { return 0; }

    void SetAccessibleName(const std::string& name) { name_ = name; }
    void SetAccessibleLabel(const Control* label) { label_ = label; }
    void SetAccessibleValueLabel(const Control* label) { valueLabel_ = label; }
    void SetAccessibleShortcut(const std::string& chord) { shortcut_ = chord; }
    // For a window that hosts controls: a new column of its reading order begins at the left
    // edge of each of these controls (none: one column).
    void SetReadingColumns(std::vector<const Control*> heads) { columnHeads_ = std::move(heads); }
    const std::vector<const Control*>& ReadingColumns() const { return columnHeads_; }

protected:
    virtual std::string OwnAccessibleName() const { return ""; }
    virtual std::string OwnAccessibleValue() const { return ""; }

private:
    std::string name_;
    std::string shortcut_;
    const Control* label_ = nullptr;
    const Control* valueLabel_ = nullptr;
    std::vector<const Control*> columnHeads_;
};

// The controls of a window that screen readers see, in reading order; a child's id is its
// place in this list, from 1.
std::vector<Control*> AccessibleChildren(const WinControl& host);

// Answers WM_GETOBJECT and carries out the actions that screen readers asked for. True
// when the message was one of these.
bool HandleAccessibleMessage(WinControl& window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Events that screen readers follow (EVENT_OBJECT_...), for a control or an item of it.
void NotifyAccessible(const Control& control, DWORD event);
void NotifyAccessibleItem(const WinControl& control, DWORD event, int item);
// A control's text changed: its name, or for an edit or a list its value.
void NotifyAccessibleText(const Control& control);

}  // namespace ui
