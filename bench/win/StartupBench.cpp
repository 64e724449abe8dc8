// startup_bench: how long Parvel.exe takes from its start to the first quotation on its
// main window, for the sample database and for a large one. Run under Wine by
// bench/startup, which also makes the large database.
//   startup_bench SAMPLE.dat LARGE.dat [RUNS]
// Each database gets a folder of its own (the program, the shipped sections and lists,
// and the database). One start of each is made first and not counted, so that Wine and the
// file cache are warm; then RUNS starts (default 5), whose median is printed. A start ends
// when the main window is visible, has answered a message (so its first display is done)
// and names the quotation it shows.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/win/app/ParvelRun.h"

namespace fs = std::filesystem;
using parveltest::Install;
using parveltest::Program;

namespace {

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Seconds from the start to the first quotation shown; negative when it never came, with
// the reason in why.
double TimeOneStart(const Install& install, std::string& shownId, std::string& why) {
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

bool Prepare(const Install& install, const fs::path& db) {
    std::error_code ec;
    const fs::path shipped = fs::path(parveltest::TestBinDir()) / "D";
    fs::copy(shipped, install.Dir() / "D", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::copy_file(db, install.Dir() / "D" / "iDbRecs.dat", fs::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench SAMPLE.dat LARGE.dat [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 5;
    double medians[2] = {0, 0};
    for (int which = 0; which < 2; ++which) {
        Install install;
        if (!Prepare(install, argv[1 + which])) {
            std::fprintf(stderr, "startup_bench: cannot prepare the folder for %ls\n", argv[1 + which]);
            return 1;
        }
        std::string id, why;
        if (TimeOneStart(install, id, why) < 0)  // Wine and the file cache warm up
            std::fprintf(stderr, "startup_bench: the first, uncounted start failed: %s\n", why.c_str());
        std::vector<double> times;
        std::printf("%s:", which == 0 ? "sample" : "large");
        for (int i = 0; i < runs; ++i) {
            const double t = TimeOneStart(install, id, why);
            if (t < 0) {
                std::fprintf(stderr, "startup_bench: start %d failed: %s\n", i + 1, why.c_str());
                return 1;
            }
            times.push_back(t);
            std::printf(" %.3f", t);
        }
        medians[which] = Median(times);
        std::printf("  median %.3f s (first quotation id %s)\n", medians[which], id.c_str());
        std::fflush(stdout);
    }
    std::printf("large / sample: %.2f\n", medians[1] / medians[0]);
    return 0;
}
