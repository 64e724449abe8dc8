#pragma once

#include <cstdint>

#include "db/Progress.h"

// Drives a progress display through one pass over all records: 0 and visible at the
// start, the integer part of i / total * 100 after record i, hidden at the end. Only
// changes reach the display, and pending window messages are let through when the value
// changes or every few thousand records, so a pass over a million records stays cheap.
class TGaugeRun {
public:
    TGaugeRun(IProgress* gauge, bool letMessagesThrough)
        : gauge_(gauge), messages_(letMessagesThrough) {}

    void Start() {
        if (!gauge_) return;
        last_ = 0;
        gauge_->SetProgress(0);
        gauge_->Show();
        started_ = true;
    }

    void Step(int64_t i, int64_t total) {
        if (!started_ || total <= 0) return;
        // In integers: in floating point 29 / 100 * 100 comes out as 28.999... and shows 28.
        const int percent = static_cast<int>(i * 100 / total);
        const bool changed = percent != last_;
        if (changed) {
            last_ = percent;
            gauge_->SetProgress(percent);
        }
        if (messages_ && (changed || (i & 4095) == 0)) gauge_->ProcessMessages();
    }

    void Finish() {
        if (started_) gauge_->Hide();
        started_ = false;
    }

private:
    IProgress* gauge_;
    bool messages_;
    bool started_ = false;
    int last_ = 0;
};
