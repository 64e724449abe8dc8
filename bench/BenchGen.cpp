// bench_gen: deterministic benchmark databases made from the sample quotations.
//   bench_gen SAMPLE.tsv COUNT OUT.dat TEXTS.txt TEXTS.ascii
// OUT.dat     the database file (ids ascending with varied gaps, fields varied)
// TEXTS.txt   the same quotation texts, one a line (line breaks as blanks), Windows-1252
// TEXTS.ascii the texts as an sqlite3 ".mode ascii" import with a header row "text"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "db/DbFileWriter.h"
#include "db/iDbRecs.h"
#include "tools/parveldb/QuoteTsv.h"

namespace {

// A fixed linear congruential sequence: the same databases on every machine.
struct Lcg {
    uint64_t state = 0x2545F4914F6CDD1Dull;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
};

std::string OneLine(std::string text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else if (text[i] == '\n' || text[i] == '\r') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "usage: bench_gen SAMPLE.tsv COUNT OUT.dat TEXTS.txt TEXTS.ascii\n";
        return 2;
    }
    std::vector<TDbFileRecord> sample;
    std::string error;
    if (!ReadQuoteSources({argv[1]}, sample, error) || sample.empty()) {
        std::cerr << "bench_gen: " << error << '\n';
        return 1;
    }
    const long count = std::stol(argv[2]);
    Lcg rng;
    std::vector<TDbFileRecord> records;
    records.reserve(static_cast<size_t>(count));
    int32_t id = 0;
    for (long i = 0; i < count; ++i) {
        const TDbFileRecord& a = sample[rng.Next() % sample.size()];
        TInfoFields f = SplitInfo(a.Info.c_str());
        // Up to 40 variants of every author, source and publisher: a few thousand
        // distinct values, as a large collection would have.
        const std::string variant = std::to_string(rng.Next() % 40);
        if (!f.Author.empty()) f.Author += " " + variant;
        if (!f.Source.empty()) f.Source += " " + std::to_string(rng.Next() % 40);
        if (!f.Publisher.empty() && rng.Next() % 2) f.Publisher += " " + std::to_string(rng.Next() % 10);
        TDbFileRecord rec;
        id += 1 + static_cast<int32_t>(rng.Next() % 3);
        rec.Id = id;
        uint16_t len = 0;
        char* info = nullptr;
        JoinInfo(f, info, len);
        rec.Info.assign(info, len);
        delete[] info;
        // Texts of one, sometimes two, sample quotations.
        rec.Text = a.Text;
        if (rng.Next() % 4 == 0) rec.Text += " " + sample[rng.Next() % sample.size()].Text;
        if (rec.Text.size() > 65535) rec.Text.resize(65535);
        records.push_back(std::move(rec));
    }
    if (!WriteDbFile(argv[3], records, &error)) {
        std::cerr << "bench_gen: " << error << '\n';
        return 1;
    }
    std::ofstream texts(argv[4], std::ios::binary), ascii(argv[5], std::ios::binary);
    ascii << "text\x1E";
    for (const TDbFileRecord& r : records) {
        const std::string line = OneLine(r.Text);
        texts << line << '\n';
        ascii << line << '\x1E';
    }
    if (!texts || !ascii) {
        std::cerr << "bench_gen: cannot write the text exports\n";
        return 1;
    }
    return 0;
}
