/*
 * Plays scripted events against a close gate and checks its answer after each one. A close asked
 * for during the start-up or a filling has to wait, and comes due exactly once, at the event that
 * ends the last hold.
 */
#include "app/CloseGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A run of events, each followed by what the gate answers: "now" or "waits" for a close,
// "due" or "-" for the question whether a waiting close runs.
struct Case {
    const char* what;
    std::vector<std::string> steps;
};

std::string Apply(TCloseGate& gate, const std::string& step)
{
    // A close is answered by Ask alone; after any other event TakeDue is asked, so a "due" step
    // also uses up the waiting close.
    if (step == "close") return gate.Ask() ? "now" : "waits";
    if (step == "started")
        gate.StartUpDone();
    else if (step == "fill")
        gate.FillBegins();
    else if (step == "filled")
        gate.FillEnds();
    return gate.TakeDue() ? "due" : "-";
}

TEST(CloseGate, ACloseWaitsForTheStartUpAndEveryFilling)
{
    const Case cases[] = {
        {"after the start-up", {"started", "-", "close", "now"}},
        {"during the start-up", {"close", "waits", "started", "due"}},
        {"twice during the start-up runs once", {"close", "waits", "close", "waits", "started", "due", "filled", "-"}},
        {"during the first fillings, inside the start-up",
         {"fill", "-", "close", "waits", "filled", "-", "fill", "-", "filled", "-", "started", "due"}},
        {"during a filling after the start-up", {"started", "-", "fill", "-", "close", "waits", "filled", "due"}},
        {"a filling ends with none waiting", {"started", "-", "fill", "-", "filled", "-", "close", "now"}},
        {"a close that ran does not come back", {"close", "waits", "started", "due", "fill", "-", "filled", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh gate for each case, so no waiting close carries over.
        TCloseGate gate;
        // Steps go in pairs, event then expected answer; the message counts pairs from 1.
        for (size_t i = 0; i + 1 < c.steps.size(); i += 2)
            EXPECT_EQ(Apply(gate, c.steps[i]), c.steps[i + 1]) << "step " << i / 2 + 1 << ": " << c.steps[i];
    }
}

}  // namespace
