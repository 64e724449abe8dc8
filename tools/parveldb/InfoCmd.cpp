// parveldb info: what a database file holds and whether it is complete.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>

#include "db/FileIo.h"
#include "db/iDbRecs.h"
#include "tools/parveldb/Command.h"
#include "tools/parveldb/Cp1252.h"
#include "tools/parveldb/ToolDb.h"

namespace {

int32_t LittleEndian(const unsigned char* p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<int32_t>(v);
}

// Where the first incomplete record breaks off, read from its header at `offset`.
std::string WhereCut(const std::string& path, long long offset, long long size)
{
    const long long left = size - offset;
    if (left < 8) return "in its 8-byte header (" + std::to_string(left) + " bytes present)";
    unsigned char head[8];
    TFile f = OpenFile(Utf8Path(path), false);
    if (!f || std::fseek(f.get(), static_cast<long>(offset), SEEK_SET) != 0 || std::fread(head, 1, 8, f.get()) != 8)
        return "(its header cannot be read)";
    const long long infoLen = LittleEndian(head + 4, 2) & 0xFFFF;
    const long long textLen = LittleEndian(head + 6, 2) & 0xFFFF;
    if (left - 8 < infoLen)
        return "in its information fields (" + std::to_string(left - 8) + " of " + std::to_string(infoLen) +
               " bytes present)";
    return "in its text (" + std::to_string(left - 8 - infoLen) + " of " + std::to_string(textLen) + " bytes present)";
}

int RunInfo(const CommandArgs& args, CommandIo& io)
{
    ParsedArgs parsed;
    if (!ParseCommandArgs(io, "info", args, {}, 1, "give exactly one database file", parsed)) return kExitUsage;
    const std::string path = parsed.positional[0];

    long long size = -1;
    int32_t announced = 0;
    {
        TFile f = OpenFile(Utf8Path(path), false);
        unsigned char head[4];
        if (f) size = FileSize(f.get());
        if (!f || size < 0) {
            io.err << "parveldb info: " << path << ": cannot be read\n";
            return kExitBadInput;
        }
        if (size < 4 || std::fread(head, 1, 4, f.get()) != 4) {
            io.out << "file:        " << path << "\nsize:        " << size << " bytes\n"
                   << "complete:    no, shorter than the 4-byte record count\n";
            return kExitBadInput;
        }
        announced = LittleEndian(head, 4);
    }

    TiDbRecFile store;
    const TLoad load = LoadDatabaseFile(io, "info", path, store);
    if (load == TLoad::Failed) return kExitBadInput;
    const bool loaded = load == TLoad::Complete;

    const int32_t count = store.Chain->Count();
    long long end = 4, infoBytes = 0, textBytes = 0;
    int32_t lowest = std::numeric_limits<int32_t>::max(), highest = std::numeric_limits<int32_t>::min();
    int longestText = 0;
    bool ascending = true;  // strictly: list files rely on it
    int32_t previous = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const auto* rec = static_cast<const TiDbRec*>(store.Chain->GetItem(i));
        end += 8 + rec->InfoLen + rec->TextLen;
        infoBytes += rec->InfoLen;
        textBytes += rec->TextLen;
        longestText = std::max<int>(longestText, rec->TextLen);
        lowest = std::min(lowest, rec->Id);
        highest = std::max(highest, rec->Id);
        if (i > 1 && rec->Id <= previous) ascending = false;
        previous = rec->Id;
    }

    io.out << "file:        " << path << '\n';
    io.out << "size:        " << size << " bytes\n";
    io.out << "records:     " << count;
    if (announced != count) io.out << " (the file announces " << announced << ")";
    io.out << '\n';
    if (count > 0) {
        io.out << "ids:         " << lowest << " .. " << highest
               << (ascending ? ", ascending" : ", NOT strictly ascending (list files expect ascending ids)") << '\n';
    }
    io.out << "info bytes:  " << infoBytes << '\n';
    io.out << "text bytes:  " << textBytes << " (longest text " << longestText << ")\n";

    int rc = kExitOk;
    if (!loaded) {
        io.out << "complete:    no, record " << (count + 1) << " of " << announced << " is cut short "
               << WhereCut(path, end, size) << '\n';
        rc = kExitBadInput;
    } else if (announced > 0 && count < announced) {
        io.out << "complete:    unknown, loading stopped after record " << count << " (out of memory)\n";
        rc = kExitBadInput;
    } else {
        io.out << "complete:    yes";
        if (size > end) io.out << ", " << (size - end) << " bytes after the last record (ignored)";
        io.out << '\n';
    }
    return rc;
}

const CommandRegistration infoCmd{{"info", "iDbRecs.dat",
                                   "Tells the record count, id range and sizes, and whether the file is complete.",
                                   "For a file cut short it names the incomplete record and where it breaks off.\n"
                                   "Exit code 1 when the file is incomplete or unreadable.\n",
                                   RunInfo}};

}  // namespace
