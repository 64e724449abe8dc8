#include "sections/SectionFile.h"

#include "db/FileIo.h"
#include "db/ListFiles.h"
#include "sections/SectionText.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr char kEndOfText = 26;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void AddLine(TSectionTree& tree, std::string_view line)
{
    size_t blanks = 0;
    while (blanks < line.size() && IsBlank(line[blanks])) ++blanks;
    if (blanks == line.size()) return;  // empty, or blanks alone: no item
    const int previous = tree.Count() > 0 ? tree.Level(tree.Count()) : 0;
    const int level = static_cast<int>(std::min<size_t>(blanks, static_cast<size_t>(previous))) + 1;
    tree.Append(level, std::string(line.substr(blanks)));
}

std::FILE* OpenForWriting(const fs::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

// Pushes the file's bytes to the disk before it replaces the old one.
bool FlushToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

bool WriteAll(const fs::path& path, std::string_view bytes, const TSaveFaults* faults)
{
    std::FILE* file = OpenForWriting(path);
    if (!file) return false;
    size_t toWrite = bytes.size();
    const bool injected =
        faults && faults->FailAfterBytes >= 0 && static_cast<unsigned long long>(faults->FailAfterBytes) < bytes.size();
    if (injected) toWrite = static_cast<size_t>(faults->FailAfterBytes);
    bool ok = std::fwrite(bytes.data(), 1, toWrite, file) == toWrite && !injected;
    ok = FlushToDisk(file) && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

}  // namespace

fs::path UserSectionFilePath(const fs::path& base) { return base / "User" / "Sections.dat"; }

fs::path ShippedSectionFilePath(const fs::path& base) { return base / "D" / "Sections.dat"; }

void AddSectionLines(TSectionTree& tree, std::string_view bytes)
{
    const size_t end = std::min(bytes.find(kEndOfText), bytes.size());
    size_t start = 0;
    size_t i = 0;
    while (i < end) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        AddLine(tree, bytes.substr(start, i - start));
        ++i;
        if (c == '\r' && i < end && bytes[i] == '\n') ++i;
        start = i;
    }
    if (start < end) AddLine(tree, bytes.substr(start, end - start));
}

bool ReadSectionFile(TSectionTree& tree, const fs::path& file, const TReadFaults* faults)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<size_t>(in.gcount()));
    bool failed = in.bad();
    if (faults && faults->FailAfterBytes >= 0 &&
        static_cast<unsigned long long>(faults->FailAfterBytes) < bytes.size()) {
        bytes.resize(static_cast<size_t>(faults->FailAfterBytes));
        failed = true;
    }
    if (failed) {
        // Keep the lines that were read to their end; a text cut off by the error is
        // not trusted. Byte 26 ends the text whatever follows, so it counts as an end.
        const size_t lineEnd = bytes.find_last_of("\r\n\x1a");
        bytes.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
        AddSectionLines(tree, bytes);
        return false;
    }
    AddSectionLines(tree, bytes);
    return true;
}

TSectionsLoad LoadSections(TSectionTree& tree, const fs::path& base, const TReadFaults* faults)
{
    tree.BeginUpdate();
    tree.Clear();
    tree.Append(1, std::string(kFreeResultText));

    // A removal cut off by a crash is settled before anything looks at the lists.
    SettleRemoval(base / "User");

    TSectionsLoad result = TSectionsLoad::NoFile;
    const fs::path user = UserSectionFilePath(base);
    const fs::path shipped = ShippedSectionFilePath(base);
    // A file that cannot be told to be there or not is neither read nor taken for missing.
    switch (FilePresence(user)) {
    case TPresence::Present:
        result = ReadSectionFile(tree, user, faults) ? TSectionsLoad::User : TSectionsLoad::UserUnreadable;
        break;
    case TPresence::Unknown:
        result = TSectionsLoad::UserUnknown;
        break;
    case TPresence::Absent:
        switch (FilePresence(shipped)) {
        case TPresence::Present:
            result = ReadSectionFile(tree, shipped, faults) ? TSectionsLoad::Shipped : TSectionsLoad::ShippedUnreadable;
            break;
        case TPresence::Unknown:
            result = TSectionsLoad::ShippedUnknown;
            break;
        case TPresence::Absent:
            break;
        }
        break;
    }

    tree.CollapseAll();
    tree.Select(1);
    tree.EndUpdate();
    return result;
}

bool SaveSectionsAtClose(TSectionsLoad load, bool changed)
{
    switch (load) {
    case TSectionsLoad::NotRead:
    case TSectionsLoad::UserUnreadable:
    case TSectionsLoad::UserUnknown:
        return false;
    case TSectionsLoad::ShippedUnreadable:
    case TSectionsLoad::ShippedUnknown:
        return changed;
    default:
        return true;
    }
}

bool UserSectionsReadInPart(TSectionsLoad load)
{
    return load == TSectionsLoad::UserUnreadable || load == TSectionsLoad::UserUnknown;
}

std::string FormatSectionFile(const TSectionTree& tree)
{
    std::string bytes;
    for (int i = 2; i <= tree.Count(); ++i) {
        bytes.append(static_cast<size_t>(tree.Level(i) - 1), ' ');
        for (char c : tree.Text(i)) bytes += (c == '\r' || c == '\n' || c == kEndOfText) ? ' ' : c;
        bytes += "\r\n";
    }
    return bytes;
}

bool SaveSections(const TSectionTree& tree, const fs::path& base, const TSaveFaults* faults)
{
    const fs::path target = UserSectionFilePath(base);
    fs::path fresh = target;
    fresh += ".new";

    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);

    if (!WriteAll(fresh, FormatSectionFile(tree), faults)) {
        fs::remove(fresh, ec);
        return false;
    }
    if (faults && faults->FailReplace) {
        fs::remove(fresh, ec);
        return false;
    }
    // Replaces the old file in one step, durably (on Windows too, where it moves over an
    // existing file).
    if (!MoveIntoPlace(fresh, target)) {
        fs::remove(fresh, ec);
        return false;
    }
    return true;
}

int NextListNumber(const TSectionTree& tree)
{
    int highest = 0;
    for (int i = 1; i <= tree.Count(); ++i)
        if (IsSubsectionPrefix(tree.Text(i))) highest = std::max(highest, ListNumber(tree.Text(i)));
    if (highest < INT_MAX) return highest + 1;

    // No number lies above the highest: hand out a gap instead of reusing one.
    std::set<int> used;
    for (int i = 1; i <= tree.Count(); ++i)
        if (IsSubsectionPrefix(tree.Text(i))) used.insert(ListNumber(tree.Text(i)));
    int candidate = 2;
    while (used.count(candidate) != 0) ++candidate;
    return candidate;
}

int NextFreeListNumber(const TSectionTree& tree, const fs::path& base)
{
    int number = NextListNumber(tree);
    while (number < INT_MAX) {
        const std::string digits = std::to_string(number);
        const TPresence user = FilePresence(UserListFile(base, digits));
        const TPresence shipped = user == TPresence::Absent ? FilePresence(ShippedListFile(base, digits)) : user;
        // A folder that answers no check would otherwise be searched to the last number.
        if (user == TPresence::Unknown || shipped == TPresence::Unknown) return 0;
        if (shipped == TPresence::Absent) break;
        ++number;
    }
    return number;
}
