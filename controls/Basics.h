#pragma once
// The base of the painted controls, the two shared palettes and bitmap drawing.
//
//   TBkControl, TBaseBtn paint through DrawGraphic/StretchDrawGraphic and answer the
//   palette query with ScreenPalette(); windows load their pictures with
//   LoadBitmapResource("", "BK6X4", hwnd, bitmap) (the "256" variant on 8-bit screens).
#include "platform/WinControl.h"

#include <functional>
#include <string>

// Called with the control that the pointer entered or left.
using GMouseInOutEvent = std::function<void(ui::Control& sender)>;

// A windowless control that reports the pointer entering and leaving it. It keeps the
// two events to itself; descendants publish them.
class GGraphicControl : public ui::GraphicControl {
public:
    explicit GGraphicControl(ui::WinControl* owner = nullptr);
    ~GGraphicControl() override;

protected:
    GMouseInOutEvent OnMouseIn;
    GMouseInOutEvent OnMouseOut;

    // The platform's enter and leave notifications: default handling first, then these.
    void MouseEnter() override;
    void MouseLeave() override;
    virtual void MouseIn();
    virtual void MouseOut();
};

// Unit state: built at start-up from the PAL16 and PAL256 resources.
extern HPALETTE Palette16;
extern HPALETTE Palette256;
// The raster operation of DrawGraphic and StretchDrawGraphic.
extern DWORD BlitRasterOp;

// Builds both palettes from the program's own resources (runs once at start-up; again
// replaces them). A missing resource leaves its palette at none.
void BuildPalettes();
// Deletes both palettes; called once after the message loop has ended.
void ReleasePalettes();

// The palette that fits the screen: Palette16 below 8 bits per pixel, Palette256 at
// exactly 8, none above.
HPALETTE ScreenPalette();
// The same choice for a given depth.
HPALETTE PaletteForDepth(int bitsPerPixel);
// Where ScreenPalette reads the screen's depth; tests put their own function here.
extern int (*ScreenBitsPerPixel)();

// Unscaled at (x, y). Bitmaps are block-copied with BlitRasterOp, other graphics draw
// themselves (icons keep their transparent parts). Nothing for a missing or empty one.
void DrawGraphic(ui::Canvas* canvas, int x, int y, const ui::Graphic* graphic);
// Scaled into r (right and bottom exclusive), likewise.
void StretchDrawGraphic(ui::Canvas* canvas, const RECT& r, const ui::Graphic* graphic);

// For a packed device-independent bitmap (header, colour table, bits): the number of
// colour-table entries and the address of the pixel bits. Both 0 for a missing header.
// Bitmaps of more than 8 bits per pixel have no table: count 0.
void ColorTableInfo(const void* header, int& count, const void*& bits);

// Loads a bitmap resource (ModuleName empty: the program itself; ResName a name or a
// decimal integer identifier) into bitmap as a device-dependent bitmap made on wnd's
// DC in the bitmap's own palette, which bitmap then owns too. False when the resource
// is missing or unreadable; bitmap is then untouched.
bool LoadBitmapResource(const std::string& moduleName, const std::string& resName, HWND wnd, ui::Bitmap& bitmap);

// Paint-time palette protocol of the painted controls: while it lives, the screen
// palette is selected (foreground) and realised in the canvas, if the canvas's device
// has at most 8 bits per pixel and the control answers the palette query.
class ScreenPaletteScope {
public:
    ScreenPaletteScope(ui::Canvas& canvas, HPALETTE controlPalette);
    ~ScreenPaletteScope();
    ScreenPaletteScope(const ScreenPaletteScope&) = delete;
    ScreenPaletteScope& operator=(const ScreenPaletteScope&) = delete;

private:
    ui::Canvas& canvas_;
    HPALETTE old_ = nullptr;
    bool selected_ = false;
};
