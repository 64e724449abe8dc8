// bench_panel: times what the window does with the record store on a database file, by
// the program's own code paths, in a process of its own.
//   bench_panel open-absent DB N       LoadSelection of a list of N ids that no record has
//   bench_panel open-shuffled DB N     LoadSelection of a list of N ids of records, in random order
//   bench_panel panel-search DB KEYWORDS [AUTHOR]   the search panel's path: keywords normalised,
//                                   request made, Search with a gauge; prints also the gauge's
//                                   changes and the longest time between two of them (ms)
//   bench_panel panel-fill DB          a lookup list filled with '*' as the panel fills it, with
//                                   a gauge that lets messages through; prints also the message
//                                   rounds and the longest time between two of them (ms)
//   bench_panel first-fill DB          the four lookup lists filled with 'A' in one pass, as the
//                                   program fills them at its start, with the same gauge
//   bench_panel parse-longest DB       parsing the longest keyword string the panel sends
//                                   (65535 characters, thousands of distinct terms)
// Prints "<best seconds of N runs> <peak resident KiB> <result> <seconds of the first run>"
// and, for the panel modes, "<gauge events> <longest gap ms> <best processor seconds>" (the
// processor time tells the work apart from waiting on a busy machine).

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "db/FileIo.h"
#include "db/Progress.h"
#include "db/search/Keywords.h"
#include "db/SearchRequest.h"
#include "db/iDbRecs.h"

namespace {

constexpr int kRuns = 5;

// A gauge that notes when it moves or lets messages through: the longest time between two
// such events is how long the window would go without a sign of life.
class WatchingProgress : public IProgress {
public:
    void SetProgress(int) override { Event(messages_ ? false : true); }
    void Show() override { last_ = Clock::now(); }
    void Hide() override {}
    void ProcessMessages() override { Event(true); }
    void Reset(bool countMessages)
    {
        messages_ = countMessages;
        events = 0;
        longestMs = 0;
        last_ = Clock::now();
    }
    long events = 0;
    double longestMs = 0;

private:
    using Clock = std::chrono::steady_clock;
    void Event(bool counts)
    {
        if (!counts) return;
        const auto now = Clock::now();
        longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
        ++events;
    }
    bool messages_ = false;
    Clock::time_point last_ = Clock::now();
};

// The first run meets memory fresh from the system; the best of the runs shows the
// operation on memory the process has used before.
struct Timing {
    double first = 0;
    double best = 1e30;
    void Add(double seconds, int run)
    {
        if (run == 0) first = seconds;
        best = std::min(best, seconds);
    }
};

template <class Before, class Timed>
Timing Measure(Before&& before, Timed&& timed)
{
    Timing t;
    for (int i = 0; i < kRuns; ++i) {
        before();
        auto t0 = std::chrono::steady_clock::now();
        timed();
        auto t1 = std::chrono::steady_clock::now();
        t.Add(std::chrono::duration<double>(t1 - t0).count(), i);
    }
    return t;
}

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A list file of n ids beside the database: ids that no record carries (below the
// smallest id), or ids of records spread over the store in a fixed random order.
std::string WriteList(TiDbRecFile& store, const std::string& db, bool absent, long n)
{
    std::vector<int32_t> ids;
    int32_t smallest = INT32_MAX;
    for (TChainLink* link = store.Chain->Head; link; link = link->Next) {
        const int32_t id = static_cast<const TiDbRec*>(link->Data)->Id;
        smallest = std::min(smallest, id);
        if (!absent) ids.push_back(id);
    }
    std::mt19937 random(42);
    std::shuffle(ids.begin(), ids.end(), random);
    if (absent) {
        for (long i = 0; i < n; ++i) ids.push_back(smallest - 1 - static_cast<int32_t>(i));
    }
    ids.resize(static_cast<size_t>(std::min<long>(n, static_cast<long>(ids.size()))));
    std::string bytes(4, '\0');  // no request
    for (int32_t id : ids)
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((static_cast<uint32_t>(id) >> (8 * k)) & 0xFF);
    const std::string path = db + ".bench-list";
    if (TFile f = OpenFile(path, true)) std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    return path;
}

// The search as the panel runs it: the keyword text normalised and cut, the request made
// from the six fields, Search with the panel's gauge.
int PanelSearch(TiDbRecFile& store, const std::string& typed, const std::string& author, IProgress* gauge)
{
    TInfoFields fields;
    fields.Author = author;
    TSearchRequest request;
    MakeSearchRequest(fields, PanelKeywords(typed), request);
    store.Search(request, gauge);
    FreeSearchRequest(request);
    return store.SelCount;
}

// The longest keyword string: distinct terms under all three operators up to 65535 characters.
std::string LongestKeywords()
{
    std::string k;
    for (int n = 0;; ++n) {
        std::string term(1, "+%-"[n % 3]);
        term += 'w';
        term += std::to_string(n);
        if (k.size() + term.size() > kMaxKeywordsLength) break;
        k += term;
    }
    return k;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: bench_panel open-absent|open-shuffled|panel-search|panel-fill|first-fill|parse-longest DB "
                     "[KEYWORDS [AUTHOR] | N]\n";
        return 2;
    }
    const std::string mode = argv[1], path = argv[2];
    Timing timing;
    long result = 0;
    if (mode == "open-absent" || mode == "open-shuffled") {
        TiDbRecFile store;
        if (!store.LoadFromFile(path, nullptr)) {
            std::cerr << "bench_panel: cannot load " << path << '\n';
            return 1;
        }
        const long n = argc > 3 ? std::atol(argv[3]) : 10000;
        const std::string list = WriteList(store, path, mode == "open-absent", n);
        timing = Measure([] {},
                         [&] {
                             store.LoadSelection(list);
                             result = store.SelCount;
                         });
        std::remove(list.c_str());
    } else if (mode == "parse-longest") {
        const std::string keywords = LongestKeywords();
        timing = Measure([] {},
                         [&] {
                             TSearchTerms terms;
                             ParseKeywords(keywords.data(), keywords.size(), terms);
                             result = static_cast<long>(terms.AndWords.Items().size() + terms.OrWords.Items().size() +
                                                        terms.NotWords.Items().size());
                         });
    } else if (mode == "panel-search" || mode == "panel-fill" || mode == "first-fill") {
        TiDbRecFile store;
        if (!store.LoadFromFile(path, nullptr)) {
            std::cerr << "bench_panel: cannot load " << path << '\n';
            return 1;
        }
        WatchingProgress gauge;
        long events = 0;
        double longest = 0, bestCpu = 1e30;
        const auto cpuNow = [] {
            timespec t{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
        };
        if (mode == "panel-search") {
            const std::string keywords = argc > 3 ? argv[3] : "";
            const std::string author = argc > 4 ? argv[4] : "";
            timing = Measure([&] { gauge.Reset(false); },
                             [&] {
                                 const double c0 = cpuNow();
                                 result = PanelSearch(store, keywords, author, &gauge);
                                 bestCpu = std::min(bestCpu, cpuNow() - c0);
                             });
        } else if (mode == "panel-fill") {
            std::vector<std::string> values;
            timing = Measure([&] { gauge.Reset(true); },
                             [&] {
                                 const double c0 = cpuNow();
                                 store.CollectValues(1, '*', &values, &gauge);
                                 bestCpu = std::min(bestCpu, cpuNow() - c0);
                                 result = static_cast<long>(values.size());
                             });
        } else {
            std::vector<std::string> values[4];
            const TiDbRecFile::TValueList lists[] = {
                {1, &values[0]}, {3, &values[1]}, {4, &values[2]}, {5, &values[3]}};
            timing = Measure([&] { gauge.Reset(true); },
                             [&] {
                                 const double c0 = cpuNow();
                                 store.CollectValues(lists, 4, 'A', &gauge);
                                 bestCpu = std::min(bestCpu, cpuNow() - c0);
                                 result = static_cast<long>(values[0].size() + values[1].size() + values[2].size() +
                                                            values[3].size());
                             });
        }
        events = gauge.events;
        longest = gauge.longestMs;
        std::printf("%.6f %ld %ld %.6f %ld %.1f %.6f\n", timing.best, PeakKiB(), result, timing.first, events, longest,
                    bestCpu);
        return 0;
    } else {
        std::cerr << "bench_panel: unknown mode " << mode << '\n';
        return 2;
    }
    std::printf("%.6f %ld %ld %.6f\n", timing.best, PeakKiB(), result, timing.first);
    return 0;
}
