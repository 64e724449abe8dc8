// A save that said yes stays saved: the rename that puts a new file in place is itself
// flushed, by a flush of its folder once the new file stands there. The test stands in
// for the system's fsync, notes every flush of a folder and what the file held then, and
// passes the call on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/native/DbTestSupport.h"
#include "db/FileIo.h"
#include "sections/SectionFile.h"

namespace fs = std::filesystem;
using namespace dbtest;

namespace {

struct TFolderFlush {
    fs::path folder;
    std::string file;  // the watched file's bytes at the flush; "(none)" when it was not there
    bool freshThere;  // whether the new file was still beside it
};
std::vector<TFolderFlush> g_flushes;
fs::path g_watched;

}  // namespace

extern "C" int fsync(int fd)
{
    struct stat st {};
    if (!g_watched.empty() && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        char target[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0) {
            fs::path fresh = g_watched;
            fresh += ".new";
            g_flushes.push_back({fs::path(std::string(target, static_cast<size_t>(n))),
                                 fs::exists(g_watched) ? ReadBytes(g_watched) : "(none)", fs::exists(fresh)});
        }
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

// Whether the folder of the watched file was flushed while it held the new bytes.
bool FlushedWhenInPlace(const std::string& bytes)
{
    const fs::path folder = fs::canonical(g_watched.parent_path());
    for (const TFolderFlush& f : g_flushes)
        if (f.folder == folder && f.file == bytes && !f.freshThere) return true;
    return false;
}

class DurableReplace : public ::testing::Test {
protected:
    TempDir dir;
    void TearDown() override
    {
        g_watched.clear();
        g_flushes.clear();
    }
};

TEST_F(DurableReplace, AWrittenFileIsFlushedInItsFolderOnceInPlace)
{
    const struct {
        const char* what;
        bool oldFile;
    } cases[] = {{"a new file", false}, {"a file written over", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_watched = dir / (std::string(c.what) + ".dat");
        if (c.oldFile) WriteBytes(g_watched, "old");
        g_flushes.clear();
        ASSERT_TRUE(WriteFileAtomically(g_watched, "new bytes"));
        EXPECT_TRUE(FlushedWhenInPlace("new bytes"));
    }
}

TEST_F(DurableReplace, TheSavedSectionsAreFlushedInTheirFolderOnceInPlace)
{
    g_watched = UserSectionFilePath(dir.path());
    fs::create_directories(g_watched.parent_path());
    WriteBytes(g_watched, "<r>Oud\r\n");
    TSectionTree tree;
    tree.Append(1, "<r>Vrij zoekresultaat");
    tree.Append(1, "<r>Nieuw");
    ASSERT_TRUE(SaveSections(tree, dir.path()));
    EXPECT_TRUE(FlushedWhenInPlace("<r>Nieuw\r\n"));
}

}  // namespace
