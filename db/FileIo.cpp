#include "db/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
TWriteFault g_writeFault = nullptr;
TReadFault g_readFault = nullptr;
TPresenceFault g_presenceFault = nullptr;
TMoveIntoPlace g_move = nullptr;

bool Fails(TWriteStage stage) { return g_writeFault && g_writeFault(stage); }

std::filesystem::path Aside(std::filesystem::path file) { return file += ".del"; }

bool MoveAt(TWriteStage stage, const std::filesystem::path& from, const std::filesystem::path& to)
{
    return !Fails(stage) && MoveIntoPlace(from, to);
}

bool FlushToDisk(std::FILE* f)
{
    if (std::fflush(f) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

#ifndef _WIN32
// A rename lasts only once the folder that holds the names is on the disk too. A folder
// that cannot be opened or takes no flush (some file systems refuse one) has nothing more
// to give; only an error of the flush itself fails.
bool FlushFolder(const std::filesystem::path& folder)
{
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool ok = fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
    close(fd);
    return ok;
}
#endif

// The journal names the files relative to its folder, one a line, in UTF-8.
std::string JournalBytes(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files)
{
    std::string bytes;
    for (const std::filesystem::path& file : files) {
        std::filesystem::path name = file.lexically_relative(folder);
        if (name.empty()) name = file;
        const std::u8string text = name.generic_u8string();
        bytes.append(text.begin(), text.end());
        bytes += '\n';
    }
    return bytes;
}

std::vector<std::filesystem::path> JournalFiles(const std::filesystem::path& folder, const std::string& bytes)
{
    std::vector<std::filesystem::path> files;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        if (end > start)
            files.push_back(folder / std::u8string(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                                                   bytes.begin() + static_cast<std::ptrdiff_t>(end)));
        start = end + 1;
    }
    return files;
}

bool RemoveJournal(const std::filesystem::path& journal)
{
    std::error_code ec;
    std::filesystem::remove(journal, ec);
    return !ec;
}
}  // namespace

void SetWriteFault(TWriteFault fault) { g_writeFault = fault; }
void SetReadFault(TReadFault fault) { g_readFault = fault; }
void SetPresenceFault(TPresenceFault fault) { g_presenceFault = fault; }

TPresence FilePresence(const std::filesystem::path& path)
{
    if (g_presenceFault && g_presenceFault(path)) return TPresence::Unknown;
    std::error_code ec;
    switch (std::filesystem::status(path, ec).type()) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::directory:
        return TPresence::Absent;
    case std::filesystem::file_type::none:  // the check itself failed
        return TPresence::Unknown;
    default:
        return TPresence::Present;
    }
}

void SetMoveIntoPlace(TMoveIntoPlace move) { g_move = move; }

bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (g_move) return g_move(from, to);
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
#ifdef _WIN32
    // A Windows folder takes no flush: only the system's own move (SetMoveIntoPlace) can
    // write the replacement through.
    return !ec;
#else
    return !ec && FlushFolder(to.parent_path());
#endif
}

TFile OpenFile(const std::filesystem::path& path, bool forWriting)
{
#ifdef _WIN32
    return TFile(_wfopen(path.c_str(), forWriting ? L"wb" : L"rb"));
#else
    return TFile(std::fopen(path.c_str(), forWriting ? "wb" : "rb"));
#endif
}

long long FileSize(std::FILE* f)
{
#ifdef _WIN32
    if (_fseeki64(f, 0, SEEK_END) != 0) return -1;
    const long long size = _ftelli64(f);
    if (_fseeki64(f, 0, SEEK_SET) != 0) return -1;
#else
    if (fseeko(f, 0, SEEK_END) != 0) return -1;
    const long long size = ftello(f);
    if (fseeko(f, 0, SEEK_SET) != 0) return -1;
#endif
    return size;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, uint64_t limit)
{
    bytes.clear();
    if (g_readFault && g_readFault(path)) return false;
    TFile f = OpenFile(path, false);
    if (!f) return false;
    const long long size = FileSize(f.get());
    if (size < 0 || static_cast<uint64_t>(size) > limit || static_cast<uint64_t>(size) >= SIZE_MAX) return false;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (...) {
        return false;
    }
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path fresh = path;
    fresh += ".new";
    std::error_code ec;
    bool ok = false;
    {
        TFile f = Fails(TWriteStage::Create) ? TFile() : OpenFile(fresh, true);
        if (!f) return false;
        if (Fails(TWriteStage::Write)) {
            std::fwrite(bytes.data(), 1, bytes.size() / 2, f.get());
        } else {
            ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
        }
        ok = ok && !Fails(TWriteStage::Flush) && FlushToDisk(f.get());
        ok = std::fclose(f.release()) == 0 && ok;
    }
    if (ok && !Fails(TWriteStage::Replace) && MoveIntoPlace(fresh, path)) return true;
    std::filesystem::remove(fresh, ec);
    return false;
}

bool RemoveFilesTogether(const std::vector<std::filesystem::path>& files, std::vector<std::filesystem::path>* leftAside)
{
    if (files.empty()) return true;
    const std::filesystem::path folder = files.front().parent_path();
    const std::filesystem::path journal = folder / kRemovalJournal;
    // The journal is what lets a crash half-way be settled at the next start.
    if (!SettleRemoval(folder) || !WriteFileAtomically(journal, JournalBytes(folder, files))) return false;
    std::vector<std::filesystem::path> moved;
    for (const std::filesystem::path& file : files) {
        if (!MoveAt(TWriteStage::MoveAside, file, Aside(file))) {
            bool allBack = true;
            for (const std::filesystem::path& back : moved) {
                if (!MoveAt(TWriteStage::MoveBack, Aside(back), back)) {
                    allBack = false;
                    if (leftAside) leftAside->push_back(Aside(back));
                }
            }
            // A list out of its place keeps the journal, which brings it back later.
            if (allBack) RemoveJournal(journal);
            return false;
        }
        moved.push_back(file);
    }
    // What cannot be removed now stays aside under its new name, out of the list's way.
    for (const std::filesystem::path& file : moved) {
        std::error_code ec;
        const bool removed = !Fails(TWriteStage::RemoveAside) && std::filesystem::remove(Aside(file), ec);
        if (!removed && leftAside) leftAside->push_back(Aside(file));
    }
    RemoveJournal(journal);
    return true;
}

bool SettleRemoval(const std::filesystem::path& folder)
{
    const std::filesystem::path journal = folder / kRemovalJournal;
    // What a crash while the journal was written left beside it.
    std::filesystem::path fresh = journal;
    std::error_code ec;
    std::filesystem::remove(fresh += ".new", ec);
    const TPresence open = FilePresence(journal);
    if (open != TPresence::Present) return open == TPresence::Absent;
    std::string bytes;
    if (!ReadWholeFile(journal, bytes)) return false;
    const std::vector<std::filesystem::path> files = JournalFiles(folder, bytes);

    // The moving had ended once no file stands under its own name any more.
    std::vector<TPresence> own;
    for (const std::filesystem::path& file : files) {
        own.push_back(FilePresence(file));
        if (own.back() == TPresence::Unknown) return false;
    }
    const bool moving = std::find(own.begin(), own.end(), TPresence::Present) != own.end();
    bool settled = true;
    for (size_t i = 0; i < files.size(); ++i) {
        const TPresence aside = FilePresence(Aside(files[i]));
        if (aside == TPresence::Unknown) return false;
        if (aside == TPresence::Absent) continue;
        if (moving) {
            // A file under both names was never moved: its ".del" is an older one, not ours.
            if (own[i] == TPresence::Absent && !MoveAt(TWriteStage::MoveBack, Aside(files[i]), files[i]))
                settled = false;
        } else if (!Fails(TWriteStage::RemoveAside)) {
            std::filesystem::remove(Aside(files[i]), ec);
        }
    }
    return settled && RemoveJournal(journal);
}
