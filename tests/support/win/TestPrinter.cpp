/*
 * Gives the tests a printer to print on and paths in the temporary folder. The PPD resource inside
 * winspool.drv is written to the printer driver folder, a driver entry naming that file is
 * registered, and a printer using that driver is added and made the default. Each step needs the
 * one before it, so a failure on the way to the driver ends the set-up with false.
 */
#include "tests/support/win/TestPrinter.h"

#include <winspool.h>

#include <fstream>

namespace parveltest {

std::wstring TempPath(const wchar_t* name)
{
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // GetTempPathW ends the folder with a backslash, so the name follows directly.
    return std::wstring(dir) + name;
}

// The generic PPD that Wine's driver carries describes the printer.
bool InstallTestPrinter()
{
    HMODULE spool = LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!spool) return false;
    HRSRC res = FindResourceW(spool, MAKEINTRESOURCEW(1), L"PPDFILE");
    HGLOBAL data = res ? LoadResource(spool, res) : nullptr;
    if (!data) return false;
    // The driver's data file belongs in the printer driver folder.
    wchar_t driverDir[MAX_PATH];
    DWORD got = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(driverDir), sizeof driverDir, &got))
        return false;
    std::wstring ppd = std::wstring(driverDir) + L"\\parvel-test.ppd";
    {
        std::ofstream out(ppd.c_str(), std::ios::binary);
        out.write(static_cast<const char*>(LockResource(data)), SizeofResource(spool, res));
    }
    DRIVER_INFO_3W di{};
    di.cVersion = 3;
    di.pName = const_cast<wchar_t*>(L"Parvel Test Driver");
    di.pEnvironment = nullptr;
    di.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
    di.pDataFile = ppd.data();
    di.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
    if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&di), APD_COPY_NEW_FILES)) return false;
    PRINTER_INFO_2W pi{};
    pi.pPrinterName = const_cast<wchar_t*>(kTestPrinterName);
    pi.pPortName = const_cast<wchar_t*>(L"FILE:");
    pi.pDriverName = di.pName;
    pi.pPrintProcessor = const_cast<wchar_t*>(L"winprint");
    pi.pDatatype = const_cast<wchar_t*>(L"RAW");
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&pi));  // fails when it is there already
    if (h) ClosePrinter(h);
    // The result rests on this call alone, so a printer left by an earlier run still counts as
    // installed.
    return SetDefaultPrinterW(kTestPrinterName) != FALSE;
}

}  // namespace parveltest
