// startup_bench: how long Parvel.exe takes from its start to the first quotation on its
// main window, for the sample database and for a large one, beside the floor: bare_window,
// our smallest program that shows one window with a memo holding a text, and the same
// window made under the program's manifest (bare_window_styled). Run under Wine by
// bench/startup, which also makes the large database.
//   startup_bench SAMPLE.dat LARGE.dat [RUNS]
// Each row gets a folder of its own (the program, the shipped sections and lists, and the
// database; for a floor its program as Parvel.exe). One start of each is made first and
// not counted, so that Wine and the file cache are warm; then RUNS rounds (default 5)
// start each row once in turn, so that a change in the machine's load falls on all rows
// alike, and each row's median is printed. A start ends when the main window is visible,
// has answered a message (so its first display is done) and names the quotation it shows.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/win/ParvelRun.h"

namespace fs = std::filesystem;
using parveltest::Install;
using parveltest::Program;

namespace {

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Seconds from the start to the first quotation shown; negative when it never came, with
// the reason in why.
double TimeOneStart(const Install& install, std::string& shownId, std::string& why)
{
    const double t0 = Now();
    Program program(install);
    if (!program.Started()) {
        why = "the program did not start";
        return -1;
    }
    const double until = t0 + 120;
    for (;;) {
        HWND w = FindWindowW(L"Parvel", nullptr);
        DWORD pid = 0;
        if (w) GetWindowThreadProcessId(w, &pid);
        if (w && pid == program.ProcessId() && IsWindowVisible(w)) break;
        if (program.WaitExit(0) != 0xFFFFFFFFu) {
            why = "the program ended with exit code " + std::to_string(program.WaitExit(0)) +
                  (w ? " while another program's main window was open" : " before its window showed");
            return -1;
        }
        if (Now() > until) {
            why = w ? "another program's main window stood in the way for two minutes"
                    : "no main window within two minutes";
            return -1;
        }
        Sleep(1);
    }
    if (!program.WaitMainWindow(120000)) {
        why = "the main window did not answer within two minutes";
        return -1;
    }
    const double t1 = Now();
    shownId = program.Field("@LastShownId");
    if (shownId.empty() || shownId == "0") {
        why = "the window showed no quotation (\"" + shownId + "\")";
        return -1;
    }
    return t1 - t0;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

bool Prepare(const Install& install, const fs::path& db)
{
    std::error_code ec;
    const fs::path shipped = fs::path(parveltest::TestBinDir()) / "D";
    fs::copy(shipped, install.Dir() / "D", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::copy_file(db, install.Dir() / "D" / "iDbRecs.dat", fs::copy_options::overwrite_existing, ec);
    return !ec;
}

// A floor takes the program's place in its folder, so that it is started and found alike.
bool PrepareBare(const Install& install, const char* exe)
{
    std::error_code ec;
    fs::copy_file(fs::path(parveltest::TestBinDir()) / exe, install.Dir() / "Parvel.exe",
                  fs::copy_options::overwrite_existing, ec);
    return !ec;
}

struct Row {
    const char* name;
    Install install;
    std::vector<double> times;
    std::string id;
};

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench SAMPLE.dat LARGE.dat [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 5;
    constexpr int kBare = 0, kStyled = 1, kSample = 2, kLarge = 3;
    Row rows[4] = {
        {"bare window", {}, {}, {}}, {"bare, styled", {}, {}, {}}, {"sample", {}, {}, {}}, {"large", {}, {}, {}}};
    const struct {
        int row;
        const char* exe;
    } floors[] = {{kBare, "bare_window.exe"}, {kStyled, "bare_window_styled.exe"}};
    for (const auto& floor : floors) {
        if (!PrepareBare(rows[floor.row].install, floor.exe)) {
            std::fprintf(stderr, "startup_bench: cannot prepare the folder for %s\n", floor.exe);
            return 1;
        }
    }
    for (int which = kSample; which <= kLarge; ++which) {
        if (!Prepare(rows[which].install, argv[which - kSample + 1])) {
            std::fprintf(stderr, "startup_bench: cannot prepare the folder for %ls\n", argv[which - kSample + 1]);
            return 1;
        }
    }
    for (Row& row : rows) {
        std::string why;
        if (TimeOneStart(row.install, row.id, why) < 0)  // Wine and the file cache warm up
            std::fprintf(stderr, "startup_bench: the first, uncounted start of %s failed: %s\n", row.name, why.c_str());
    }
    for (int i = 0; i < runs; ++i) {
        for (Row& row : rows) {
            std::string why;
            const double t = TimeOneStart(row.install, row.id, why);
            if (t < 0) {
                std::fprintf(stderr, "startup_bench: start %d of %s failed: %s\n", i + 1, row.name, why.c_str());
                return 1;
            }
            row.times.push_back(t);
        }
    }
    double medians[4];
    for (int which = 0; which < 4; ++which) {
        const Row& row = rows[which];
        std::printf("%-14s", (std::string(row.name) + ":").c_str());
        for (double t : row.times) std::printf(" %.3f", t);
        medians[which] = Median(row.times);
        std::printf("  median %.3f s", medians[which]);
        if (which >= kSample) std::printf(" (first quotation id %s)", row.id.c_str());
        std::printf("\n");
    }
    std::printf("sample / bare window: %.2f (goal at most 2)\n", medians[kSample] / medians[kBare]);
    std::printf("sample / bare window, styled: %.2f\n", medians[kSample] / medians[kStyled]);
    std::printf("large / sample: %.2f (goal at most 1.5)\n", medians[kLarge] / medians[kSample]);
    return 0;
}
