#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kActivationMessage = 5120;

struct Seen {
    bool activation = false;
    WPARAM wParam = 1;
    LPARAM lParam = 1;
};

Seen seen;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kActivationMessage) {
        seen.activation = true;
        seen.wParam = wParam;
        seen.lParam = lParam;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::wstring SiblingProgram(const wchar_t* name)
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1) + name;
}

DWORD RunAndWait(const std::wstring& program)
{
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"\"" + program + L"\"";
    if (!CreateProcessW(program.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 0xFFFFFFFF;
    WaitForSingleObject(pi.hProcess, 30000);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(Activation, SecondProcessFindsWindowByClassAndPostsMessage5120)
{
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = inst;
    wc.lpszClassName = L"Parvel";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND hwnd =
        CreateWindowExW(0, L"Parvel", L"Parvel", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, inst, nullptr);
    ASSERT_NE(hwnd, nullptr) << "no display? CreateWindow needs one";

    EXPECT_EQ(RunAndWait(SiblingProgram(L"activation_poster.exe")), 0u);

    DWORD until = GetTickCount() + 5000;
    MSG msg;
    while (!seen.activation && GetTickCount() < until) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
    EXPECT_TRUE(seen.activation);
    EXPECT_EQ(seen.wParam, 0u);
    EXPECT_EQ(seen.lParam, 0);
    DestroyWindow(hwnd);
    UnregisterClassW(L"Parvel", inst);
}

TEST(Activation, PosterFindsNothingWithoutAWindow)
{
    EXPECT_EQ(RunAndWait(SiblingProgram(L"activation_poster.exe")), 1u);
}

}  // namespace
