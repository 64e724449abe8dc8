#pragma once
// When a display that changes very often is drawn: at once after a quiet frame, otherwise
// owed until one frame has passed since its last drawing, so that a bar that moves a hundred
// times in a tenth of a second costs a few drawings and still shows its last value no later
// than a frame after it came. Times are milliseconds from any fixed point.
#include <cstdint>

namespace ui {

class PaintPace {
public:
    static constexpr uint64_t kFrameMs = 16;

    // The value changed at now. True: draw it now (counted as drawn); false: the drawing is
    // owed, due in DueIn(now) milliseconds.
    bool Changed(uint64_t now);
    // Whether a drawing is owed.
    bool Owed() const { return owed_; }
    // Milliseconds until an owed drawing is due; 0 when it is due now or none is owed.
    uint64_t DueIn(uint64_t now) const;
    // The display was drawn with its current value at now: nothing is owed.
    void Drawn(uint64_t now);
    // The display went out of sight: nothing is owed, and the next change draws at once.
    void Forget();

private:
    // What is left of the frame of the last drawing.
    uint64_t FrameLeft(uint64_t now) const;

    bool drawnOnce_ = false;
    bool owed_ = false;
    uint64_t lastDrawn_ = 0;
};

}  // namespace ui
