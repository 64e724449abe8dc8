// bench_db: times one operation of the record store on a database file and prints the
// answer beside the time, so that bench/run can check it against the peers' answers.
//
//   bench_db read DB              one read of the whole file into freshly allocated memory
//                                 of the kind the loader uses (the load's reference)
//   bench_db load DB              LoadFromFile without progress, into a fresh store
//   bench_db load-progress DB     LoadFromFile with a progress whose message processing
//                                 does nothing
//   bench_db limit DB             after one load: one memchr pass over the loaded texts
//                                 (the physical limit of any search over them)
//   bench_db search DB KEYWORDS [AUTHOR]   after one load: Search as the panel runs it
//   bench_db values DB            after one load: CollectValues(author, '*')
//
// read, load and load-progress time one run in a process of their own, so that the
// memory they fill is fresh from the system, as at start-up; bench/run starts them
// several times and takes the median. limit, search and values load once and print the
// median of kRuns runs in this process.
// Times are processor seconds (user and system) of the process.
// Prints "<seconds> <answer> <peak resident KiB>": the answer is the bytes read, the
// records loaded, the bytes scanned, the number of matches or the number of values.

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "db/BigBlock.h"
#include "db/FileIo.h"
#include "db/Progress.h"
#include "db/iDbRecs.h"

namespace {

constexpr int kRuns = 7;

class NoOpProgress : public IProgress {
public:
    void SetProgress(int percent) override { last = percent; }
    void Show() override {}
    void Hide() override {}
    void ProcessMessages() override { ++messages; }
    int last = 0;
    long messages = 0;
};

// Processor time of this process, user and system: on a machine shared with other work
// it stays close to what the operation costs, where wall time counts the waits as well.
double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Timed>
double Seconds(Timed&& timed)
{
    const double t0 = CpuNow();
    timed();
    return CpuNow() - t0;
}

template <class Timed>
double MedianSeconds(Timed&& timed)
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) runs.push_back(Seconds(timed));
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Search(TiDbRecFile& store, const std::string& keywords, const std::string& author)
{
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

// The loaded texts: they lie in one buffer in file order, from the first record's Info
// (or Text) to the end of the last record's Text.
bool TextSpan(const TiDbRecFile& store, const char*& begin, const char*& end)
{
    begin = end = nullptr;
    for (TChainLink* link = store.Chain->Head; link; link = link->Next) {
        const auto* rec = static_cast<const TiDbRec*>(link->Data);
        for (const char* p : {rec->Info, rec->Text})
            if (p && (!begin || p < begin)) begin = p;
        const char* last = rec->Text ? rec->Text + rec->TextLen : rec->Info ? rec->Info + rec->InfoLen : nullptr;
        if (last && last > end) end = last;
    }
    return begin && end > begin;
}

// One pass over the bytes the way memchr makes it: every occurrence of a byte that
// quotations hardly hold is counted, so the pass runs to the end.
size_t MemchrPass(const char* begin, const char* end)
{
    size_t hits = 0;
    for (const char* p = begin; p < end;) {
        const void* at = std::memchr(p, '\x01', static_cast<size_t>(end - p));
        if (!at) break;
        ++hits;
        p = static_cast<const char*>(at) + 1;
    }
    return hits;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: bench_db read|load|load-progress|limit|search|values DB [KEYWORDS [AUTHOR] | LETTER]\n";
        return 2;
    }
    const std::string mode = argv[1], path = argv[2];
    double seconds = 0;
    long answer = 0;
    if (mode == "read") {
        // Sized from the file, allocated fresh and filled by one read, as the loader's
        // buffer is: only the read and the allocation are timed.
        size_t size = 0;
        if (TFile f = OpenFile(path, false)) size = static_cast<size_t>(FileSize(f.get()));
        TBigBlock<char> bytes;
        seconds = Seconds([&] {
            bytes.reset(static_cast<char*>(AllocBigBlock(size + 1)));
            if (TFile f = OpenFile(path, false); f && bytes)
                answer = static_cast<long>(std::fread(bytes.get(), 1, size, f.get()));
        });
    } else if (mode == "load" || mode == "load-progress") {
        NoOpProgress progress;
        IProgress* gauge = mode == "load" ? nullptr : &progress;
        auto store = std::make_unique<TiDbRecFile>();
        seconds = Seconds([&] { store->LoadFromFile(path, gauge); });
        answer = store->Chain->Count();
    } else if (mode == "limit" || mode == "search" || mode == "values") {
        TiDbRecFile store;
        if (!store.LoadFromFile(path, nullptr)) {
            std::cerr << "bench_db: cannot load " << path << '\n';
            return 1;
        }
        if (mode == "limit") {
            const char *begin, *end;
            if (!TextSpan(store, begin, end)) return 1;
            size_t hits = 0;
            seconds = MedianSeconds([&] { hits = MemchrPass(begin, end); });
            answer = static_cast<long>(end - begin);
            if (hits > 1000) std::cerr << "bench_db: the limit pass met its byte " << hits << " times\n";
        } else if (mode == "search") {
            const std::string keywords = argc > 3 ? argv[3] : "";
            const std::string author = argc > 4 ? argv[4] : "";
            seconds = MedianSeconds([&] { answer = Search(store, keywords, author); });
        } else {
            std::vector<std::string> values;
            const char letter = argc > 3 && argv[3][0] ? argv[3][0] : '*';
            seconds = MedianSeconds([&] {
                store.CollectValues(1, letter, &values, nullptr);
                answer = static_cast<long>(values.size());
            });
        }
    } else {
        std::cerr << "bench_db: unknown mode " << mode << '\n';
        return 2;
    }
    std::printf("%.6f %ld %ld\n", seconds, answer, PeakKiB());
    return 0;
}
