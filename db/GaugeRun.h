#pragma once

#include <cstdint>

#include "db/Progress.h"

// Drives a progress display through one pass over all records: 0 and visible at the
// start, the integer part of i / total * 100 after record i, hidden at the end. Only
// changes reach the display, and pending window messages are let through when the value
// changes or every few thousand records, so a pass over a million records stays cheap.
class TGaugeRun {
public:
    TGaugeRun(IProgress* gauge, bool letMessagesThrough) : gauge_(gauge), messages_(letMessagesThrough) {}

    void Start()
    {
        if (!gauge_) return;
        last_ = 0;
        total_ = 0;
        gauge_->SetProgress(0);
        gauge_->Show();
        started_ = true;
    }

    void Step(int64_t i, int64_t total)
    {
        if (!started_ || total <= 0) return;
        // Records from_ up to to_ of the same total show the value shown now: for them no
        // division is needed.
        bool changed = false;
        if (total != total_ || i < from_ || i >= to_) {
            // In integers: in floating point 29 / 100 * 100 comes out as 28.999... and shows 28.
            const int64_t percent = i * 100 / total;
            changed = percent != last_;
            if (changed) {
                last_ = static_cast<int>(percent);
                gauge_->SetProgress(last_);
            }
            total_ = total;
            // i * 100 / total == percent exactly for from_ <= i < to_ (rounded up); none when below 0.
            from_ = percent < 0 ? 0 : (percent * total + 99) / 100;
            to_ = percent < 0 ? 0 : ((percent + 1) * total + 99) / 100;
        }
        if (messages_ && (changed || (i & 4095) == 0)) gauge_->ProcessMessages();
    }

    // The first record from i on whose Step would do anything: a pass may leave out the
    // Steps of the records before it. INT64_MAX when no Step does anything.
    int64_t NextStep(int64_t i, int64_t total) const
    {
        if (!started_ || total <= 0) return INT64_MAX;
        if (total != total_ || i < from_ || i >= to_) return i;
        if (!messages_) return to_;
        const int64_t message = (i + 4095) & ~int64_t{4095};
        return message < to_ ? message : to_;
    }

    void Finish()
    {
        if (started_) gauge_->Hide();
        started_ = false;
    }

private:
    IProgress* gauge_;
    bool messages_;
    bool started_ = false;
    int last_ = 0;
    int64_t total_ = 0;  // 0 until the first step
    int64_t from_ = 0;
    int64_t to_ = 0;
};
