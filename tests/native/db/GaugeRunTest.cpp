// The gauge of a pass over all records: the integer part of i / total * 100, exactly.
#include <gtest/gtest.h>

#include <vector>

#include "db/GaugeRun.h"
#include "tests/support/native/DbTestSupport.h"

namespace {

using dbtest::FakeProgress;

// The value the gauge shows after record i of total.
int Shown(int64_t i, int64_t total)
{
    FakeProgress gauge;
    TGaugeRun run(&gauge, false);
    run.Start();
    run.Step(i, total);
    return gauge.values.back();
}

TEST(GaugeRun, ShowsTheIntegerPartOfThePercentage)
{
    const struct {
        int64_t i, total;
        int percent;
    } cases[] = {
        // Products that floating point puts just below a whole number.
        {29, 100, 29},
        {57, 100, 57},
        {58, 100, 58},
        {113, 200, 56},
        {7, 25, 28},
        // Fractions are cut, never rounded up.
        {1, 3, 33},
        {2, 3, 66},
        {1, 7, 14},
        {199, 200, 99},
        {999999, 1000000, 99},
        // The ends.
        {0, 100, 0},
        {1, 1, 100},
        {100, 100, 100},
        {1000000, 1000000, 100},
        // A million records: no overflow on the way.
        {290000, 1000000, 29},
        {2147483647, 2147483647, 100},
        {2147483646, 2147483647, 99},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.i, c.total), c.percent) << c.i << " of " << c.total;
}

TEST(GaugeRun, AHundredRecordsShowEveryValueOnce)
{
    FakeProgress gauge;
    TGaugeRun run(&gauge, true);
    run.Start();
    for (int i = 1; i <= 100; ++i) run.Step(i, 100);
    run.Finish();
    std::vector<int> expected;
    for (int p = 0; p <= 100; ++p) expected.push_back(p);
    EXPECT_EQ(gauge.values, expected);
    EXPECT_EQ(gauge.shows, 1);
    EXPECT_EQ(gauge.hides, 1);
}

TEST(GaugeRun, EveryStepOfAPassShowsItsOwnPercentage)
{
    // Passes forward one by one, with a jump back, with totals that change on the way, and
    // totals near where a hundredth falls between two records: after every step the gauge
    // must show i * 100 / total, and it sets a value only when that changes.
    const struct {
        const char* what;
        std::vector<std::pair<int64_t, int64_t>> steps;  // (i, total) ranges, i from first to second
        int64_t total;
    } cases[] = {
        {"one", {{1, 1}}, 1},
        {"three", {{1, 3}}, 3},
        {"ninety-nine", {{1, 99}}, 99},
        {"a hundred and one", {{1, 101}}, 101},
        {"two hundred and one", {{1, 201}}, 201},
        {"4099", {{1, 4099}}, 4099},
        {"back again", {{1, 70}, {10, 100}}, 100},
        {"from the end", {{100, 100}, {1, 100}}, 100},
    };
    for (const auto& c : cases) {
        FakeProgress gauge;
        TGaugeRun run(&gauge, true);
        run.Start();
        std::vector<int> expected{0};
        for (const auto& [first, last] : c.steps)
            for (int64_t i = first; i <= last; ++i) {
                run.Step(i, c.total);
                const int percent = static_cast<int>(i * 100 / c.total);
                if (percent != expected.back()) expected.push_back(percent);
                ASSERT_EQ(gauge.values.back(), percent) << c.what << ": record " << i;
            }
        EXPECT_EQ(gauge.values, expected) << c.what;
    }
    // The same gauge run over two totals in turn.
    FakeProgress gauge;
    TGaugeRun run(&gauge, false);
    run.Start();
    const std::pair<int64_t, int64_t> steps[] = {{5, 10}, {5, 1000}, {6, 1000}, {6, 10}, {50, 100}, {51, 101}, {0, 7}};
    for (const auto& [i, total] : steps) {
        run.Step(i, total);
        EXPECT_EQ(gauge.values.back(), static_cast<int>(i * 100 / total)) << i << " of " << total;
    }
}

// What a gauge was told, and after which record: a pass that leaves out the Steps before
// NextStep must tell it the same things at the same records as one that steps every record.
using RecordingProgress = FakeProgress;

TEST(GaugeRun, StepsLeftOutBeforeNextStepChangeNothing)
{
    for (const bool messages : {true, false}) {
        for (const int64_t total : {1, 2, 3, 99, 100, 101, 199, 4095, 4096, 4097, 8193, 30011, 250000, 409500}) {
            SCOPED_TRACE(::testing::Message() << total << " records, messages " << messages);
            RecordingProgress every, skipping;
            TGaugeRun all(&every, messages), some(&skipping, messages);
            all.Start();
            some.Start();
            for (int64_t i = 1; i <= total; ++i) {
                every.record = i;
                all.Step(i, total);
            }
            int64_t calls = 0;
            for (int64_t i = some.NextStep(1, total); i <= total; i = some.NextStep(i + 1, total)) {
                ASSERT_GE(i, skipping.record + 1) << "NextStep never goes back";
                skipping.record = i;
                some.Step(i, total);
                ++calls;
            }
            EXPECT_EQ(skipping.events, every.events);
            EXPECT_LE(calls, 101 + (messages ? total / 4096 : 0)) << "only the steps that do something";
        }
    }
    // Not started, or nothing to count: no step does anything.
    RecordingProgress none;
    TGaugeRun idle(&none, true);
    EXPECT_EQ(idle.NextStep(1, 100), INT64_MAX);
    TGaugeRun none2(nullptr, true);
    none2.Start();
    EXPECT_EQ(none2.NextStep(1, 100), INT64_MAX);
    idle.Start();
    EXPECT_EQ(idle.NextStep(1, 0), INT64_MAX);
}

}  // namespace
