// The commands around the shown quotation and the program itself, driven with real clicks:
// print on a test printer (the page rendered by Ghostscript and measured), copy to the
// clipboard (read back here, another process), online help and the maker's site through a
// test browser, and the About window.
#include <windows.h>

#include <gtest/gtest.h>
#include <winspool.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/Gdi.h"
#include "tests/support/win/ParvelRun.h"
#include "tests/support/win/TestPrinter.h"

namespace {

using namespace parveltest;
namespace fs = std::filesystem;

// A long quotation: far more lines than one page holds.
std::string LongText()
{
    std::string text;
    for (int i = 1; i <= 900; ++i) text += "woord" + std::to_string(i) + (i % 12 == 0 ? "\r\n" : " ");
    return text;
}

const std::vector<Quote> kQuotes = {
    {21, "Vondel|1587-1679|Dichter|Gijsbrecht van Aemstel|Elsevier|1637",
     "\x84Wie niet waagt, die niet wint.\x94 \x96 een caf\xE9 & een b\xFChne."},
    {22, "Anoniem||||||", LongText()},
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Ghostscript, run as the Unix program it is ----

std::string UnixPath(const std::wstring& windowsPath)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    static auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return {};
    char* unix = toUnix(windowsPath.c_str());
    std::string out = unix ? unix : "";
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

bool RunUnix(std::vector<std::string> args)
{
    using Spawn = LONG(CDECL*)(char* const[], int);
    static auto spawn = reinterpret_cast<Spawn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    if (!spawn) return false;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return spawn(argv.data(), 1) == 0;
}

struct Gray {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;
    bool Ink(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x] < 128; }
};

std::optional<Gray> ReadPgm(const fs::path& path)
{
    std::string bytes = ReadAll(path);
    std::istringstream in(bytes);
    std::string magic;
    in >> magic;
    auto number = [&in] {
        in >> std::ws;
        while (in.peek() == '#') {
            std::string comment;
            std::getline(in, comment);
            in >> std::ws;
        }
        int n = 0;
        in >> n;
        return n;
    };
    Gray g;
    g.Width = number();
    g.Height = number();
    const int max = number();
    in.get();
    if (magic != "P5" || max != 255 || g.Width <= 0 || g.Height <= 0) return std::nullopt;
    const auto start = static_cast<size_t>(in.tellg());
    if (bytes.size() < start + static_cast<size_t>(g.Width) * g.Height) return std::nullopt;
    g.Pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
    return g;
}

constexpr int kDpi = 150;

// Renders every page of a PostScript file; gives the pages in order.
std::vector<Gray> RenderPages(const fs::path& ps)
{
    const fs::path dir = ps.parent_path() / "parvel-print-pages";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    std::vector<Gray> pages;
    if (!RunUnix({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw",
                  "-r" + std::to_string(kDpi), "-o", UnixPath((dir / "page%d.pgm").wstring()), UnixPath(ps.wstring())}))
        return pages;
    for (int n = 1; fs::exists(dir / ("page" + std::to_string(n) + ".pgm")); ++n)
        if (auto g = ReadPgm(dir / ("page" + std::to_string(n) + ".pgm"))) pages.push_back(*g);
    return pages;
}

// The page as the printer sees it: device units, and where they land on the rendered paper.
struct PrinterPage {
    int Width = 0, Height = 0;  // printable area, device units
    int OffsetX = 0, OffsetY = 0;  // of the printable area on the paper
    int DpiX = 0, DpiY = 0;
    int W = 0, H = 0;  // the letter "H" in 10-point Arial
    int HeadingWidth = 0;  // "Parvel"
    int X(int deviceX) const { return MulDiv(OffsetX + deviceX, kDpi, DpiX); }
    int Y(int deviceY) const { return MulDiv(OffsetY + deviceY, kDpi, DpiY); }
};

PrinterPage MeasureTestPrinter()
{
    PrinterPage p;
    HDC dc = CreateDCW(L"WINSPOOL", kTestPrinterName, nullptr, nullptr);
    if (!dc) return p;
    p.Width = GetDeviceCaps(dc, HORZRES);
    p.Height = GetDeviceCaps(dc, VERTRES);
    p.OffsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    p.OffsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    p.DpiX = GetDeviceCaps(dc, LOGPIXELSX);
    p.DpiY = GetDeviceCaps(dc, LOGPIXELSY);
    HFONT font = CreateFontW(-MulDiv(10, p.DpiY, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE s;
    GetTextExtentPoint32W(dc, L"H", 1, &s);
    p.W = s.cx;
    p.H = s.cy;
    GetTextExtentPoint32W(dc, L"Parvel", 6, &s);
    p.HeadingWidth = s.cx;
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return p;
}

struct Band {
    int Top, Bottom;  // rows with ink, inclusive
    int Left, Right;  // columns with ink, inclusive
};

// Runs of rows with ink, each with the columns its ink spans.
std::vector<Band> InkBands(const Gray& g)
{
    std::vector<Band> bands;
    for (int y = 0; y < g.Height; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < g.Width; ++x)
            if (g.Ink(x, y)) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) continue;
        if (!bands.empty() && bands.back().Bottom == y - 1) {
            Band& b = bands.back();
            b.Bottom = y;
            b.Left = std::min(b.Left, left);
            b.Right = std::max(b.Right, right);
        } else {
            bands.push_back({y, y, left, right});
        }
    }
    return bands;
}

class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const std::wstring& value) : name_(name)
    {
        SetEnvironmentVariableW(name, value.c_str());
    }
    ~ScopedEnvironment() { SetEnvironmentVariableW(name_, nullptr); }

private:
    const wchar_t* name_;
};

// Waits until the print file holds a whole document: the printer's driver ends every
// PostScript job with the trailer's last line. A size that stays the same for a while
// only guesses at that; on a busy machine the writer can pause longer.
bool WaitForWrittenFile(const fs::path& path, DWORD timeoutMs = 20000)
{
    const std::string last = "%%EOF\n";
    return WaitFor(
        [&] {
            const std::string text = ReadAll(path);
            return text.size() >= last.size() && text.compare(text.size() - last.size(), last.size(), last) == 0;
        },
        timeoutMs);
}

void ClickDialogButton(Program& p, HWND dialog, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    p.In().Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

class ParvelCommands : public testing::Test {
protected:
    void SetUp() override { install.WriteFile("D/iDbRecs.dat", DatabaseBytes(kQuotes)); }
    Install install;
};

// Clicks "Afdrukken" and answers the printer set-up dialog with the button given.
void PrintThroughSetupDialog(Program& p, int answer)
{
    p.RealClick("PrintBtn");
    HWND setup = p.WaitWindowOfClass(L"#32770");
    ASSERT_NE(setup, nullptr) << "the printer set-up dialog";
    ClickDialogButton(p, setup, answer);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(setup) || !IsWindowVisible(setup); }));
}

TEST_F(ParvelCommands, PrintsTheShownQuotationOnOnePage)
{
    ASSERT_TRUE(InstallTestPrinter());
    const PrinterPage page = MeasureTestPrinter();
    ASSERT_GT(page.Width, 1000);
    const fs::path ps = TempPath(L"parvel-print.ps");
    std::error_code ec;
    fs::remove(ps, ec);
    ScopedEnvironment printFile(L"PARVEL_TEST_PRINT_FILE", ps.wstring());
    Program p(install);
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();

    // Cancelled set-up: nothing printed, nothing said.
    PrintThroughSetupDialog(p, IDCANCEL);
    EXPECT_FALSE(fs::exists(ps));
    EXPECT_EQ(p.WaitWindowOfClass(L"#32770"), nullptr);

    const int bodyTop = page.Y(3 * page.H), bodyBottom = page.Y(page.Height - 3 * page.H);
    const int left = page.X(6 * page.W), right = page.X(page.Width - 6 * page.W);
    const int lineHeight = MulDiv(page.H, kDpi, page.DpiY);
    struct Printed {
        std::vector<Band> heading, body, footer;
    };
    auto printShown = [&]() -> Printed {
        fs::remove(ps, ec);
        PrintThroughSetupDialog(p, IDOK);
        EXPECT_TRUE(WaitForWrittenFile(ps));
        const std::string text = ReadAll(ps);
        EXPECT_EQ(text.rfind("%!PS", 0), 0u);
        EXPECT_NE(text.find("%%Title: Parvel"), std::string::npos) << "the job's title";
        EXPECT_EQ(text.find("%%Page: 2"), std::string::npos) << "exactly one page";
        const std::vector<Gray> pages = RenderPages(ps);
        EXPECT_EQ(pages.size(), 1u) << "Ghostscript renders exactly one page";
        Printed out;
        if (pages.empty()) return out;
        for (const Band& b : InkBands(pages[0])) {
            // Every line of ink lies in one of the three places of the layout.
            if (b.Bottom < bodyTop)
                out.heading.push_back(b);
            else if (b.Top >= bodyBottom - 1)
                out.footer.push_back(b);
            else
                out.body.push_back(b);
        }
        return out;
    };

    p.Click("NextBtn");
    const Printed longQuote = printShown();
    ASSERT_FALSE(longQuote.body.empty());
    EXPECT_GT(longQuote.body.size(), 40u);
    // Cut at the bottom margin: the last whole line that fits, and nothing below it.
    EXPECT_LE(longQuote.body.back().Bottom, bodyBottom);
    EXPECT_GE(longQuote.body.back().Bottom, bodyBottom - 2 * lineHeight);
    ASSERT_EQ(longQuote.footer.size(), 1u);
    EXPECT_EQ(p.Field("@LastShownId"), "22");

    // The short one last: its page is the one left in the temporary folder to look at.
    p.Click("PreviousBtn");
    const std::string shown = p.QuoteText();
    const Printed shortQuote = printShown();
    ASSERT_EQ(shortQuote.heading.size(), 1u);
    const Band heading = shortQuote.heading[0];
    EXPECT_GE(heading.Top, page.Y(page.H) - 1) << "one H below the top";
    EXPECT_GE(heading.Left, page.X(page.Width - page.HeadingWidth) - 1) << "ends at the right edge";
    EXPECT_GE(heading.Right, page.X(page.Width) - MulDiv(page.W, kDpi, page.DpiX));
    EXPECT_LE(heading.Right, page.X(page.Width));
    ASSERT_FALSE(shortQuote.body.empty());
    EXPECT_EQ(shortQuote.body.size(), 4u) << "the lines with ink: quotation, author, kind, source";
    ASSERT_EQ(shortQuote.footer.size(), 1u) << "the rights notice, one line";
    for (const Band& b : shortQuote.body) {
        EXPECT_GE(b.Left, left - 1);
        EXPECT_LE(b.Right, right + 1);
    }
    EXPECT_LE(shortQuote.body.back().Bottom, bodyBottom);
    EXPECT_GE(shortQuote.footer[0].Left, left - 1);
    EXPECT_LE(shortQuote.footer[0].Bottom, page.Y(page.Height));
    EXPECT_EQ(p.QuoteText(), shown) << "printing leaves the display alone";
}

// Jobs waiting in the test printer's queue.
DWORD QueuedJobs()
{
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(kTestPrinterName), &printer, nullptr)) return 0xFFFFFFFF;
    DWORD needed = 0, count = 0;
    EnumJobsW(printer, 0, 100, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed + 1);
    EnumJobsW(printer, 0, 100, 1, buffer.data(), needed, &needed, &count);
    ClosePrinter(printer);
    return count;
}

TEST_F(ParvelCommands, FailedPrintIsAbortedAndSaidSo)
{
    ASSERT_TRUE(InstallTestPrinter());
    // The job's file cannot be made: its folder does not exist.
    const fs::path ps = TempPath(L"parvel-missing-folder\\print.ps");
    std::error_code ec;
    fs::remove_all(ps.parent_path(), ec);
    ScopedEnvironment printFile(L"PARVEL_TEST_PRINT_FILE", ps.wstring());
    Program p(install);
    ASSERT_NE(p.WaitMainWindow(), nullptr) << p.State();
    const DWORD queued = QueuedJobs();

    PrintThroughSetupDialog(p, IDOK);
    HWND message = nullptr;
    auto waitMessage = [&] {
        return WaitFor(
            [&] { return (message = FindWindowW(L"ParvelForm", L"Afdrukken")) && IsWindowVisible(message); });
    };
    ASSERT_TRUE(waitMessage()) << "the failure is said in the program's message dialog";
    // "Ja" tries again, which fails again; "Nee" ends the command.
    POINT yes{75 + 55, 90 + 10}, no{190 + 55, 90 + 10};
    ClientToScreen(message, &yes);
    p.In().Click(yes);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(message); }));
    ASSERT_TRUE(waitMessage()) << "asked again after the second attempt";
    ClientToScreen(message, &no);
    p.In().Click(no);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(message); }));
    p.WaitIdle();
    EXPECT_EQ(FindWindowW(L"ParvelForm", L"Afdrukken"), nullptr);
    EXPECT_FALSE(fs::exists(ps));
    EXPECT_EQ(QueuedJobs(), queued) << "no half-made job stays in the queue";
    EXPECT_TRUE(IsWindowEnabled(p.Main()));
}

// A registry key's default or named string value, put back as it was afterwards (the key
// removed again when it was not there before).
class ScopedRegistryValue {
public:
    ScopedRegistryValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value)
        : root_(root), key_(key), name_(name ? name : L"")
    {
        HKEY k = nullptr;
        existed_ = RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) == ERROR_SUCCESS;
        if (existed_) {
            wchar_t old[1024];
            DWORD bytes = sizeof old, type = 0;
            hadValue_ = RegQueryValueExW(k, name_.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(old), &bytes) ==
                            ERROR_SUCCESS &&
                        type == REG_SZ;
            if (hadValue_) old_.assign(old, wcsnlen(old, bytes / sizeof(wchar_t)));
            RegCloseKey(k);
        }
        Set(value);
    }
    ~ScopedRegistryValue()
    {
        if (!existed_) {
            RegDeleteTreeW(root_, key_.c_str());
            return;
        }
        HKEY k = nullptr;
        if (RegOpenKeyExW(root_, key_.c_str(), 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS) return;
        if (hadValue_)
            RegSetValueExW(k, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(old_.c_str()),
                           static_cast<DWORD>((old_.size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(k, name_.c_str());
        RegCloseKey(k);
    }
    void Set(const std::wstring& value)
    {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root_, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(k, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    }

private:
    HKEY root_;
    std::wstring key_, name_, old_;
    bool existed_ = false, hadValue_ = false;
};

std::string ClipboardText()
{
    std::string out = "(none)";
    if (!OpenClipboard(nullptr)) return out;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        out = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

std::wstring ClipboardUnicode()
{
    std::wstring out = L"(none)";
    if (!OpenClipboard(nullptr)) return out;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        out = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

// Pixels of this colour on the screen inside a window's client rectangle.
int ColourCount(HWND window, const RECT& client, COLORREF colour)
{
    POINT origin{client.left, client.top};
    ClientToScreen(window, &origin);
    const int w = client.right - client.left, h = client.bottom - client.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) count += GetPixel(mem, x, y) == colour;
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return count;
}

TEST_F(ParvelCommands, CopiesShowsAboutOpensTheWebAndMinimises)
{
    const fs::path marker = install.Dir() / "browser.txt";
    // ".HTML" is looked up first: it names the test browser, which records its arguments.
    ScopedRegistryValue page(HKEY_CLASSES_ROOT, L".html", nullptr, L"ParvelTestPage");
    ScopedRegistryValue browser(HKEY_CLASSES_ROOT, L"ParvelTestPage\\Shell\\Open\\Command", nullptr,
                                L"\"" + TestBinDir() + L"parvel_probe.exe\" " + marker.wstring() + L" -nohome \"%1\"");
    // Another server than the built-in one: every address follows the setting.
    ScopedRegistryValue server(HKEY_LOCAL_MACHINE, L"Software\\Parvel", L"WebServer", L"http://www.elders.example");
    ScopedRegistryValue customer(HKEY_LOCAL_MACHINE, L"Software\\Parvel", L"CustomerNo", L"AB&Cd 7");
    Program p(install);
    HWND w = p.WaitMainWindow();
    ASSERT_NE(w, nullptr) << p.State();
    HWND app = p.Application();
    ASSERT_NE(app, nullptr);

    // The clipboard, read back here: the memo's whole text as 8-bit text and as Unicode.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    p.RealClick("ToClipBrdBtn");
    const std::string shown = p.QuoteText();
    EXPECT_TRUE(WaitFor([&] { return ClipboardText() == shown; })) << ClipboardText();
    const std::wstring unicode = ClipboardUnicode();
    EXPECT_EQ(unicode, ui::Widen(shown));
    EXPECT_EQ(unicode.rfind(L"\u201EWie niet waagt, die niet wint.\u201D \u2013 een caf\u00E9 & een b\u00FChne.", 0),
              0u)
        << "Dutch quotes, dash and accents arrive as themselves";
    DWORD_PTR selection = 0, length = 0;
    HWND memo = p.Describe()["Quote"].Handle;
    SendMessageTimeoutW(memo, EM_GETSEL, 0, 0, SMTO_NORMAL, 10000, &selection);
    SendMessageTimeoutW(memo, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &length);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), length) << "the selection covers the whole text";

    auto minimised = [&] { return IsIconic(app) && !IsWindowVisible(w); };
    auto bringBack = [&] {
        Program second(install);
        EXPECT_EQ(second.WaitExit(), 0u);
        EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(w) && !IsIconic(app); }));
        p.WaitIdle();
    };
    auto firstLine = [&] {
        // The probe renames its file into place once written whole; its last line ends it.
        std::string got;
        if (!WaitFor([&] { return !(got = ReadAll(marker)).empty() && got.back() == '\n'; }))
            got = fs::exists(marker) ? got : "(not run)";
        fs::remove(marker);
        return got.substr(0, got.find('\n'));
    };

    // The About window comes with its close button "Sluiten" (yellow caption on navy); its
    // web button over the maker's name opens the home page and minimises the program.
    p.RealClick("AboutBtn");
    HWND about = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (about = VisibleWindowOfSize(p.ProcessId(), 329, 329)) != nullptr; }));
    EXPECT_GT(ColourCount(about, RECT{255, 300, 315, 320}, RGB(255, 255, 0)), 10);
    POINT web{93 + 65, 264 + 20};
    ClientToScreen(about, &web);
    p.In().Click(web);
    EXPECT_EQ(firstLine(), "-nohome http://www.elders.example/");
    EXPECT_TRUE(WaitFor(minimised));
    EXPECT_FALSE(IsWindowVisible(about));
    bringBack();

    // Online help: the customer number lowercased and encoded, then the program minimised.
    p.RealClick("HelpBtn");
    EXPECT_EQ(firstLine(), "-nohome http://www.elders.example/index.dll?lngid=31&customerno=ab%26cd%207"
                           "&programlabel=parvel&programversionnumber=2021&show=onlinehelp");
    EXPECT_TRUE(WaitFor(minimised));
    bringBack();

    // The maker's name in the background picture: the home page, then minimised.
    p.RealClick("TesmarBtn");
    EXPECT_EQ(firstLine(), "-nohome http://www.elders.example/");
    EXPECT_TRUE(WaitFor(minimised));
    bringBack();

    // With no browser registered (".HTML" names no type) the program still minimises.
    page.Set(L"");
    p.RealClick("HelpBtn");
    EXPECT_TRUE(WaitFor(minimised));
    p.WaitIdle();
    EXPECT_FALSE(fs::exists(marker));
    bringBack();
    EXPECT_EQ(p.WaitExit(100), 0xFFFFFFFFu) << "still running";
}

}  // namespace
