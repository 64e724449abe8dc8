/*
 * Answers each DPI query from the first source that gives a positive number: the override, the
 * function looked up at run time, the screen DC and at last 96. The lookups sit in local statics,
 * so each is made once, on first use.
 */
#include "platform/Dpi.h"

#include "platform/SystemLibrary.h"

namespace ui {

namespace {

int dpiOverride = 0;

using GetDpiForSystemFn = UINT(WINAPI*)();
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

int MonitorDpi(HMONITOR monitor)
{
    static const auto forMonitor = SystemFunction<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    if (monitor && forMonitor && SUCCEEDED(forMonitor(monitor, kEffectiveDpi, &x, &y)) && x > 0)
        return static_cast<int>(x);
    return SystemDpi();
}

}  // namespace

int SystemDpi()
{
    if (dpiOverride > 0) return dpiOverride;
    static const auto forSystem = SystemFunction<GetDpiForSystemFn>(L"user32.dll", "GetDpiForSystem");
    if (forSystem)
        if (const UINT dpi = forSystem(); dpi > 0) return static_cast<int>(dpi);
    int dpi = kDefaultDpi;
    if (HDC screen = GetDC(nullptr)) {
        dpi = GetDeviceCaps(screen, LOGPIXELSX);  // 0 on failure
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : kDefaultDpi;
}

int DpiOfWindow(HWND window)
{
    if (dpiOverride > 0) return dpiOverride;
    // A null window gives a null monitor, which MonitorDpi answers with the system's DPI.
    return MonitorDpi(window ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY) : nullptr);
}

int DpiAtPoint(POINT screen)
{
    if (dpiOverride > 0) return dpiOverride;
    return MonitorDpi(MonitorFromPoint(screen, MONITOR_DEFAULTTOPRIMARY));
}

// Negative values are stored as 0, which the queries read as no override.
void SetDpiOverride(int dpi) { dpiOverride = dpi > 0 ? dpi : 0; }

// At 144 DPI a length of 10 becomes 10 * 144 / 96 = 15.
int ScaleForDpi(int length, int dpi) { return dpi == kDefaultDpi ? length : MulDiv(length, dpi, kDefaultDpi); }

}  // namespace ui
