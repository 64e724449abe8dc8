#pragma once
// The printer: list, set-up dialog, one document at a time drawn through a canvas.
//
//   ui::Printer printer;
//   if (printer.Printers().empty() || !printer.SetupDialog(owner)) return;
//   printer.SetTitle("Parvel");
//   if (!printer.BeginDoc()) return;
//   ui::Canvas& c = printer.Canvas();            // device units of the printer
//   c.Font().SetHeight(printer.PointsToPixels(10));
//   ... draw ...
//   if (!printer.Aborted()) printer.EndDoc();
#include "platform/Canvas.h"

#include <string>
#include <vector>

namespace ui {

// The spooler's calls around a document; a test puts in calls that fail.
struct SpoolCalls {
    int(WINAPI* StartDoc)(HDC, const DOCINFOW*) = ::StartDocW;
    int(WINAPI* StartPage)(HDC) = ::StartPage;
    int(WINAPI* EndPage)(HDC) = ::EndPage;
    int(WINAPI* EndDoc)(HDC) = ::EndDoc;
    int(WINAPI* AbortDoc)(HDC) = ::AbortDoc;
};

class Printer {
public:
    Printer() = default;
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Names of the installed printers.
    std::vector<std::string> Printers() const;
    // The system's set-up dialog; false when cancelled or when there is no printer.
    // The choice stays for the documents that follow.
    bool SetupDialog(HWND owner);

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t) { title_ = t; }
    // Writes the job into this file instead of sending it to the printer's port.
    void SetOutputFile(const std::wstring& path) { outputFile_ = path; }

    // Opens the chosen (or default) printer and starts a document with one page. A page
    // that cannot be started aborts the document already started.
    bool BeginDoc();
    // Ends the page and the document, which sends it to the printer. A page or document
    // that cannot be ended aborts the document; false either way when it was not sent.
    bool EndDoc();
    // Drops the document under way.
    void Abort();
    bool Aborted() const { return aborted_; }
    bool Printing() const { return dc_ != nullptr; }

    void SetSpoolCalls(const SpoolCalls& calls) { spool_ = calls; }

    ui::Canvas& Canvas() { return canvas_; }
    int PageWidth() const;
    int PageHeight() const;
    // Character height in device pixels of a font of this many points.
    int PointsToPixels(int points) const;

private:
    HDC CreatePrinterDc() const;
    void Finish();
    std::string title_;
    std::wstring outputFile_;
    HGLOBAL devMode_ = nullptr;
    HGLOBAL devNames_ = nullptr;
    HDC dc_ = nullptr;
    bool aborted_ = false;
    SpoolCalls spool_;
    ui::Canvas canvas_;
};

}  // namespace ui
