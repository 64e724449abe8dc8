#include "controls/Bk.h"

#include <optional>

TBkControl::TBkControl(ui::WinControl* owner) : ui::GraphicControl(owner)
{
    SetBounds(Left(), Top(), 100, 100);
    background_.OnChange = [this](TBackground&) { Invalidate(); };
    background_.Image().OnChange = [this] { Invalidate(); };
    background_.Pen().OnChange = [this] { Invalidate(); };
    background_.Brush().OnChange = [this] { Invalidate(); };
}

TBkControl::~TBkControl() = default;

void TBkControl::PaintPicture(ui::Canvas& canvas, const ui::Graphic* picture)
{
    int w = Width(), h = Height();
    int gw = picture->Width(), gh = picture->Height();
    switch (background_.ImageDrawStyle()) {
    case idsAlongside:
        // Whole copies; the canvas clips the last column and row. A picture without
        // width or height cannot be tiled.
        if (gw <= 0 || gh <= 0) break;
        for (int x = 0; x < w; x += gw)
            for (int y = 0; y < h; y += gh) DrawGraphic(&canvas, x, y, picture);
        break;
    case idsCenter:
        DrawGraphic(&canvas, (w - gw) / 2, (h - gh) / 2, picture);
        break;
    case idsHide:
        break;
    case idsStretch:
        StretchDrawGraphic(&canvas, RECT{0, 0, w - 1, h - 1}, picture);
        break;
    case idsTopLeft:
        DrawGraphic(&canvas, 0, 0, picture);
        break;
    }
}

void TBkControl::Paint()
{
    if (!Visible() || painting_) return;
    painting_ = true;
    ui::Canvas& canvas = Canvas();
    {
        const ui::Picture& image = background_.Image();
        std::optional<ScreenPaletteScope> palette;
        if (image.HasGraphic()) {
            palette.emplace(canvas, GetPalette());
            PaintPicture(canvas, image.GetGraphic());
        }
        canvas.SetPen(background_.Pen());
        canvas.SetBrush(background_.Brush());
        canvas.Rectangle(0, 0, Width(), Height());
    }
    painting_ = false;
}
