#pragma once
// Functions of system libraries looked up when first called, from the system folder: a
// library the program imports is loaded and started with every run, and most runs never
// print, open a web page or answer a screen reader. Also the functions of newer systems,
// which the shipping target may lack.
//
//   static const auto f = ui::SystemFunction<decltype(&::PrintDlgW)>(L"comdlg32.dll", "PrintDlgW");
//   if (f) f(&pd);
#include <windows.h>

namespace ui {

// The function NAME of the system library LIBRARY, which is loaded once and kept for the
// run; nullptr when the library or the function is missing.
FARPROC SystemProc(const wchar_t* library, const char* name);

template <typename F>
F SystemFunction(const wchar_t* library, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(SystemProc(library, name)));
}

}  // namespace ui
