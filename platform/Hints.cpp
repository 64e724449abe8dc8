#include "platform/Control.h"

#include "platform/Form.h"

#include <commctrl.h>

namespace ui {

namespace {

// The one description of a control as a tool of its form's tooltip window: windowless
// controls are tools over their parent's window, windowed ones over their own.
TOOLINFOW ToolOf(const Control& c)
{
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = c.Parent()->Handle();
    if (c.IsWindowed()) {
        ti.uId = reinterpret_cast<UINT_PTR>(static_cast<const WinControl&>(c).Handle());
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    } else {
        ti.uId = reinterpret_cast<UINT_PTR>(&c);
        ti.uFlags = TTF_SUBCLASS;
        ti.rect = c.BoundsRect();
    }
    return ti;
}

}  // namespace

void Control::UpdateHintTool()
{
    Form* f = ParentForm();
    if (!f || !parent_ || !parent_->Handle()) return;
    if (IsWindowed() && !static_cast<WinControl*>(this)->Handle()) return;
    HWND tip = f->HintWindow();
    if (!tip) return;
    TOOLINFOW ti = ToolOf(*this);
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    if (!visible_ || hint_.empty() || !ShowHint()) return;
    std::wstring text = Widen(hint_);
    ti.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Control::RemoveHintTool()
{
    // A control going takes its tool along; a form without a tooltip window yet makes none.
    Form* f = ParentForm();
    HWND tip = f ? f->HintWindowIfMade() : nullptr;
    if (!tip || !parent_ || IsWindowed()) return;
    TOOLINFOW ti = ToolOf(*this);
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

HWND Form::HintWindow()
{
    if (!tooltip_ && hwnd_) {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    }
    return tooltip_;
}

}  // namespace ui
