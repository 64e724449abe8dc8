// Printing through the canvas into a PostScript file, on a printer that the test installs.
#include "platform/Printer.h"
#include "tests/support/win/TestPrinter.h"

#include <winspool.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace ui;
using parveltest::InstallTestPrinter;
using parveltest::TempPath;

std::string ReadFile(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Printer, PrintsOnePageWithTheTitleIntoTheOutputFile)
{
    ASSERT_TRUE(InstallTestPrinter());
    Printer printer;
    bool listed = false;
    for (const std::string& name : printer.Printers()) listed = listed || name == "Parvel Test Printer";
    EXPECT_TRUE(listed);

    std::wstring out = TempPath(L"parvel-test.ps");
    DeleteFileW(out.c_str());
    printer.SetTitle("Parvel");
    printer.SetOutputFile(out);
    ASSERT_TRUE(printer.BeginDoc());
    EXPECT_TRUE(printer.Printing());
    EXPECT_GT(printer.PageWidth(), 1000) << "device units of the printer, not screen pixels";
    EXPECT_GT(printer.PageHeight(), printer.PageWidth());
    EXPECT_GT(printer.PointsToPixels(10), 10);
    Canvas& c = printer.Canvas();
    c.Font() = Font("Arial", printer.PointsToPixels(10), colors::Black);
    c.Brush().SetStyle(BrushStyle::Clear);
    int h = c.TextHeight("H");
    RECT body{6 * c.TextWidth("H"), 3 * h, printer.PageWidth() - 6 * c.TextWidth("H"), printer.PageHeight() - 3 * h};
    EXPECT_GT(c.DrawTextIn("Wie niet waagt, die niet wint.", body, DT_WORDBREAK | DT_NOPREFIX), 0);
    EXPECT_FALSE(printer.Aborted());
    EXPECT_TRUE(printer.EndDoc());
    EXPECT_FALSE(printer.Printing());

    std::string ps = ReadFile(out);
    EXPECT_EQ(ps.rfind("%!PS", 0), 0u);
    EXPECT_NE(ps.find("%%Page: 1 1"), std::string::npos);
    EXPECT_EQ(ps.find("%%Page: 2"), std::string::npos) << "exactly one page";
    EXPECT_NE(ps.find("showpage"), std::string::npos);
}

TEST(Printer, AbortedDocumentIsNotEndedAndSaysSo)
{
    ASSERT_TRUE(InstallTestPrinter());
    Printer printer;
    printer.SetOutputFile(TempPath(L"parvel-abort.ps"));
    ASSERT_TRUE(printer.BeginDoc());
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(printer.EndDoc()) << "nothing left to end";
    EXPECT_FALSE(printer.Canvas().HasHandle());
}

int WINAPI Fail(HDC) { return 0; }
int abortCalls = 0;
int WINAPI CountedAbort(HDC dc)
{
    ++abortCalls;
    return ::AbortDoc(dc);
}

// The jobs the spooler holds for the test printer.
int QueuedJobs()
{
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(parveltest::kTestPrinterName), &printer, nullptr)) return -1;
    DWORD needed = 0, returned = 0;
    EnumJobsW(printer, 0, 1000, 1, nullptr, 0, &needed, &returned);
    std::string buffer(needed, '\0');
    if (needed > 0 &&
        !EnumJobsW(printer, 0, 1000, 1, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed, &returned))
        returned = 0;
    ClosePrinter(printer);
    return static_cast<int>(returned);
}

// Once the document has started, a failure at any later step drops the job: nothing stays
// in the queue, and the caller hears that nothing was printed.
TEST(Printer, EveryFailureAfterTheStartDropsTheJob)
{
    ASSERT_TRUE(InstallTestPrinter());
    struct Case {
        const char* failing;
        SpoolCalls calls;
    };
    const Case cases[] = {
        {"StartPage", SpoolCalls{.StartPage = Fail}},
        {"EndPage", SpoolCalls{.EndPage = Fail}},
        {"EndDoc", SpoolCalls{.EndDoc = Fail}},
    };
    const int queuedBefore = QueuedJobs();
    ASSERT_GE(queuedBefore, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        Printer printer;
        printer.SetOutputFile(TempPath(L"parvel-failing.ps"));
        SpoolCalls calls = c.calls;
        calls.AbortDoc = CountedAbort;
        printer.SetSpoolCalls(calls);
        abortCalls = 0;
        const bool printed = printer.BeginDoc() && printer.EndDoc();
        EXPECT_FALSE(printed);
        EXPECT_EQ(abortCalls, 1);
        EXPECT_TRUE(printer.Aborted());
        EXPECT_FALSE(printer.Printing());
        EXPECT_FALSE(printer.Canvas().HasHandle());
        EXPECT_EQ(QueuedJobs(), queuedBefore);
    }
}

TEST(Printer, NothingToDoWithoutADocument)
{
    Printer printer;
    EXPECT_FALSE(printer.EndDoc());
    EXPECT_EQ(printer.PageWidth(), 0);
    printer.Abort();
    EXPECT_FALSE(printer.Aborted());
}

}  // namespace
