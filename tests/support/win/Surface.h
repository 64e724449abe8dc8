#pragma once
// A 32-bit top-down DIB in a memory DC, filled with one colour, for painting controls
// into and reading their pixels back.
#include <windows.h>

#include <cstdint>

#include "platform/Control.h"
#include "platform/Gdi.h"
#include "platform/Graphics.h"

class Surface {
public:
    Surface(int width, int height, COLORREF fill = RGB(0, 255, 0)) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = ui::CreatePixelBitmap(width, height, bits_);
        old_ = SelectObject(dc_, bitmap_);
        Fill(fill);
    }
    ~Surface()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(COLORREF c)
    {
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = Pack(c);
    }
    // The pixel as a COLORREF (0x00BBGGRR).
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        uint32_t v = bits_[y * width_ + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    void Paint(ui::GraphicControl& control)
    {
        control.PaintTo(dc_, 0, 0);
        GdiFlush();
    }
    // Number of pixels of one colour.
    int Count(COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) n += At(x, y) == c;
        return n;
    }
    bool SameAs(const Surface& o) const
    {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (At(x, y) != o.At(x, y)) return false;
        return true;
    }

private:
    static uint32_t Pack(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

// A bitmap of the given size whose pixels come from colour(x, y).
template <class F>
void PaintBitmap(ui::Bitmap& bmp, int w, int h, F colour)
{
    bmp.SetSize(w, h);
    ui::Canvas& c = bmp.GetCanvas();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.SetPixel(x, y, colour(x, y));
}

// A control that counts its repaint requests instead of sending them to a window.
template <class Control>
class Counting : public Control {
public:
    using Control::Control;
    void Invalidate() override { ++repaints; }
    int repaints = 0;
};
