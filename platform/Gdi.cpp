#include "platform/Gdi.h"

namespace ui {

std::wstring Widen(const std::string& cp1252)
{
    if (cp1252.empty()) return {};
    int n = MultiByteToWideChar(1252, 0, cp1252.data(), static_cast<int>(cp1252.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(1252, 0, cp1252.data(), static_cast<int>(cp1252.size()), out.data(), n);
    return out;
}

std::string Narrow(const std::wstring& text)
{
    if (text.empty()) return {};
    int n = WideCharToMultiByte(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, "?", nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(1252, 0, text.data(), static_cast<int>(text.size()), out.data(), n, "?", nullptr);
    return out;
}

PaletteGuard::PaletteGuard(HDC dc, HPALETTE pal, bool background)
    : dc_(dc), old_(dc && pal ? SelectPalette(dc, pal, background) : nullptr), background_(background)
{
    if (old_) RealizePalette(dc_);
}

PaletteGuard::~PaletteGuard()
{
    if (old_) SelectPalette(dc_, old_, background_);
}

HBITMAP CreatePixelBitmap(int width, int height, uint32_t*& pixels)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // The negative height puts the top row first, and rows of 32-bit pixels need no padding, so
    // pixel (x, y) is pixels[y * width + x].
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && !bits) {
        DeleteObject(dib);
        dib = nullptr;
    }
    pixels = static_cast<uint32_t*>(bits);
    return dib;
}

BackBuffer::BackBuffer(HDC compatibleWith, int width, int height)
    : dc_(compatibleWith), width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height)
{
    if (!dc_.Get()) return;
    // Compatible with the target, not with the memory DC (which would be monochrome).
    HDC screen = compatibleWith ? nullptr : GetDC(nullptr);
    bitmap_.reset(CreateCompatibleBitmap(compatibleWith ? compatibleWith : screen, width_, height_));
    if (screen) ReleaseDC(nullptr, screen);
    if (bitmap_) old_ = SelectObject(dc_.Get(), bitmap_.get());
}

BackBuffer::~BackBuffer()
{
    if (old_) SelectObject(dc_.Get(), old_);
}

void BackBuffer::CopyTo(HDC target, int x, int y) const
{
    if (Ok()) BitBlt(target, x, y, width_, height_, dc_.Get(), 0, 0, SRCCOPY);
}

}  // namespace ui
