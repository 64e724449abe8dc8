// The installer and uninstaller as an administrator and a user meet them, in a Wine prefix
// of their own. installer-test runs the groups one after the other, each through
// --gtest_filter, and waits for the prefix's processes in between:
//   Install.*:Installed.*    silent install with settings on the command line; what it made
//   Uninstall.*              "Parvel uninstall" while Parvel runs; the uninstaller's pages
//   Removed.*                what the uninstall took away and what it kept
//   Reinstall.*, Installed.* silent install with the defaults over the user's kept files
//   QuietUninstall.*         the registered quiet uninstall
// PARVEL_SETUP names the installer, PARVEL_STAGE the folder whose files it packs. The x64
// installer is checked by the x86_64 build of this program in a 64-bit prefix, the x86 one by
// the i686 build in a 32-bit prefix.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/QuoteView.h"
#include "db/iDbRecs.h"
#include "platform/Gdi.h"
#include "tests/support/win/ParvelRun.h"

namespace {

namespace fs = std::filesystem;
using parveltest::Program;

const wchar_t* const kSettingsKey = L"Software\\Parvel";
const wchar_t* const kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Parvel";
const std::wstring kUninstallerCaption = L"Parvel verwijderen";

std::wstring Env(const wchar_t* name)
{
    wchar_t value[MAX_PATH * 2] = L"";
    GetEnvironmentVariableW(name, value, MAX_PATH * 2);
    return value;
}

fs::path KnownFolder(int csidl)
{
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// Each installer installs into the Program Files folder of its own kind of Windows: the
// 64-bit one on 64-bit Windows, the x86 one on 32-bit Windows (whose registry has one view).
fs::path InstallDir() { return KnownFolder(CSIDL_PROGRAM_FILES) / "Parvel"; }

fs::path StartMenuEntry() { return KnownFolder(CSIDL_COMMON_PROGRAMS) / "Parvel.lnk"; }

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A string value of HKLM in the given view; nullopt-like "(none)" when key or value is missing.
std::wstring MachineString(const wchar_t* key, const wchar_t* name, REGSAM view = KEY_WOW64_64KEY)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | view, &h) != ERROR_SUCCESS) return L"(no key)";
    wchar_t value[2048] = L"";
    DWORD bytes = sizeof value - sizeof(wchar_t), type = 0;
    LONG rc = RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
    RegCloseKey(h);
    if (rc != ERROR_SUCCESS) return L"(no value)";
    return type == REG_SZ ? std::wstring(value) : L"(not a string)";
}

bool MachineKeyExists(const wchar_t* key, REGSAM view)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | view, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

// Runs a command line as a console or Start-menu user types it and waits for its end.
DWORD RunAndWait(std::wstring commandLine, DWORD timeoutMs = 120000)
{
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 0xFFFFFFFE;
    DWORD code = 0xFFFFFFFF;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

std::wstring SetupCommand() { return L"\"" + Env(L"PARVEL_SETUP") + L"\""; }

std::wstring WindowText(HWND h)
{
    wchar_t text[1024] = L"";
    DWORD_PTR r = 0;
    SendMessageTimeoutW(h, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, &r);
    return text;
}

// A top-level dialog with the uninstaller's caption whose child `id` passes `match`.
struct DialogSearch {
    int id;
    std::wstring childText;  // part of the child's text
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND h, LPARAM lp)
{
    auto* s = reinterpret_cast<DialogSearch*>(lp);
    wchar_t cls[64] = L"";
    GetClassNameW(h, cls, 64);
    if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(h) || WindowText(h).rfind(kUninstallerCaption, 0) != 0)
        return TRUE;
    HWND child = GetDlgItem(h, s->id);
    if (child && WindowText(child).find(s->childText) != std::wstring::npos) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND WaitDialog(int id, const std::wstring& childText, DWORD timeoutMs = 60000)
{
    DialogSearch s{id, childText, nullptr};
    parveltest::WaitFor(
        [&] {
            EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&s));
            return s.found != nullptr;
        },
        timeoutMs);
    return s.found;
}

// What a click on a dialog's button does: the command reaches the dialog.
void PressButton(HWND dialog, int id)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::string ExpectedFirstQuote(int32_t& id)
{
    TiDbRecFile store;
    EXPECT_TRUE(store.LoadFromFile(InstallDir() / "D" / "iDbRecs.dat", nullptr));
    store.SelectAll();
    TiDbRec first = store.GetRecordAt(1);
    id = first.Id;
    return QuoteMemoText(first.Text ? first.Text : "", SplitInfo(first.Info));
}

struct SettingCase {
    const wchar_t* name;
    std::wstring expected;
};

void ExpectSettings(const std::vector<SettingCase>& cases)
{
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(ui::Narrow(c.name));
        EXPECT_EQ(MachineString(kSettingsKey, c.name), c.expected);
    }
}

const std::wstring kDefaultWebServer = L"http://www.tesmar.example";
const std::wstring kDefaultRightsNotice = L"Citaten: rechten voorbehouden aan de uitgever.";

TEST(Install, SilentWithSettingsFromTheCommandLine)
{
    ASSERT_FALSE(Env(L"PARVEL_SETUP").empty());
    ASSERT_FALSE(fs::exists(InstallDir())) << "the prefix is not fresh";
    EXPECT_EQ(
        RunAndWait(SetupCommand() + L" /S /CUSTOMERNO=K-4711 /RIGHTSNOTICE=\"Citaten: rechten bij Uitgeverij Proef\""),
        0u);
    ExpectSettings({{L"WebServer", kDefaultWebServer},
                    {L"CustomerNo", L"K-4711"},
                    {L"RightsNotice", L"Citaten: rechten bij Uitgeverij Proef"}});
}

TEST(Installed, ProgramAndShippedDataUnderProgramFiles)
{
    const fs::path dir = InstallDir();
    EXPECT_EQ(dir.wstring(), L"C:\\Program Files\\Parvel");
    const fs::path stage = Env(L"PARVEL_STAGE");
    ASSERT_TRUE(fs::exists(stage / "Parvel.exe"));
    EXPECT_TRUE(ReadBytes(dir / "Parvel.exe") == ReadBytes(stage / "Parvel.exe"));
    EXPECT_TRUE(fs::exists(dir / "Uninstall.exe"));
    // Every shipped file, byte for byte, and nothing else in D\.
    int shipped = 0;
    for (const auto& e : fs::recursive_directory_iterator(stage / "D")) {
        if (!e.is_regular_file()) continue;
        ++shipped;
        const fs::path rel = fs::relative(e.path(), stage);
        SCOPED_TRACE(rel.string());
        EXPECT_TRUE(ReadBytes(dir / rel) == ReadBytes(e.path()));
    }
    EXPECT_GE(shipped, 3);  // the database, the section tree, at least one list
    int installed = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir / "D")) installed += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(installed, shipped);
    EXPECT_TRUE(fs::is_directory(dir / "User"));
}

TEST(Installed, UninstallRegistrationInTheProgramsView)
{
    const std::wstring dir = InstallDir().wstring();
    const SettingCase cases[] = {
        {L"UninstallString", L"\"" + dir + L"\\Uninstall.exe\""},
        {L"QuietUninstallString", L"\"" + dir + L"\\Uninstall.exe\" /S"},
        {L"DisplayName", L"Parvel"},
        {L"DisplayVersion", L"2.0.2.1"},
        {L"Publisher", L"Tesmar Software"},
        {L"DisplayIcon", L"\"" + dir + L"\\Parvel.exe\",0"},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(ui::Narrow(c.name));
        EXPECT_EQ(MachineString(kUninstallKey, c.name), c.expected);
    }
    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &h),
              ERROR_SUCCESS);
    DWORD size = 0, bytes = sizeof size, type = 0;
    EXPECT_EQ(RegQueryValueExW(h, L"EstimatedSize", nullptr, &type, reinterpret_cast<BYTE*>(&size), &bytes),
              ERROR_SUCCESS);
    RegCloseKey(h);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // In KB: the program and its data, a few hundred KB to some MB.
    EXPECT_GT(size, 100u);
    EXPECT_LT(size, 100000u);
#ifdef _WIN64
    // The 64-bit program reads the 64-bit view; the 32-bit view stays empty.
    EXPECT_FALSE(MachineKeyExists(kSettingsKey, KEY_WOW64_32KEY));
    EXPECT_FALSE(MachineKeyExists(kUninstallKey, KEY_WOW64_32KEY));
#endif
}

TEST(Installed, StartMenuEntryStartsTheProgramWithItsIcon)
{
    ASSERT_TRUE(fs::exists(StartMenuEntry())) << StartMenuEntry().string();
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                               reinterpret_cast<void**>(&link)),
              S_OK);
    IPersistFile* file = nullptr;
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    ASSERT_EQ(file->Load(StartMenuEntry().wstring().c_str(), STGM_READ), S_OK);
    wchar_t target[MAX_PATH] = L"", icon[MAX_PATH] = L"", folder[MAX_PATH] = L"";
    int iconIndex = -1;
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetIconLocation(icon, MAX_PATH, &iconIndex);
    link->GetWorkingDirectory(folder, MAX_PATH);
    const std::wstring exe = (InstallDir() / "Parvel.exe").wstring();
    EXPECT_EQ(std::wstring(target), exe);
    EXPECT_EQ(std::wstring(icon), exe);
    EXPECT_EQ(iconIndex, 0);
    EXPECT_EQ(std::wstring(folder), InstallDir().wstring());
    file->Release();
    link->Release();
    CoUninitialize();
}

TEST(Uninstall, ByTheProgramWhileItRuns)
{
    const fs::path dir = InstallDir();
    Program running(dir);
    ASSERT_NE(running.WaitMainWindow(), nullptr) << running.State();
    int32_t firstId = 0;
    EXPECT_EQ(running.QuoteText(), ExpectedFirstQuote(firstId));
    EXPECT_EQ(running.Field("@LastShownId"), std::to_string(firstId));
    EXPECT_FALSE(fs::exists(dir / "User" / "Sections.dat"));

    // "Parvel uninstall" asks the running copy to close and starts the registered uninstaller.
    Program second(dir, L"uninstall");
    EXPECT_EQ(second.WaitExit(), 0u);
    EXPECT_EQ(running.WaitExit(), 0u);
    EXPECT_TRUE(fs::exists(dir / "User" / "Sections.dat"));  // saved on the way out

    // The uninstaller's pages, in Dutch: confirm, then the question about the user's files.
    HWND un = WaitDialog(1, L"Verwijderen");
    ASSERT_NE(un, nullptr) << "no uninstaller window";
    PressButton(un, 1);
    HWND question = WaitDialog(0xFFFF, L"eigen rubrieken en lijsten");
    ASSERT_NE(question, nullptr) << "no question about the user's own files";
    // Yes or no, and the keyboard is on "Nee" (which keeps them): Enter answers no.
    EXPECT_NE(GetDlgItem(question, IDYES), nullptr);
    ASSERT_NE(GetDlgItem(question, IDNO), nullptr);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(question, nullptr), &gui));
    EXPECT_EQ(gui.hwndFocus, GetDlgItem(question, IDNO));
    PressButton(question, IDNO);
    HWND done = WaitDialog(1, L"Afsluiten");
    ASSERT_NE(done, nullptr) << "the uninstaller did not finish";
    // Its button is enabled once the removal has ended; pressed, it closes the uninstaller.
    // Both within 30 s.
    const DWORD start = GetTickCount();
    parveltest::WaitFor([&] { return IsWindowEnabled(GetDlgItem(done, 1)) != FALSE; }, 30000);
    PressButton(done, 1);
    const DWORD spent = GetTickCount() - start;
    parveltest::WaitFor([&] { return !IsWindow(done); }, spent < 30000 ? 30000 - spent : 0);
    EXPECT_FALSE(IsWindow(done)) << "the uninstaller did not close";
}

TEST(Removed, ProgramDataEntryAndRegistrationGoneUserFilesKept)
{
    const fs::path dir = InstallDir();
    EXPECT_FALSE(fs::exists(dir / "Parvel.exe"));
    EXPECT_FALSE(fs::exists(dir / "Uninstall.exe"));
    EXPECT_FALSE(fs::exists(dir / "D"));
    EXPECT_FALSE(fs::exists(StartMenuEntry()));
    EXPECT_FALSE(MachineKeyExists(kSettingsKey, KEY_WOW64_64KEY));
    EXPECT_FALSE(MachineKeyExists(kUninstallKey, KEY_WOW64_64KEY));
    EXPECT_TRUE(fs::exists(dir / "User" / "Sections.dat"));
    // Nothing but the user's folder is left.
    int left = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        ++left;
        EXPECT_EQ(e.path().filename(), "User");
    }
    EXPECT_EQ(left, 1);
}

TEST(Reinstall, DefaultsOverTheKeptUserFiles)
{
    const std::string saved = ReadBytes(InstallDir() / "User" / "Sections.dat");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(RunAndWait(SetupCommand() + L" /S"), 0u);
    // The program's own defaults; the user's files as they were.
    ExpectSettings({{L"WebServer", kDefaultWebServer}, {L"CustomerNo", L""}, {L"RightsNotice", kDefaultRightsNotice}});
    EXPECT_TRUE(ReadBytes(InstallDir() / "User" / "Sections.dat") == saved);
}

TEST(QuietUninstall, AsksARunningParvelToCloseAndAsksNothing)
{
    Program running(InstallDir());
    ASSERT_NE(running.WaitMainWindow(), nullptr) << running.State();
    const std::wstring quiet = MachineString(kUninstallKey, L"QuietUninstallString");
    ASSERT_EQ(quiet.rfind(L"\"", 0), 0u) << ui::Narrow(quiet);
    // The uninstaller copies itself away and ends at once; installer-test waits for the copy,
    // which closes Parvel through its window before it removes anything.
    EXPECT_EQ(RunAndWait(quiet), 0u);
    EXPECT_EQ(running.WaitExit(60000), 0u);
}

}  // namespace
