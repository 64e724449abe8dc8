#pragma once
// Owners and guards for GDI handles, and the text conversion at the Win32 boundary.
//
//   ui::GdiPtr<HBRUSH> brush(CreateSolidBrush(RGB(0, 0, 128)));   // deleted when it goes
//   ui::SelectGuard keep(dc, brush.get());                         // previous brush back at scope end
//   ui::MemoryDc mem(screenDc); ui::BackBuffer buf(screenDc, w, h); // buf.Dc() is drawn into
//
// Declare an owner before the guard that selects it, so the guard restores first.
#include <windows.h>

#include <cstdint>

#include <memory>
#include <string>
#include <type_traits>

namespace ui {

// Texts of the program are Windows-1252 bytes; the W functions get them widened.
std::wstring Widen(const std::string& cp1252);
std::string Narrow(const std::wstring& text);

struct GdiDeleter {
    void operator()(void* h) const
    {
        if (h) DeleteObject(static_cast<HGDIOBJ>(h));
    }
};

// Move-only owner of one GDI object (pen, brush, font, bitmap, palette, region).
template <class H>
using GdiPtr = std::unique_ptr<std::remove_pointer_t<H>, GdiDeleter>;

// Selects an object into a DC and puts the previous one back when it goes.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ obj) : dc_(dc), old_(dc && obj ? SelectObject(dc, obj) : nullptr) {}
    ~SelectGuard()
    {
        if (old_) SelectObject(dc_, old_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Selects a palette (and realises it); the previous palette is selected back when it goes.
class PaletteGuard {
public:
    PaletteGuard(HDC dc, HPALETTE pal, bool background = false);
    ~PaletteGuard();
    PaletteGuard(const PaletteGuard&) = delete;
    PaletteGuard& operator=(const PaletteGuard&) = delete;
    bool Selected() const { return old_ != nullptr; }

private:
    HDC dc_;
    HPALETTE old_;
    bool background_;
};

// A memory DC compatible with another (or with the screen for nullptr); deleted when it goes.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith = nullptr) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~MemoryDc()
    {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// A window's DC from GetDC, released when it goes.
class WindowDc {
public:
    explicit WindowDc(HWND wnd) : wnd_(wnd), dc_(GetDC(wnd)) {}
    ~WindowDc()
    {
        if (dc_) ReleaseDC(wnd_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND wnd_;
    HDC dc_;
};

// A top-down bitmap of 32 bits per pixel whose pixels the program writes and reads
// directly (0x00RRGGBB, row by row); nullptr when it cannot be made.
HBITMAP CreatePixelBitmap(int width, int height, uint32_t*& pixels);

// An off-screen bitmap in its own memory DC. The bitmap is deselected before it is deleted.
class BackBuffer {
public:
    BackBuffer(HDC compatibleWith, int width, int height);
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    bool Ok() const { return dc_.Get() && bitmap_; }
    HDC Dc() const { return dc_.Get(); }
    // Copies the buffer to (x, y) of the target.
    void CopyTo(HDC target, int x, int y) const;

private:
    MemoryDc dc_;
    GdiPtr<HBITMAP> bitmap_;
    HGDIOBJ old_ = nullptr;
    int width_, height_;
};

}  // namespace ui
