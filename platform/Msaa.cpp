#include "platform/Msaa.h"

#include "platform/Gdi.h"
#include "platform/SystemLibrary.h"

namespace ui::msaa {

long MsaaRole(AccRole role)
{
    switch (role) {
    case AccRole::Client:
        return ROLE_SYSTEM_CLIENT;
    case AccRole::Dialog:
        return ROLE_SYSTEM_DIALOG;
    case AccRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case AccRole::Text:
        return ROLE_SYSTEM_TEXT;
    case AccRole::ComboBox:
        return ROLE_SYSTEM_COMBOBOX;
    case AccRole::Outline:
        return ROLE_SYSTEM_OUTLINE;
    case AccRole::OutlineItem:
        return ROLE_SYSTEM_OUTLINEITEM;
    case AccRole::SpinButton:
        return ROLE_SYSTEM_SPINBUTTON;
    case AccRole::CheckButton:
        return ROLE_SYSTEM_CHECKBUTTON;
    case AccRole::ProgressBar:
        return ROLE_SYSTEM_PROGRESSBAR;
    case AccRole::None:
        break;
    }
    return ROLE_SYSTEM_CLIENT;
}

long MsaaStates(unsigned s)
{
    long out = 0;
    const struct {
        unsigned ours;
        long msaa;
    } map[] = {{accstate::Pressed, STATE_SYSTEM_PRESSED},     {accstate::Focusable, STATE_SYSTEM_FOCUSABLE},
               {accstate::Focused, STATE_SYSTEM_FOCUSED},     {accstate::Selectable, STATE_SYSTEM_SELECTABLE},
               {accstate::Selected, STATE_SYSTEM_SELECTED},   {accstate::Expanded, STATE_SYSTEM_EXPANDED},
               {accstate::Collapsed, STATE_SYSTEM_COLLAPSED}, {accstate::ReadOnly, STATE_SYSTEM_READONLY},
               {accstate::Checked, STATE_SYSTEM_CHECKED},     {accstate::Unavailable, STATE_SYSTEM_UNAVAILABLE},
               {accstate::Invisible, STATE_SYSTEM_INVISIBLE}};
    for (const auto& m : map)
        if (s & m.ours) out |= m.msaa;
    return out;
}

// The accessibility libraries are loaded when a screen reader first asks for a window's
// object; a run without one never loads them.
BSTR AllocText(const wchar_t* text, UINT length)
{
    static const auto f = SystemFunction<decltype(&::SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
    return f ? f(text, length) : nullptr;
}

// What VariantInit does, without loading its library for it.
void ClearVariant(VARIANT* v) { v->vt = VT_EMPTY; }

HRESULT StandardObject(HWND hwnd, void** out)
{
    static const auto f =
        SystemFunction<decltype(&::CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    return f ? f(hwnd, OBJID_CLIENT, __uuidof(IAccessible), out) : E_FAIL;
}

LRESULT ObjectAnswer(WPARAM wParam, IAccessible* object)
{
    static const auto f = SystemFunction<decltype(&::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    return f ? f(__uuidof(IAccessible), wParam, object) : 0;
}

HRESULT GiveText(const std::string& text, BSTR* out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    const std::wstring w = Widen(text);
    *out = AllocText(w.data(), static_cast<UINT>(w.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace ui::msaa
