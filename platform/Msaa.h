#pragma once
// What a screen reader's MSAA interface is given for the program's accessible objects: the
// roles, states and texts in its own forms, and the standard object and the answer to
// WM_GETOBJECT from oleacc.dll, whose library is loaded only when first needed.
#include <windows.h>

#include <ole2.h>
#include <oleacc.h>

#include <string>

#include "platform/Accessible.h"

namespace ui::msaa {

long MsaaRole(AccRole role);
long MsaaStates(unsigned s);
BSTR AllocText(const wchar_t* text, UINT length);
void ClearVariant(VARIANT* v);
HRESULT StandardObject(HWND hwnd, void** out);
LRESULT ObjectAnswer(WPARAM wParam, IAccessible* object);
// The text as a new BSTR in *out: S_FALSE and nullptr for an empty text.
HRESULT GiveText(const std::string& text, BSTR* out);

}  // namespace ui::msaa
