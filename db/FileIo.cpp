#include "db/FileIo.h"

#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
TWriteFault g_writeFault = nullptr;
TReadFault g_readFault = nullptr;

bool Fails(TWriteStage stage) { return g_writeFault && g_writeFault(stage); }

std::filesystem::path Aside(std::filesystem::path file) { return file += ".del"; }

bool RenameAt(TWriteStage stage, const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (Fails(stage)) return false;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

bool FlushToDisk(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}
}  // namespace

void SetWriteFault(TWriteFault fault) { g_writeFault = fault; }
void SetReadFault(TReadFault fault) { g_readFault = fault; }

TFile OpenFile(const std::filesystem::path& path, bool forWriting) {
#ifdef _WIN32
    return TFile(_wfopen(path.c_str(), forWriting ? L"wb" : L"rb"));
#else
    return TFile(std::fopen(path.c_str(), forWriting ? "wb" : "rb"));
#endif
}

long long FileSize(std::FILE* f) {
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

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, uint64_t limit) {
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

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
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
    if (ok && !Fails(TWriteStage::Replace)) {
        std::filesystem::rename(fresh, path, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(fresh, ec);
    return false;
}

bool RemoveFilesTogether(const std::vector<std::filesystem::path>& files,
                         std::vector<std::filesystem::path>* leftAside) {
    std::vector<std::filesystem::path> moved;
    for (const std::filesystem::path& file : files) {
        if (!RenameAt(TWriteStage::MoveAside, file, Aside(file))) {
            for (const std::filesystem::path& back : moved)
                if (!RenameAt(TWriteStage::MoveBack, Aside(back), back) && leftAside) leftAside->push_back(Aside(back));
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
    return true;
}
