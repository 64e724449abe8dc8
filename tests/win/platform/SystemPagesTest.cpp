// The pages of fresh memory, fetched a range at a time for the loader.
#include "db/BigBlock.h"
#include "db/iDbRecs.h"
#include "platform/SystemPages.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Fetched pages are the block's, zero and writable.
TEST(SystemPages, FetchedRangeStaysZeroAndWritable)
{
    const size_t bytes = 3 * kPagesAheadPiece + 123;
    auto* block = static_cast<unsigned char*>(VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(block, nullptr);
    SetPagesAhead(FetchPages);
    PagesAhead(block + 7, bytes - 7);
    SetPagesAhead(nullptr);
    for (size_t i = 0; i < bytes; i += 4096) EXPECT_EQ(block[i], 0) << i;
    block[bytes - 1] = 0xAB;
    EXPECT_EQ(block[bytes - 1], 0xAB);
    EXPECT_TRUE(VirtualFree(block, 0, MEM_RELEASE));
}

// A range the system will not lock (no memory there) is passed over quietly.
TEST(SystemPages, RefusedRangeChangesNothing)
{
    auto* reserved = static_cast<char*>(VirtualAlloc(nullptr, 1 << 16, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(reserved, nullptr);
    FetchPages(reserved, 1 << 16);
    FetchPages(nullptr, 4096);
    FetchPages(reserved, 0);
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(reserved, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_RESERVE)) << "still only reserved";
    EXPECT_TRUE(VirtualFree(reserved, 0, MEM_RELEASE));
}

// With the system's pages the loader reads a database as without them.
TEST(SystemPages, LoaderReadsTheSameWithThem)
{
    std::string bytes("\x02\x00\x00\x00", 4);
    for (int id : {7, 8}) {
        const std::string info = "Auteur " + std::to_string(id) + "|||||", text(3000, 'q');
        bytes += std::string{static_cast<char>(id),
                             0,
                             0,
                             0,
                             static_cast<char>(info.size()),
                             0,
                             static_cast<char>(text.size() & 0xFF),
                             static_cast<char>(text.size() >> 8)};
        for (char c : info + text) bytes += static_cast<char>(SubstituteByte(static_cast<uint8_t>(c)));
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("parvel-pages-" + std::to_string(GetCurrentProcessId()) + ".dat");
    {
        std::FILE* f = _wfopen(file.c_str(), L"wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    UseSystemPages();
    TiDbRecFile store;
    const bool loaded = store.LoadFromFile(file, nullptr);
    SetPagesAhead(nullptr);
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(store.Chain->Count(), 2);
    const auto* second = static_cast<const TiDbRec*>(store.Chain->Tail->Data);
    EXPECT_EQ(second->Id, 8);
    EXPECT_EQ(std::string(second->Info), "Auteur 8|||||");
    EXPECT_EQ(std::string(second->Text), std::string(3000, 'q'));
}

}  // namespace
