#pragma once
// What a background control draws: a pen and a brush for the frame rectangle, a picture
// and how the picture is placed.
#include "platform/Graphics.h"

#include <functional>

enum TImageDrawStyle {
    idsAlongside,  // tiled from the top-left corner
    idsCenter,  // one unscaled copy, centred
    idsHide,  // no picture
    idsStretch,  // one copy scaled to the width less one and the height less one
    idsTopLeft,  // one unscaled copy at the top-left corner
};

class TBackground {
public:
    TBackground();
    ~TBackground();
    TBackground(const TBackground&) = delete;
    TBackground& operator=(const TBackground&) = delete;

    // The owned objects; changing them fires their own OnChange.
    ui::Brush& Brush() { return brush_; }
    ui::Pen& Pen() { return pen_; }
    ui::Picture& Image() { return image_; }
    const ui::Brush& Brush() const { return brush_; }
    const ui::Pen& Pen() const { return pen_; }
    const ui::Picture& Image() const { return image_; }
    // Assigning copies into the owned object.
    void SetBrush(const ui::Brush& brush) { brush_ = brush; }
    void SetPen(const ui::Pen& pen) { pen_ = pen; }
    void SetImage(const ui::Picture& image) { image_ = image; }

    TImageDrawStyle ImageDrawStyle() const { return style_; }
    void SetImageDrawStyle(TImageDrawStyle style);

    // Called with the background when the draw style changes.
    std::function<void(TBackground& sender)> OnChange;
    void Changed();

    // Pen, brush, picture and draw style of another background, each through its setter.
    void CopyFrom(const TBackground& other);

private:
    ui::Pen pen_;
    ui::Brush brush_;
    ui::Picture image_;
    TImageDrawStyle style_ = idsAlongside;
};
