#include "platform/rules/PaintPace.h"

namespace ui {

bool PaintPace::Changed(uint64_t now)
{
    if (FrameLeft(now) == 0) {
        Drawn(now);
        return true;
    }
    owed_ = true;
    return false;
}

uint64_t PaintPace::DueIn(uint64_t now) const { return owed_ ? FrameLeft(now) : 0; }

uint64_t PaintPace::FrameLeft(uint64_t now) const
{
    // A clock that went back counts as a frame gone by.
    if (!drawnOnce_ || now < lastDrawn_ || now - lastDrawn_ >= kFrameMs) return 0;
    return kFrameMs - (now - lastDrawn_);
}

void PaintPace::Drawn(uint64_t now)
{
    drawnOnce_ = true;
    owed_ = false;
    lastDrawn_ = now;
}

void PaintPace::Forget()
{
    drawnOnce_ = false;
    owed_ = false;
}

}  // namespace ui
