// bench_db: times one operation of the record store on a database file, in a process of
// its own so that the peak memory belongs to that operation alone.
//   bench_db floor DB               read the whole file in one read (the physical floor)
//   bench_db floor-touch DB         the same, then one pass reading every byte (what a
//                                   loader that looks at each byte cannot avoid)
//   bench_db load DB                LoadFromFile without progress
//   bench_db load-progress DB       LoadFromFile with a progress whose message processing does nothing
//   bench_db search DB KEYWORDS [AUTHOR]   Search (after one load); prints the match count
//   bench_db values DB              CollectValues(author, '*')
// Prints "<best seconds of N runs> <peak resident KiB> <result>".

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "db/FileIo.h"
#include "db/Progress.h"
#include "db/iDbRecs.h"

namespace {

constexpr int kRuns = 5;

class NoOpProgress : public IProgress {
public:
    void SetProgress(int percent) override { last = percent; }
    void Show() override {}
    void Hide() override {}
    void ProcessMessages() override { ++messages; }
    int last = 0;
    long messages = 0;
};

template <class F>
double Best(F&& f) {
    double best = 1e30;
    for (int i = 0; i < kRuns; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Search(TiDbRecFile& store, const std::string& keywords, const std::string& author) {
    TInfoFields fields;
    fields.Author = author;
    TSearchRequest request;
    JoinInfo(fields, request.Criteria, request.CriteriaLen);
    std::string kw = keywords;  // Search lowercases it in place
    request.Keywords = kw.empty() ? nullptr : kw.data();
    request.KeywordsLen = static_cast<uint16_t>(kw.size());
    store.Search(request, nullptr);
    delete[] request.Criteria;
    return store.SelCount;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: bench_db floor|floor-touch|load|load-progress|search|values DB [KEYWORDS [AUTHOR]]\n";
        return 2;
    }
    const std::string mode = argv[1], path = argv[2];
    double seconds = 0;
    long result = 0;
    if (mode == "floor") {
        std::string bytes;
        seconds = Best([&] {
            bytes = std::string();
            ReadWholeFile(path, bytes);
        });
        result = static_cast<long>(bytes.size());
    } else if (mode == "floor-touch") {
        std::string bytes;
        unsigned sum = 0;
        seconds = Best([&] {
            bytes = std::string();
            ReadWholeFile(path, bytes);
            for (char c : bytes) sum += static_cast<unsigned char>(c);
        });
        result = static_cast<long>(sum & 0xFFFF);  // keeps the pass from being dropped
    } else if (mode == "load" || mode == "load-progress") {
        NoOpProgress progress;
        IProgress* gauge = mode == "load" ? nullptr : &progress;
        // One store at a time, as the program has it; only the load is timed, not the
        // making and freeing of the store around it.
        seconds = 1e30;
        for (int i = 0; i < kRuns; ++i) {
            auto store = std::make_unique<TiDbRecFile>();
            auto t0 = std::chrono::steady_clock::now();
            store->LoadFromFile(path, gauge);
            auto t1 = std::chrono::steady_clock::now();
            seconds = std::min(seconds, std::chrono::duration<double>(t1 - t0).count());
            result = store->Chain->Count();
        }
    } else if (mode == "search" || mode == "values") {
        TiDbRecFile store;
        if (!store.LoadFromFile(path, nullptr)) {
            std::cerr << "bench_db: cannot load " << path << '\n';
            return 1;
        }
        if (mode == "search") {
            const std::string keywords = argc > 3 ? argv[3] : "";
            const std::string author = argc > 4 ? argv[4] : "";
            seconds = Best([&] { result = Search(store, keywords, author); });
        } else {
            std::vector<std::string> values;
            seconds = Best([&] {
                store.CollectValues(1, '*', &values, nullptr);
                result = static_cast<long>(values.size());
            });
        }
    } else {
        std::cerr << "bench_db: unknown mode " << mode << '\n';
        return 2;
    }
    std::printf("%.6f %ld %ld\n", seconds, PeakKiB(), result);
    return 0;
}
