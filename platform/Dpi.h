#pragma once
// The screen's scale, as dots per inch (96 is 100 %). The program declares itself aware of
// each monitor's scale, so the system hands it device pixels and leaves the scaling to it.
//
//   const int dpi = ui::DpiOfWindow(form.Handle());   // 144 on a monitor at 150 %
//   form.ScaleBy(dpi, ui::kDefaultDpi);
#include <windows.h>

namespace ui {

constexpr int kDefaultDpi = 96;

// The system's DPI (of the primary monitor when the system knows no other).
int SystemDpi();
// The DPI of the monitor that holds most of the window; the system's where the system
// has no DPI per monitor.
int DpiOfWindow(HWND window);
// The DPI of the monitor that holds the point of the screen.
int DpiAtPoint(POINT screen);

// Stands in for every DPI the system reports (a test's stand-in for a scaled screen);
// 0 gives the system's own again.
void SetDpiOverride(int dpi);

// A length of the 96-DPI layout in device pixels at dpi, rounded as MulDiv rounds.
int ScaleForDpi(int length, int dpi);

}  // namespace ui
