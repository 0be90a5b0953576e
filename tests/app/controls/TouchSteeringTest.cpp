/*
 * Checks the arithmetic of touch steering without a world or a screen. A press sets the base, a
 * move replaces the last point, and Axes turns the way between them into direction and speed for
 * the reach it is given. Each table row gets a fresh object; the second test covers moves that
 * come without a press.
 */
#include "app/controls/TouchSteering.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

struct SteeringCase {
    const char* what;
    std::vector<Engine::Vector2> path; // a down at the first point, then moves to the others
    bool released;
    // Zero or not-a-number gives no movement, though Steering still answers true while the press
    // lasts.
    float reach;
    // Compared with the y of Axes. Screen y grows downwards here while forward is positive, so
    // going from 300 up to 242.5 expects +0.5.
    float expectedX, expectedZ;
};

// With a reach of 100 the dead zone ends at 15 pixels; 57.5 pixels is half speed.
const SteeringCase SteeringCases[] = {
    {"a tap", {{200, 300}}, false, 100, 0, 0},
    {"inside the dead zone", {{200, 300}, {210, 310}}, false, 100, 0, 0},
    {"half way right", {{200, 300}, {257.5f, 300}}, false, 100, 0.5f, 0},
    {"up the screen is forward", {{200, 300}, {200, 242.5f}}, false, 100, 0, 0.5f},
    {"down and left", {{200, 300}, {100, 400}}, false, 100, -0.70710678f, -0.70710678f},
    {"past the reach stays full", {{200, 300}, {200, 900}}, false, 100, 0, -1},
    {"only the last point counts", {{200, 300}, {500, 300}, {200, 242.5f}}, false, 100, 0, 0.5f},
    {"released", {{200, 300}, {500, 300}}, true, 100, 0, 0},
    {"no reach", {{200, 300}, {500, 300}}, false, 0, 0, 0},
    {"a reach that is not a number",
     {{200, 300}, {500, 300}},
     false,
     std::numeric_limits<float>::quiet_NaN(),
     0,
     0},
};

TEST(TouchSteeringTest, TheWayFromThePressGivesDirectionAndSpeed) {
    for (const SteeringCase& c : SteeringCases) {
        Controls::TouchSteering steering;
        steering.Down(c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i)
            steering.Move(c.path[i]);
        if (c.released)
            steering.Up();
        EXPECT_EQ(steering.Steering(), !c.released) << c.what;
        // At 57.5 pixels the speed is (57.5 - 15) / (100 - 15) = 0.5: it grows from 0 at the dead
        // zone's edge, so the hero does not start with a jump.
        const Engine::Vector2 axes = steering.Axes(c.reach);
        EXPECT_NEAR(axes.x, c.expectedX, 1e-5f) << c.what;
        EXPECT_NEAR(axes.y, c.expectedZ, 1e-5f) << c.what;
    }
}

TEST(TouchSteeringTest, MovesWithoutAPressSteerNothing) {
    Controls::TouchSteering steering;
    // No press has come yet, so this point must not become a base.
    steering.Move({10, 10});
    steering.Down({300, 300});
    steering.Up();
    steering.Move({900, 300});
    EXPECT_FALSE(steering.Steering());
    EXPECT_EQ(steering.Axes(100), (Engine::Vector2{0, 0}));
    // A new press starts from its own point, not from an earlier one.
    steering.Down({900, 300});
    EXPECT_EQ(steering.Axes(100), (Engine::Vector2{0, 0}));
}

} // namespace
