/*
 * Checks how clock readings turn into frame steps and how frame times are summarised. The clock
 * tests pass readings in seconds to Next, whose result depends on the readings before it, so their
 * order matters and every case starts with a fresh clock. The statistics tests add pairs of
 * interval and work in seconds, then compare medians, worst values and the summary text, which
 * gives milliseconds.
 */
#include "app/frame/FrameClock.hpp"
#include "app/frame/FrameStats.hpp"
#include "app/frame/SceneFrameStats.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct ClockCase {
    const char* what;
    std::vector<double> readings; // clock readings at the frames' starts, in seconds
    // Parallel to the readings: entry i is the step expected for reading i.
    std::vector<float> steps;     // what each frame steps by
};

// In the stall case 3.0 - 0.01 = 2.99 is cut to 0.1, yet the next frame gets 3.01 - 3.0 = 0.01:
// time above the cap is dropped, not caught up. In the backwards case the last step is 1.02 - 1.0,
// since 0.5 is not kept as a starting point.
const ClockCase ClockCases[] = {
    {"the first frame has nothing to measure and takes a nominal step", {100.0}, {1.0f / 60}},
    {"later frames step by the real time between them", {5.0, 5.02, 5.05}, {1.0f / 60, 0.02f, 0.03f}},
    {"a stall steps by the cap only", {0.0, 0.01, 3.0, 3.01}, {1.0f / 60, 0.01f, 0.1f, 0.01f}},
    {"exactly the cap is kept", {0.0, 0.1}, {1.0f / 60, 0.1f}},
    {"a clock that went backwards steps by nothing and is not measured from",
     {1.0, 0.5, 1.02},
     {1.0f / 60, 0.0f, 0.02f}},
};

TEST(FrameClockTest, RealTimeBecomesCappedFrameSteps) {
    for (const ClockCase& c : ClockCases) {
        Frame::FrameClock clock(0.1f);
        ASSERT_EQ(c.readings.size(), c.steps.size());
        for (std::size_t i = 0; i < c.readings.size(); ++i)
            EXPECT_NEAR(clock.Next(c.readings[i]), c.steps[i], 1e-6f) << c.what << ", frame " << i + 1;
    }
}

TEST(FrameClockTest, TheIntervalIsReportedUncapped) {
    Frame::FrameClock clock(0.1f);
    clock.Next(0);
    EXPECT_EQ(clock.LastInterval(), 0);
    clock.Next(2.5);
    EXPECT_DOUBLE_EQ(clock.LastInterval(), 2.5);
}

TEST(FrameClockTest, ACapSmallerThanTheNominalStepAlsoHoldsTheFirstFrame) {
    Frame::FrameClock clock(0.005f);
    EXPECT_FLOAT_EQ(clock.Next(0), 0.005f);
}

TEST(FrameClockTest, AnUnusableCapIsRefused) {
    // NaN needs its own entry because it compares false with everything, so a plain test for zero
    // or less would let it through.
    for (float cap :
         {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(Frame::FrameClock{cap}, std::invalid_argument) << cap;
}

TEST(FrameStatsTest, MedianAndWorstOfIntervalsAndWork) {
    Frame::FrameStats stats;
    EXPECT_EQ(stats.MedianInterval(), 0);
    EXPECT_EQ(stats.WorstWork(), 0);
    for (auto [interval, work] : {std::pair{0.016, 0.004}, {0.050, 0.030}, {0.017, 0.005}, {0.015, 0.002}})
        stats.Add(interval, work);
    EXPECT_EQ(stats.Count(), 4u);
    // Sorted, the intervals are 15, 16, 17 and 50 ms, so the median is (16 + 17) / 2 = 16.5; the
    // work gives (4 + 5) / 2 = 4.5.
    EXPECT_DOUBLE_EQ(stats.MedianInterval(), 0.0165) << "the mean of the middle two";
    EXPECT_DOUBLE_EQ(stats.WorstInterval(), 0.050);
    EXPECT_DOUBLE_EQ(stats.MedianWork(), 0.0045);
    EXPECT_DOUBLE_EQ(stats.WorstWork(), 0.030);
    // Added after the medians were already read, so a result kept from the earlier queries would
    // show here. The work is now 1, 2, 4, 5 and 30 ms, median 4.
    stats.Add(0.020, 0.001);
    EXPECT_DOUBLE_EQ(stats.MedianInterval(), 0.017) << "an odd count has one middle";
    EXPECT_EQ(stats.Summary(),
              "5 frames; frame time median 17.0 ms, worst 50.0 ms; work median 4.0 ms, worst 30.0 ms");
}

TEST(SceneFrameStatsTest, EachSceneKeepsItsOwnFramesOverAllItsVisitsInTheOrderFirstShown) {
    Frame::SceneFrameStats stats;
    EXPECT_TRUE(stats.Lines().empty());
    stats.Add("Main", 0.016, 0.002);
    stats.Add("Dungeon1", 0.020, 0.010);
    stats.Add("Main", 0.018, 0.004);
    stats.Add("Dungeon1", 0.040, 0.030);
    stats.Add("Dungeon1", 0.030, 0.020);
    EXPECT_EQ(
        stats.Lines(),
        (std::vector<std::string>{
            "Main: 2 frames; frame time median 17.0 ms, worst 18.0 ms; work median 3.0 ms, worst 4.0 ms",
            "Dungeon1: 3 frames; frame time median 30.0 ms, worst 40.0 ms; work median 20.0 ms, worst "
            "30.0 ms"}));
}

} // namespace
