#pragma once

// The one stand-in for the program's gauge that tests and fuzzers hand to a pass: it
// records what the pass shows on it, and when.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "db/Progress.h"

class FakeProgress : public IProgress {
public:
    FakeProgress() = default;
    // where: how far the pass has come when it tells the gauge something (for example the
    // records in the chain); without it, `record`, which the test sets as it goes.
    explicit FakeProgress(std::function<int64_t()> where) : where_(std::move(where)) {}

    std::vector<int> values;
    int shows = 0;
    int hides = 0;
    int messageRounds = 0;
    int64_t record = 0;
    std::vector<std::pair<int64_t, int>> events;  // (where, value), -1 for messages let through

    void SetProgress(int percent) override
    {
        values.push_back(percent);
        events.emplace_back(Where(), percent);
    }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    void ProcessMessages() override
    {
        ++messageRounds;
        events.emplace_back(Where(), -1);
    }

private:
    int64_t Where() const { return where_ ? where_() : record; }
    std::function<int64_t()> where_;
};
