// Palettes, the screen palette choice, colour-table arithmetic and bitmap resources.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "controls/Basics.h"
#include "platform/Graphics.h"
#include "tests/support/win/Surface.h"

namespace {

std::vector<PALETTEENTRY> Entries(HPALETTE pal)
{
    UINT n = GetPaletteEntries(pal, 0, 0, nullptr);
    std::vector<PALETTEENTRY> out(n);
    if (n) GetPaletteEntries(pal, 0, n, out.data());
    return out;
}

// The colour table of a bitmap resource of this program, as RGB values.
std::vector<uint32_t> ResourceTable(const wchar_t* name)
{
    HMODULE m = GetModuleHandleW(nullptr);
    HRSRC r = FindResourceW(m, name, MAKEINTRESOURCEW(2));
    if (!r) return {};
    auto* h = static_cast<const uint8_t*>(LockResource(LoadResource(m, r)));
    int count = 0;
    const void* bits = nullptr;
    ColorTableInfo(h, count, bits);
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = h + 40 + 4 * i;
        out.push_back(uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0]);
    }
    return out;
}

uint32_t Rgb(const PALETTEENTRY& e) { return uint32_t(e.peRed) << 16 | uint32_t(e.peGreen) << 8 | e.peBlue; }

class ScreenDepth : public ::testing::Test {
protected:
    void TearDown() override { ScreenBitsPerPixel = saved_; }
    int (*saved_)() = ScreenBitsPerPixel;
};

}  // namespace

TEST(Palettes, BuiltAtStartFromTheColourTablesOfTheirResources)
{
    ASSERT_NE(Palette16, nullptr);
    ASSERT_NE(Palette256, nullptr);
    const uint32_t standard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                                   0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<PALETTEENTRY> p16 = Entries(Palette16);
    ASSERT_EQ(p16.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Rgb(p16[i]), standard[i]) << "entry " << i;
        EXPECT_EQ(p16[i].peFlags, 0);
    }

    const uint32_t low[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                              0x800080, 0x008080, 0x808080, 0xC0DCC0, 0xA6CAF0};
    const uint32_t high[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                               0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<PALETTEENTRY> p256 = Entries(Palette256);
    ASSERT_EQ(p256.size(), 256u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Rgb(p256[i]), low[i]) << "entry " << i;
        EXPECT_EQ(Rgb(p256[246 + i]), high[i]) << "entry " << 246 + i;
    }
}

TEST(Palettes, EveryPictureHasBothVariantsAndThe256VariantUsesTheSharedTable)
{
    std::vector<uint32_t> shared = ResourceTable(L"PAL256");
    ASSERT_EQ(shared.size(), 256u);
    for (const wchar_t* name : {L"ABOUT", L"INTRO", L"BK6X4", L"BK8X6", L"BK10X7"}) {
        std::wstring variant = std::wstring(name) + L"256";
        EXPECT_EQ(ResourceTable(variant.c_str()), shared) << "variant of " << ui::Narrow(name);
        EXPECT_EQ(ResourceTable(name).size(), 256u) << ui::Narrow(name);
    }
}

TEST(Palettes, ReleaseDeletesBothAndBuildMakesThemAgain)
{
    ReleasePalettes();
    EXPECT_EQ(Palette16, nullptr);
    EXPECT_EQ(Palette256, nullptr);
    BuildPalettes();
    EXPECT_EQ(Entries(Palette16).size(), 16u);
    EXPECT_EQ(Entries(Palette256).size(), 256u);
}

TEST_F(ScreenDepth, PicksThePaletteThatFitsTheScreen)
{
    static int depth = 0;
    ScreenBitsPerPixel = [] { return depth; };
    const struct {
        int bits;
        HPALETTE expected;
    } cases[] = {{1, Palette16}, {4, Palette16}, {8, Palette256}, {15, nullptr},
                 {16, nullptr},  {24, nullptr},  {32, nullptr}};
    for (const auto& c : cases) {
        depth = c.bits;
        EXPECT_EQ(ScreenPalette(), c.expected) << c.bits << " bits per pixel";
    }
}

TEST_F(ScreenDepth, ReadsTheRealScreenByDefault)
{
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(ScreenBitsPerPixel(), bits);
}

namespace {

struct Header {
    std::vector<uint8_t> bytes;
    void Put32(size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }
    void Put16(size_t at, uint16_t v) { std::memcpy(&bytes[at], &v, 2); }
};

Header CoreHeader(uint16_t bits)
{
    Header h{std::vector<uint8_t>(64)};
    h.Put32(0, 12);
    h.Put16(4, 4);
    h.Put16(6, 4);
    h.Put16(8, 1);
    h.Put16(10, bits);
    return h;
}

Header InfoHeader(uint32_t size, uint16_t bits, uint32_t coloursUsed, uint32_t compression = BI_RGB)
{
    Header h{std::vector<uint8_t>(200)};
    h.Put32(0, size);
    h.Put32(4, 4);
    h.Put32(8, 4);
    h.Put16(12, 1);
    h.Put16(14, bits);
    h.Put32(16, compression);
    if (size >= 36) h.Put32(32, coloursUsed);
    return h;
}

}  // namespace

TEST(ColorTableInfo, CountsEntriesAndFindsTheBits)
{
    const struct {
        const char* what;
        Header header;
        int count;
        size_t bitsOffset;
    } cases[] = {
        {"core header, 24 bits", CoreHeader(24), 0, 12},
        {"core header, 8 bits", CoreHeader(8), 256, 12 + 3 * 256},
        {"core header, 1 bit", CoreHeader(1), 2, 12 + 6},
        {"info header, colours used 0", InfoHeader(40, 4, 0), 16, 40 + 64},
        {"info header, 20 colours used", InfoHeader(40, 8, 20), 20, 40 + 80},
        {"info header, 24 bits", InfoHeader(40, 24, 0), 0, 40},
        {"info header, 32 bits with masks", InfoHeader(40, 32, 0, BI_BITFIELDS), 0, 52},
        {"v5 header, 8 bits", InfoHeader(124, 8, 0), 256, 124 + 1024},
    };
    for (const auto& c : cases) {
        int count = -1;
        const void* bits = nullptr;
        ColorTableInfo(c.header.bytes.data(), count, bits);
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(static_cast<const uint8_t*>(bits) - c.header.bytes.data(), static_cast<ptrdiff_t>(c.bitsOffset))
            << c.what;
    }
}

TEST(ColorTableInfo, MissingHeaderGivesZeroes)
{
    int count = 7;
    const void* bits = &count;
    ColorTableInfo(nullptr, count, bits);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(bits, nullptr);
}

TEST(LoadBitmapResource, LoadsAPictureWithItsOwnPalette)
{
    ui::Bitmap bmp;
    ASSERT_TRUE(LoadBitmapResource("", "bk6x4", nullptr, bmp));  // names match in any case
    EXPECT_EQ(bmp.Width(), 640);
    EXPECT_EQ(bmp.Height(), 480);
    ASSERT_NE(bmp.Palette(), nullptr);
    std::vector<PALETTEENTRY> pal = Entries(bmp.Palette());
    std::vector<uint32_t> table = ResourceTable(L"BK6X4");
    ASSERT_EQ(pal.size(), table.size());
    for (size_t i = 0; i < pal.size(); ++i) EXPECT_EQ(Rgb(pal[i]), table[i]) << "entry " << i;
}

// On a screen without a palette every pixel shows the colour its index names in the
// picture's own table, rows in their place.
TEST(LoadBitmapResource, PixelsShowThePicturesOwnColours)
{
    HDC screen = GetDC(nullptr);
    const bool palette = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
    if (palette) GTEST_SKIP() << "a palette screen maps colours to its palette";
    for (const wchar_t* name : {L"BK6X4", L"INTRO"}) {
        ui::Bitmap bmp;
        ASSERT_TRUE(LoadBitmapResource("", ui::Narrow(name), nullptr, bmp));
        HMODULE m = GetModuleHandleW(nullptr);
        HRSRC found = FindResourceW(m, name, MAKEINTRESOURCEW(2));
        auto* res = static_cast<const uint8_t*>(LockResource(LoadResource(m, found)));
        int count = 0;
        const void* bits = nullptr;
        ColorTableInfo(res, count, bits);
        const std::vector<uint32_t> table = ResourceTable(name);
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(res);
        ASSERT_EQ(header->biBitCount, 8);
        const int w = bmp.Width(), h = bmp.Height(), stride = (w + 3) & ~3;
        BITMAPINFO want{};
        want.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<uint32_t> shown(static_cast<size_t>(w) * h);
        HDC dc = GetDC(nullptr);
        ASSERT_EQ(GetDIBits(dc, bmp.Handle(), 0, h, shown.data(), &want, DIB_RGB_COLORS), h);
        ReleaseDC(nullptr, dc);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The resource's rows run bottom-up.
                const uint8_t index = static_cast<const uint8_t*>(bits)[static_cast<size_t>(h - 1 - y) * stride + x];
                if ((shown[static_cast<size_t>(y) * w + x] & 0xFFFFFF) != table[index] && wrong++ < 3)
                    ADD_FAILURE() << ui::Narrow(name) << " pixel " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << ui::Narrow(name);
    }
}

TEST(LoadBitmapResource, ADecimalNameIsAnIntegerIdentifier)
{
    ui::Bitmap two;
    ASSERT_TRUE(LoadBitmapResource("", "2", nullptr, two));
    // Identifier 2 is the 9 x 6 picture, not the 10 x 10 one named "TWO".
    EXPECT_EQ(two.Width(), 9);
    EXPECT_EQ(two.Height(), 6);
    EXPECT_EQ(two.Palette(), nullptr);  // 24 bits per pixel: no colour table

    ui::Bitmap named;
    ASSERT_TRUE(LoadBitmapResource("", "TWO", nullptr, named));
    EXPECT_EQ(named.Width(), 10);
}

TEST(LoadBitmapResource, FailureLeavesTheBitmapAlone)
{
    ui::Bitmap empty;
    EXPECT_FALSE(LoadBitmapResource("", "NOSUCHPICTURE", nullptr, empty));
    EXPECT_TRUE(empty.Empty());

    ui::Bitmap loaded;
    ASSERT_TRUE(LoadBitmapResource("", "INTRO", nullptr, loaded));
    HBITMAP before = loaded.Handle();
    for (const char* name : {"NOSUCHPICTURE", "99", "0", "70000"})
        EXPECT_FALSE(LoadBitmapResource("", name, nullptr, loaded)) << name;
    EXPECT_FALSE(LoadBitmapResource("nosuchmodule.dll", "INTRO", nullptr, loaded));
    EXPECT_EQ(loaded.Handle(), before);
    EXPECT_EQ(loaded.Width(), 280);
}

TEST(LoadBitmapResource, APictureCutShortIsNotRead)
{
    ui::Bitmap bmp;
    EXPECT_FALSE(LoadBitmapResource("", "TRUNCATED", nullptr, bmp));
    EXPECT_TRUE(bmp.Empty());
}

TEST(DrawGraphic, CopiesBitmapsWithTheBlitOperationAndLetsIconsDrawThemselves)
{
    ui::Bitmap red;
    PaintBitmap(red, 4, 4, [](int, int) { return RGB(255, 0, 0); });
    ui::Icon icon;
    ASSERT_TRUE(icon.LoadFromResource(GetModuleHandleW(nullptr), L"FIRSTUP"));
    Surface s(40, 40);
    ui::Canvas canvas(s.Dc());

    DrawGraphic(&canvas, 2, 3, &red);
    EXPECT_EQ(s.At(2, 3), RGB(255, 0, 0));
    EXPECT_EQ(s.At(5, 6), RGB(255, 0, 0));
    EXPECT_EQ(s.At(6, 6), RGB(0, 255, 0));
    EXPECT_EQ(s.At(1, 3), RGB(0, 255, 0));

    BlitRasterOp = BLACKNESS;
    s.Fill(RGB(0, 255, 0));
    DrawGraphic(&canvas, 0, 0, &red);
    DrawGraphic(&canvas, 8, 0, &icon);
    BlitRasterOp = SRCCOPY;
    EXPECT_EQ(s.At(1, 1), RGB(0, 0, 0));
    // The icon keeps its transparent corner and shows its yellow arrow.
    EXPECT_EQ(s.At(8, 0), RGB(0, 255, 0));
    EXPECT_EQ(s.At(8 + 20, 16), RGB(255, 255, 0));
}

TEST(DrawGraphic, StretchesIntoTheRectangle)
{
    ui::Bitmap quarters;
    PaintBitmap(quarters, 2, 2, [](int x, int y) { return x == y ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    Surface s(10, 10);
    ui::Canvas canvas(s.Dc());
    StretchDrawGraphic(&canvas, RECT{2, 2, 6, 6}, &quarters);
    EXPECT_EQ(s.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(s.At(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(s.At(4, 3), RGB(0, 0, 255));
    EXPECT_EQ(s.At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(s.At(6, 6), RGB(0, 255, 0));
    EXPECT_EQ(canvas.StretchMode(), COLORONCOLOR);
}

TEST(DrawGraphic, NothingForAMissingCanvasOrGraphic)
{
    ui::Bitmap empty, red;
    PaintBitmap(red, 4, 4, [](int, int) { return RGB(255, 0, 0); });
    Surface s(8, 8);
    ui::Canvas canvas(s.Dc());
    DrawGraphic(nullptr, 0, 0, &red);
    DrawGraphic(&canvas, 0, 0, nullptr);
    DrawGraphic(&canvas, 0, 0, &empty);
    StretchDrawGraphic(nullptr, RECT{0, 0, 8, 8}, &red);
    StretchDrawGraphic(&canvas, RECT{0, 0, 8, 8}, nullptr);
    StretchDrawGraphic(&canvas, RECT{0, 0, 8, 8}, &empty);
    EXPECT_EQ(s.Count(RGB(0, 255, 0)), 64);
}
