// The program's resources as the code finds them: every icon, cursor and glyph by its
// name, the pictures at their sizes, the version and the manifest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/Basics.h"
#include "res/ResourceNames.h"

namespace {

struct IconFacts {
    int width = 0, height = 0, bits = 0;
    POINT hotSpot{-1, -1};
};

IconFacts Facts(HICON icon)
{
    IconFacts f;
    ICONINFO ii{};
    if (!icon || !GetIconInfo(icon, &ii)) return f;
    BITMAP colour{}, mask{};
    GetObject(ii.hbmMask, sizeof mask, &mask);
    if (ii.hbmColor) GetObject(ii.hbmColor, sizeof colour, &colour);
    f.width = mask.bmWidth;
    f.height = ii.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
    f.bits = ii.hbmColor ? colour.bmBitsPixel : 1;
    f.hotSpot = POINT{static_cast<LONG>(ii.xHotspot), static_cast<LONG>(ii.yHotspot)};
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    return f;
}

// The colour depth that the icon resource itself was stored with.
int StoredIconBits(const wchar_t* name)
{
    HMODULE m = GetModuleHandleW(nullptr);
    HRSRC group = FindResourceW(m, name, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    if (!group) return 0;
    auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(m, group)));
    int id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(dir), TRUE, 32, 32, LR_DEFAULTCOLOR);
    HRSRC image = FindResourceW(m, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3) /* RT_ICON */);
    if (!image) return 0;
    auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(m, image)));
    return header->biBitCount;
}

}  // namespace

TEST(Resources, IconsAre32By32With16Colours)
{
    const wchar_t* icons[] = {res::kAppIcon,       res::kDialogTile,  res::kFirstUp,      res::kFirstDown,
                              res::kFirstDisabled, res::kPreviousUp,  res::kPreviousDown, res::kPreviousDisabled,
                              res::kNextUp,        res::kNextDown,    res::kNextDisabled, res::kLastUp,
                              res::kLastDown,      res::kLastDisabled};
    for (const wchar_t* name : icons) {
        HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, 32, 32, 0));
        ASSERT_NE(icon, nullptr) << ui::Narrow(name);
        IconFacts f = Facts(icon);
        EXPECT_EQ(f.width, 32) << ui::Narrow(name);
        EXPECT_EQ(f.height, 32) << ui::Narrow(name);
        EXPECT_EQ(StoredIconBits(name), 4) << ui::Narrow(name);
        DestroyIcon(icon);
    }
}

TEST(Resources, TheTwoHandCursorsWithTheirHotSpots)
{
    const struct {
        const wchar_t* name;
        POINT hotSpot;
    } cursors[] = {{res::kHandCursor, {11, 1}}, {res::kHandNoFingersCursor, {14, 12}}};
    for (const auto& c : cursors) {
        HCURSOR cursor = LoadCursorW(GetModuleHandleW(nullptr), c.name);
        ASSERT_NE(cursor, nullptr) << ui::Narrow(c.name);
        IconFacts f = Facts(cursor);
        EXPECT_EQ(f.width, 32);
        EXPECT_EQ(f.hotSpot.x, c.hotSpot.x) << ui::Narrow(c.name);
        EXPECT_EQ(f.hotSpot.y, c.hotSpot.y) << ui::Narrow(c.name);
    }
}

TEST(Resources, PicturesAndGlyphsHaveTheirSizes)
{
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {
        {"ABOUT", 325, 325},   {"ABOUT256", 325, 325},   {"INTRO", 280, 280},       {"INTRO256", 280, 280},
        {"BK6X4", 640, 480},   {"BK6X4256", 640, 480},   {"BK8X6", 800, 600},       {"BK8X6256", 800, 600},
        {"BK10X7", 1024, 768}, {"BK10X7256", 1024, 768}, {"PAL16", 10, 10},         {"PAL256", 10, 10},
        {"SPINUP", 9, 6},      {"SPINUPHOT", 9, 6},      {"SPINUPPRESSED", 9, 6},   {"SPINUPDISABLED", 9, 6},
        {"SPINDOWN", 9, 6},    {"SPINDOWNHOT", 9, 6},    {"SPINDOWNPRESSED", 9, 6}, {"SPINDOWNDISABLED", 9, 6}};
    for (const auto& p : pictures) {
        ui::Bitmap bmp;
        ASSERT_TRUE(LoadBitmapResource("", p.name, nullptr, bmp)) << p.name;
        EXPECT_EQ(bmp.Width(), p.width) << p.name;
        EXPECT_EQ(bmp.Height(), p.height) << p.name;
    }
}

TEST(Resources, VersionAndManifest)
{
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    DWORD handle = 0, size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &len));
    EXPECT_EQ(info->dwFileVersionMS, MAKELONG(0, 2));
    EXPECT_EQ(info->dwFileVersionLS, MAKELONG(1, 2));

    HRSRC manifest = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_NE(manifest, nullptr);
    std::string text(static_cast<const char*>(LockResource(LoadResource(nullptr, manifest))),
                     SizeofResource(nullptr, manifest));
    EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(text.find("asInvoker"), std::string::npos);
}
