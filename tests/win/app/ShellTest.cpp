// Registry reading and the start of the registered browser, with HKEY_CLASSES_ROOT and
// HKEY_LOCAL_MACHINE of this process redirected into a scratch key of this process's own:
// the tests run as processes beside each other, and each set-up clears its key.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/Settings.h"
#include "platform/Shell.h"
#include "tests/support/win/ParvelRun.h"

namespace {

using namespace parveltest;

class ScratchRoots : public testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, scratch_.c_str());
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (scratch_ + L"\\Classes").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &classes_, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (scratch_ + L"\\Machine").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &machine_, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, classes_), ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine_), ERROR_SUCCESS);
    }
    void TearDown() override
    {
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(classes_);
        RegCloseKey(machine_);
        RegDeleteTreeW(HKEY_CURRENT_USER, scratch_.c_str());
    }
    static void SetString(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value)
    {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    }
    static void MakeKey(HKEY root, const std::wstring& key)
    {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(k);
    }

    const std::wstring scratch_ = L"Software\\ParvelShellTest-" + std::to_wstring(GetCurrentProcessId());
    HKEY classes_ = nullptr;
    HKEY machine_ = nullptr;
};

TEST_F(ScratchRoots, ReadRegistryStringGivesTextOrNothing)
{
    SetString(HKEY_LOCAL_MACHINE, L"Software\\Parvel", L"WebServer", L"http://caf\u00e9.example");
    SetString(HKEY_LOCAL_MACHINE, L"Software\\Parvel", L"", L"standaard");
    DWORD number = 7;
    HKEY k = nullptr;
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Parvel", 0, KEY_SET_VALUE, &k);
    RegSetValueExW(k, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(k);

    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Parvel", "WebServer"), "http://caf\xE9.example");
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Parvel", ""), "standaard");
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Parvel", "Number"), "");
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Parvel", "Missing"), "");
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Nothing\\Here", "WebServer"), "");
    // Reading never creates the key.
    HKEY probe = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Nothing\\Here", 0, KEY_READ, &probe), ERROR_SUCCESS);
}

TEST_F(ScratchRoots, SettingsFallBackToBuiltInValues)
{
    EXPECT_EQ(WebServer(), "http://www.tesmar.example");
    EXPECT_EQ(CustomerNo(), "");
    EXPECT_FALSE(RightsNotice().empty());
    SetString(HKEY_LOCAL_MACHINE, L"Software\\Parvel", L"WebServer", L"http://www.elders.example");
    SetString(HKEY_LOCAL_MACHINE, L"Software\\Parvel", L"CustomerNo", L"K123");
    SetString(HKEY_LOCAL_MACHINE, L"Software\\Parvel", L"RightsNotice", L"Rechten bij de uitgever.");
    EXPECT_EQ(WebServer(), "http://www.elders.example");
    EXPECT_EQ(CustomerNo(), "K123");
    EXPECT_EQ(RightsNotice(), "Rechten bij de uitgever.");
    // A value that would put its own arguments on the browser's command line is not used.
    SetString(HKEY_LOCAL_MACHINE, L"Software\\Parvel", L"WebServer",
              L"http://www.elders.example\" --new-window \"file:///C:/x");
    EXPECT_EQ(WebServer(), "http://www.tesmar.example");
}

TEST_F(ScratchRoots, OpenInBrowserStartsTheRegisteredProgram)
{
    Install folder;
    const std::wstring marker = (folder.Dir() / "browser.txt").wstring();
    const std::wstring probe = TestBinDir() + L"parvel_probe.exe";
    SetString(HKEY_CLASSES_ROOT, L".htm", L"", L"ParvelTestPage");
    SetString(HKEY_CLASSES_ROOT, L"ParvelTestPage\\Shell\\Open\\Command", L"",
              L"\"" + probe + L"\" " + marker + L" -nohome \"%1\"");
    ASSERT_TRUE(OpenInBrowser("http://www.tesmar.example/"));
    ASSERT_TRUE(WaitFor([&] { return folder.Exists("browser.txt"); }));
    std::string got = folder.ReadFile("browser.txt");
    EXPECT_EQ(got.substr(0, got.find('\n')), "-nohome http://www.tesmar.example/");
}

// A browser in a folder whose name Windows-1252 cannot spell.
TEST_F(ScratchRoots, OpenInBrowserStartsABrowserWhosePathIsNotInTheCodePage)
{
    Install folder;
    const std::filesystem::path browserDir = folder.Dir() / L"br\u03a9wser \u0107";
    std::filesystem::create_directories(browserDir);
    std::filesystem::copy_file(std::filesystem::path(TestBinDir()) / L"parvel_probe.exe",
                               browserDir / L"parvel_probe.exe");
    const std::wstring marker = (folder.Dir() / "browser.txt").wstring();
    SetString(HKEY_CLASSES_ROOT, L".htm", L"", L"ParvelTestPage");
    SetString(HKEY_CLASSES_ROOT, L"ParvelTestPage\\Shell\\Open\\Command", L"",
              L"\"" + (browserDir / L"parvel_probe.exe").wstring() + L"\" " + marker + L" \"%1\"");
    ASSERT_TRUE(OpenInBrowser("http://www.tesmar.example/"));
    ASSERT_TRUE(
        WaitFor([&] { return folder.Exists("browser.txt") && !folder.ReadFile("browser.txt").empty(); }, 15000));
    std::string got = folder.ReadFile("browser.txt");
    EXPECT_EQ(got.substr(0, got.find('\n')), "http://www.tesmar.example/");
}

TEST_F(ScratchRoots, OpenInBrowserGivesFalseWithoutACommand)
{
    EXPECT_FALSE(OpenInBrowser("http://www.tesmar.example/"));  // nothing registered
    SetString(HKEY_CLASSES_ROOT, L".htm", L"", L"ParvelTestPage");
    EXPECT_FALSE(OpenInBrowser("http://www.tesmar.example/"));  // type without a command
    SetString(HKEY_CLASSES_ROOT, L"ParvelTestPage\\Shell\\Open\\Command", L"",
              L"\"" + TestBinDir() + L"parvel_probe.exe\" %1");
    MakeKey(HKEY_CLASSES_ROOT, L".HTML");  // found first, but names no type
    EXPECT_FALSE(OpenInBrowser("http://www.tesmar.example/"));
}

TEST_F(ScratchRoots, OverlongCommandIsRefused)
{
    SetString(HKEY_CLASSES_ROOT, L".HTML", L"", L"ParvelTestPage");
    SetString(HKEY_CLASSES_ROOT, L"ParvelTestPage\\Shell\\Open\\Command", L"",
              L"C:\\" + std::wstring(1100, L'b') + L".exe %1");
    EXPECT_FALSE(OpenInBrowser("http://www.tesmar.example/"));
}

}  // namespace
