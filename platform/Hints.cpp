#include "platform/Control.h"

#include "platform/Form.h"

#include <commctrl.h>

namespace ui {

void Control::UpdateHintTool()
{
    // Windowless controls are tools over their parent's window; windowed ones over their own.
    Form* f = ParentForm();
    if (!f || !parent_ || !parent_->Handle())
        return;
    auto* self = IsWindowed() ? static_cast<WinControl*>(this) : nullptr;
    if (self && !self->Handle())
        return;
    HWND tip = f->HintWindow();
    if (!tip)
        return;
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    if (self) {
        ti.hwnd = parent_->Handle();
        ti.uId = reinterpret_cast<UINT_PTR>(self->Handle());
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    } else {
        ti.hwnd = parent_->Handle();
        ti.uId = reinterpret_cast<UINT_PTR>(this);
        ti.uFlags = TTF_SUBCLASS;
        ti.rect = bounds_;
    }
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    if (!visible_ || hint_.empty() || !ShowHint())
        return;
    std::wstring text = Widen(hint_);
    ti.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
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
