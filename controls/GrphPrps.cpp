#include "controls/GrphPrps.h"

TBackground::TBackground() = default;

TBackground::~TBackground() = default;

void TBackground::SetImageDrawStyle(TImageDrawStyle style)
{
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TBackground::Changed()
{
    if (OnChange) OnChange(*this);
}

void TBackground::CopyFrom(const TBackground& other)
{
    if (&other == this) return;
    SetPen(other.pen_);
    SetBrush(other.brush_);
    SetImage(other.image_);
    SetImageDrawStyle(other.style_);
}
