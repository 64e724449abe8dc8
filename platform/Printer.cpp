#include "platform/Printer.h"

#include "platform/InputCount.h"
#include "platform/SystemLibrary.h"

#include <commdlg.h>
#include <winspool.h>

namespace ui {

Printer::~Printer()
{
    if (dc_) Abort();
    if (devMode_) GlobalFree(devMode_);
    if (devNames_) GlobalFree(devNames_);
}

namespace {

BOOL ListPrinters(DWORD flags, DWORD level, BYTE* buf, DWORD size, DWORD* needed, DWORD* count)
{
    static const auto f = SystemFunction<decltype(&::EnumPrintersW)>(L"winspool.drv", "EnumPrintersW");
    return f ? f(flags, nullptr, level, buf, size, needed, count) : FALSE;
}

BOOL DefaultPrinterName(wchar_t* name, DWORD* size)
{
    static const auto f = SystemFunction<decltype(&::GetDefaultPrinterW)>(L"winspool.drv", "GetDefaultPrinterW");
    return f ? f(name, size) : FALSE;
}

BOOL RunPrintDialog(PRINTDLGW* pd)
{
    static const auto f = SystemFunction<decltype(&::PrintDlgW)>(L"comdlg32.dll", "PrintDlgW");
    return f ? f(pd) : FALSE;
}

std::vector<std::string> PrinterNames(DWORD flags)
{
    std::vector<std::string> out;
    DWORD needed = 0, count = 0;
    ListPrinters(flags, 4, nullptr, 0, &needed, &count);
    if (!needed) return out;
    std::vector<BYTE> buf(needed);
    if (!ListPrinters(flags, 4, buf.data(), needed, &needed, &count)) return out;
    auto* info = reinterpret_cast<PRINTER_INFO_4W*>(buf.data());
    for (DWORD i = 0; i < count; ++i) out.push_back(Narrow(info[i].pPrinterName ? info[i].pPrinterName : L""));
    return out;
}

}  // namespace

std::vector<std::string> Printer::Printers() const
{
    return PrinterNames(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS);
}

bool Printer::SetupDialog(HWND owner)
{
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    pd.hDevMode = devMode_;
    pd.hDevNames = devNames_;
    pd.Flags = PD_PRINTSETUP;
    BOOL ok;
    {
        AwaitingInput waiting;  // the dialog's own loop waits for the user
        ok = RunPrintDialog(&pd);
    }
    // The dialog may have replaced the handles; keep whatever it gives back.
    devMode_ = pd.hDevMode;
    devNames_ = pd.hDevNames;
    return ok != FALSE;
}

HDC Printer::CreatePrinterDc() const
{
    if (devNames_) {
        auto* names = static_cast<DEVNAMES*>(GlobalLock(devNames_));
        auto* mode = devMode_ ? static_cast<DEVMODEW*>(GlobalLock(devMode_)) : nullptr;
        HDC dc = nullptr;
        if (names) {
            auto* base = reinterpret_cast<const wchar_t*>(names);
            dc = CreateDCW(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
        }
        if (mode) GlobalUnlock(devMode_);
        if (names) GlobalUnlock(devNames_);
        if (dc) return dc;
    }
    wchar_t name[256];
    DWORD n = 256;
    if (!DefaultPrinterName(name, &n)) return nullptr;
    return CreateDCW(L"WINSPOOL", name, nullptr, nullptr);
}

bool Printer::BeginDoc()
{
    if (dc_) return false;
    aborted_ = false;
    dc_ = CreatePrinterDc();
    if (!dc_) return false;
    std::wstring title = Widen(title_);
    DOCINFOW di{};
    di.cbSize = sizeof di;
    di.lpszDocName = title.c_str();
    di.lpszOutput = outputFile_.empty() ? nullptr : outputFile_.c_str();
    if (spool_.StartDoc(dc_, &di) <= 0) {
        DeleteDC(dc_);
        dc_ = nullptr;
        return false;
    }
    // From here on a job exists: every failure drops it, or the spooler keeps a stray one.
    if (spool_.StartPage(dc_) <= 0) {
        Abort();
        return false;
    }
    canvas_.Attach(dc_);
    return true;
}

void Printer::Finish()
{
    canvas_.Detach();
    DeleteDC(dc_);
    dc_ = nullptr;
}

bool Printer::EndDoc()
{
    if (!dc_) return false;
    canvas_.Detach();  // the page's objects leave the DC before it is closed
    if (spool_.EndPage(dc_) <= 0 || spool_.EndDoc(dc_) <= 0) {
        // A page or document that could not be finished is not sent: the job is dropped.
        Abort();
        return false;
    }
    Finish();
    return true;
}

void Printer::Abort()
{
    if (!dc_) return;
    canvas_.Detach();
    spool_.AbortDoc(dc_);
    aborted_ = true;
    Finish();
}

int Printer::PageWidth() const { return dc_ ? GetDeviceCaps(dc_, HORZRES) : 0; }
int Printer::PageHeight() const { return dc_ ? GetDeviceCaps(dc_, VERTRES) : 0; }

int Printer::PointsToPixels(int points) const
{
    return dc_ ? MulDiv(points, GetDeviceCaps(dc_, LOGPIXELSY), 72) : points;
}

}  // namespace ui
