#pragma once
// The pictures at the screen's scale. At 96 DPI the stored pictures show as they stand,
// and screens of 8 bits keep the stored pictures of the shared palette; on a scaled
// screen of more colours the program draws the same pictures at the scale, in true
// colour, with the drawing the stored ones were made with (res/draw).
//
//   ui::Bitmap bk;
//   LoadPictureAtDpi("BK6X4", dpi, wnd, bk,
//                    [](art::Band b) { return art::MainBackground(1.5f, b); });
#include <functional>
#include <string>

#include "controls/Basics.h"
#include "res/draw/Raster.h"

// Whether pictures are drawn at this DPI, rather than taken from the resources.
bool DrawsPicturesAt(int dpi, int bitsPerPixel);
// The scale pictures are drawn at: dpi / 96.
float PictureScale(int dpi);

// The stored picture NAME (its "256" variant on 8-bit screens) at 96 DPI; otherwise the
// drawing, made band by band into a bitmap of true colour. False when neither could be made.
bool LoadPictureAtDpi(const std::string& name, int dpi, HWND wnd, ui::Bitmap& bitmap,
                      const std::function<art::Raster(art::Band)>& draw);

// A drawn picture as a bitmap of true colour (its transparency left out).
bool BitmapFromRaster(const art::Raster& raster, ui::Bitmap& bitmap);
// A drawn picture with transparency as an icon.
bool IconFromRaster(const art::Raster& raster, ui::Icon& icon);

// The icon resource NAME at 96 DPI, else the drawing at the scale.
bool LoadIconAtDpi(const wchar_t* name, int dpi, ui::Icon& icon, const std::function<art::Raster(float)>& draw);
