#include "controls/ScaledArt.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Application.h"
#include "platform/Dpi.h"
#include "platform/Gdi.h"

namespace {

// Rows drawn at a time: little memory for the float raster, whatever the picture's size.
constexpr int kBandRows = 64;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255)); }

// The raster's rows into the bits; alpha straight (not premultiplied), as icons take it.
void CopyRows(const art::Raster& r, uint32_t* bits, bool withAlpha)
{
    for (int y = r.FirstRow(); y < r.EndRow(); ++y)
        for (int x = 0; x < r.Width(); ++x) {
            const art::Rgb c = r.At(x, y);
            const uint32_t a = withAlpha ? Channel(r.AlphaAt(x, y) * 255.0f) : 0;
            bits[static_cast<size_t>(y) * r.Width() + x] =
                (a << 24) | (uint32_t{Channel(c.r)} << 16) | (uint32_t{Channel(c.g)} << 8) | Channel(c.b);
        }
}

}  // namespace

bool DrawsPicturesAt(int dpi, int bitsPerPixel) { return dpi != ui::kDefaultDpi && bitsPerPixel > 8; }

float PictureScale(int dpi) { return static_cast<float>(dpi) / ui::kDefaultDpi; }

bool BitmapFromRaster(const art::Raster& raster, ui::Bitmap& bitmap)
{
    uint32_t* bits = nullptr;
    HBITMAP dib = ui::CreatePixelBitmap(raster.Width(), raster.Height(), bits);
    if (!dib) return false;
    CopyRows(raster, bits, false);
    bitmap.SetHandle(dib);
    return true;
}

bool LoadPictureAtDpi(const std::string& name, int dpi, HWND wnd, ui::Bitmap& bitmap,
                      const std::function<art::Raster(art::Band)>& draw)
{
    const int bpp = ui::Screen().BitsPerPixel();
    if (!DrawsPicturesAt(dpi, bpp)) return LoadBitmapResource("", bpp == 8 ? name + "256" : name, wnd, bitmap);
    // The first band tells the picture's size; the others are drawn side by side on every
    // processor, each band into its own rows, and all are done when this returns.
    const art::Raster first = draw(art::Band{0, kBandRows});
    uint32_t* bits = nullptr;
    HBITMAP dib = ui::CreatePixelBitmap(first.Width(), first.Height(), bits);
    if (!dib) return false;
    CopyRows(first, bits, false);
    const int bands = (first.Height() + kBandRows - 1) / kBandRows;
    std::atomic<int> next{1};
    auto work = [&] {
        for (int b = next++; b < bands; b = next++) CopyRows(draw(art::Band{b * kBandRows, kBandRows}), bits, false);
    };
    const int helpers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8) - 1;
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers && i + 1 < bands; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the bands left are drawn here
        }
    }
    work();
    for (std::thread& t : threads) t.join();
    bitmap.SetHandle(dib);
    return true;
}

bool IconFromRaster(const art::Raster& raster, ui::Icon& icon)
{
    uint32_t* bits = nullptr;
    HBITMAP colour = ui::CreatePixelBitmap(raster.Width(), raster.Height(), bits);
    if (!colour) return false;
    CopyRows(raster, bits, true);
    // The alpha of the colours decides; the mask only has to exist.
    std::vector<uint8_t> zeros(static_cast<size_t>((raster.Width() + 15) / 16 * 2) * raster.Height(), 0);
    HBITMAP mask = CreateBitmap(raster.Width(), raster.Height(), 1, 1, zeros.data());
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON h = mask ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(colour);
    if (mask) DeleteObject(mask);
    if (!h) return false;
    icon.SetHandle(h);
    return true;
}

bool LoadIconAtDpi(const wchar_t* name, int dpi, ui::Icon& icon, const std::function<art::Raster(float)>& draw)
{
    if (!DrawsPicturesAt(dpi, ui::Screen().BitsPerPixel()))
        return icon.LoadFromResource(GetModuleHandleW(nullptr), name, 32, 32);
    return IconFromRaster(draw(PictureScale(dpi)), icon);
}
