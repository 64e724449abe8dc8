#include "controls/Basics.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Gdi.h"

// ---- GGraphicControl ----

GGraphicControl::GGraphicControl(ui::WinControl* owner) : ui::GraphicControl(owner) {}

GGraphicControl::~GGraphicControl() = default;

void GGraphicControl::MouseEnter()
{
    ui::GraphicControl::MouseEnter();
    MouseIn();
}

void GGraphicControl::MouseLeave()
{
    ui::GraphicControl::MouseLeave();
    MouseOut();
}

void GGraphicControl::MouseIn()
{
    if (OnMouseIn) OnMouseIn(*this);
}

void GGraphicControl::MouseOut()
{
    if (OnMouseOut) OnMouseOut(*this);
}

// ---- Palettes ----

HPALETTE Palette16 = nullptr;
HPALETTE Palette256 = nullptr;
DWORD BlitRasterOp = SRCCOPY;

namespace {

uint32_t Read32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
uint16_t Read16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
int32_t ReadSigned32(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

constexpr uint32_t kCoreHeaderSize = 12;

// The colour table of a packed bitmap as a logical palette (nullptr when it has none).
// Info headers store blue, green, red, reserved; core headers blue, green, red.
HPALETTE PaletteFromTable(const uint8_t* header, int count)
{
    if (count <= 0 || count > 0xFFFF) return nullptr;
    uint32_t headerSize = Read32(header);
    size_t entrySize = headerSize == kCoreHeaderSize ? 3 : 4;
    std::vector<uint8_t> record(sizeof(LOGPALETTE) + static_cast<size_t>(count) * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(record.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    const uint8_t* table = header + headerSize;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = table + i * entrySize;
        lp->palPalEntry[i] = PALETTEENTRY{e[2], e[1], e[0], 0};
    }
    return CreatePalette(lp);
}

// A bitmap resource, found, loaded and locked; empty when any step fails.
struct ResourceBytes {
    const uint8_t* data = nullptr;
    DWORD size = 0;
};

ResourceBytes FindBitmap(HMODULE module, const wchar_t* name)
{
    HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    if (!info) return {};
    HGLOBAL handle = LoadResource(module, info);
    if (!handle) return {};
    auto* data = static_cast<const uint8_t*>(LockResource(handle));
    if (!data) return {};
    return {data, SizeofResource(module, info)};
}

// True when the header, its colour table and the pixel bits all lie inside the resource.
bool FitsInResource(const ResourceBytes& res, int count, const void* bits)
{
    if (res.size < kCoreHeaderSize || !bits) return false;
    const uint8_t* h = res.data;
    uint32_t headerSize = Read32(h);
    if (headerSize < kCoreHeaderSize || headerSize > res.size) return false;
    auto offset = static_cast<size_t>(static_cast<const uint8_t*>(bits) - h);
    if (offset > res.size || count < 0) return false;
    int64_t width, height, bitCount, compression = 0, sizeImage = 0;
    if (headerSize == kCoreHeaderSize) {
        width = Read16(h + 4);
        height = Read16(h + 6);
        bitCount = Read16(h + 10);
    } else {
        if (headerSize < 40) return false;
        width = ReadSigned32(h + 4);
        height = ReadSigned32(h + 8);
        bitCount = Read16(h + 14);
        compression = Read32(h + 16);
        sizeImage = Read32(h + 20);
    }
    if (width <= 0 || height == 0 || bitCount <= 0 || bitCount > 32) return false;
    if (height < 0) height = -height;
    int64_t needed = (compression == BI_RGB || compression == BI_BITFIELDS)
                         ? ((width * bitCount + 31) / 32) * 4 * height
                         : sizeImage;
    return needed <= static_cast<int64_t>(res.size - offset);
}

void BuildPalette(HPALETTE& target, const wchar_t* name)
{
    if (target) DeleteObject(target);
    target = nullptr;
    ResourceBytes res = FindBitmap(GetModuleHandleW(nullptr), name);
    if (!res.data) return;
    int count = 0;
    const void* bits = nullptr;
    ColorTableInfo(res.data, count, bits);
    if (!FitsInResource(res, count, bits)) return;
    target = PaletteFromTable(res.data, count);
}

int ScreenDepthFromMemoryDc()
{
    ui::MemoryDc dc(nullptr);
    return dc.Get() ? GetDeviceCaps(dc.Get(), BITSPIXEL) : 0;
}

// The palettes exist before any window does.
struct PaletteStartup {
    PaletteStartup() { BuildPalettes(); }
} paletteStartup;

}  // namespace

int (*ScreenBitsPerPixel)() = ScreenDepthFromMemoryDc;

void BuildPalettes()
{
    BuildPalette(Palette16, L"PAL16");
    BuildPalette(Palette256, L"PAL256");
}

void ReleasePalettes()
{
    for (HPALETTE* p : {&Palette16, &Palette256}) {
        if (*p) DeleteObject(*p);
        *p = nullptr;
    }
}

HPALETTE PaletteForDepth(int bitsPerPixel)
{
    if (bitsPerPixel < 8) return Palette16;
    if (bitsPerPixel == 8) return Palette256;
    return nullptr;
}

HPALETTE ScreenPalette() { return PaletteForDepth(ScreenBitsPerPixel()); }

// ---- Drawing ----

void DrawGraphic(ui::Canvas* canvas, int x, int y, const ui::Graphic* graphic)
{
    if (!canvas || !graphic || graphic->Empty()) return;
    canvas->SetStretchMode(COLORONCOLOR);
    if (auto* bmp = dynamic_cast<const ui::Bitmap*>(graphic)) {
        canvas->CopyFrom(x, y, bmp->Width(), bmp->Height(), bmp->GetCanvas().Handle(), 0, 0, BlitRasterOp);
        return;
    }
    graphic->Draw(*canvas, x, y);
}

void StretchDrawGraphic(ui::Canvas* canvas, const RECT& r, const ui::Graphic* graphic)
{
    if (!canvas || !graphic || graphic->Empty()) return;
    canvas->SetStretchMode(COLORONCOLOR);
    if (auto* bmp = dynamic_cast<const ui::Bitmap*>(graphic)) {
        RECT src{0, 0, bmp->Width(), bmp->Height()};
        canvas->StretchFrom(r, bmp->GetCanvas().Handle(), src, BlitRasterOp);
        return;
    }
    graphic->StretchDraw(*canvas, r);
}

// ---- Bitmap resources ----

void ColorTableInfo(const void* header, int& count, const void*& bits)
{
    count = 0;
    bits = nullptr;
    if (!header) return;
    auto* h = static_cast<const uint8_t*>(header);
    uint32_t headerSize = Read32(h);
    size_t tableSize = 0;
    if (headerSize == kCoreHeaderSize) {
        uint16_t bitCount = Read16(h + 10);
        if (bitCount <= 8) {
            count = 1 << bitCount;
            tableSize = 3 * static_cast<size_t>(count);
        }
    } else {
        uint16_t bitCount = headerSize >= 16 ? Read16(h + 14) : 0;
        if (headerSize >= 36) {
            count = static_cast<int>(Read32(h + 32) & 0x7FFFFFFF);
            tableSize = 4 * static_cast<size_t>(count);
        }
        if (tableSize == 0) {
            // Deeper bitmaps have no table; their bit-field masks follow a 40-byte header.
            count = bitCount <= 8 ? 1 << bitCount : 0;
            tableSize = 4 * static_cast<size_t>(count);
            if (bitCount > 8 && headerSize == 40 && Read32(h + 16) == BI_BITFIELDS) tableSize = 12;
        }
    }
    bits = h + headerSize + tableSize;
}

namespace {

// "12" reads as an integer identifier; anything else is a name.
bool IntegerIdentifier(const std::string& name, WORD& id)
{
    if (name.empty() || name.size() > 5) return false;
    unsigned long v = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<unsigned long>(c - '0');
    }
    if (v == 0 || v > 0xFFFF) return false;
    id = static_cast<WORD>(v);
    return true;
}

}  // namespace

bool LoadBitmapResource(const std::string& moduleName, const std::string& resName, HWND wnd, ui::Bitmap& bitmap)
{
    HMODULE module = moduleName.empty() ? GetModuleHandleW(nullptr) : GetModuleHandleW(ui::Widen(moduleName).c_str());
    if (!module) return false;
    std::wstring wideName = ui::Widen(resName);
    WORD id = 0;
    bool numeric = IntegerIdentifier(resName, id);
    // A plain number names an integer identifier, never a resource of that name.
    ResourceBytes res = FindBitmap(module, numeric ? MAKEINTRESOURCEW(id) : wideName.c_str());
    if (!res.data) return false;
    int count = 0;
    const void* bits = nullptr;
    ColorTableInfo(res.data, count, bits);
    if (!FitsInResource(res, count, bits)) return false;

    HPALETTE palette = PaletteFromTable(res.data, count);
    ui::WindowDc dc(wnd);
    if (!dc.Get()) {
        if (palette) DeleteObject(palette);
        return false;
    }
    HPALETTE old = nullptr;
    if (palette) {
        old = SelectPalette(dc.Get(), palette, FALSE);
        RealizePalette(dc.Get());
    }
    auto* info = reinterpret_cast<const BITMAPINFO*>(res.data);
    HBITMAP handle = CreateDIBitmap(dc.Get(), &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    if (old) SelectPalette(dc.Get(), old, FALSE);
    if (!handle) {
        if (palette) DeleteObject(palette);
        return false;
    }
    bitmap.SetHandle(handle, palette);
    return true;
}

// ---- ScreenPaletteScope ----

ScreenPaletteScope::ScreenPaletteScope(ui::Canvas& canvas, HPALETTE controlPalette) : canvas_(canvas)
{
    if (!canvas.HasHandle() || canvas.BitsPerPixel() > 8 || !controlPalette) return;
    HPALETTE pal = ScreenPalette();
    if (!pal) return;
    old_ = canvas.SelectPalette(pal, false);
    canvas.RealizePalette();
    selected_ = true;
}

ScreenPaletteScope::~ScreenPaletteScope()
{
    if (selected_) canvas_.SelectPalette(old_, false);
}
