#include "game/utils/objects/Angles.hpp"

#include <cmath>
#include <gtest/gtest.h>

using Engine::Vector2;
using Engine::Vector3;
namespace Utils = Tessivar::Utils;

namespace {

TEST(AngleTest, TwoDimensionalAnglesTurnClockwiseFromTheFirstVector) {
    struct Case {
        Vector2 a, b;
        float degrees;
    };
    const Case cases[] = {
        {{1, 0}, {0, -1}, 90},   {{1, 0}, {0, 1}, 270},
        {{1, 0}, {-1, 0}, 180},  {{1, 0}, {1, -1}, 45},
        {{1, 0}, {1, 1}, 315},   {{0, 1}, {1, 0}, 90},
        {{0, 1}, {-1, 0}, 270},  {{3, 0}, {1, 0}, 0},
        {{2, 2}, {2, 2}, 0},     {{1, 0}, {0, 0}, 0},
        {{0, 0}, {0, 0}, 0},     {{0, 0}, {0, 5}, 0},
        {{-2, -2}, {2, 2}, 180}, {{0.3f, 0.7f}, {0.3f, 0.7f}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Utils::Angle360Between(c.a, c.b), c.degrees, 1e-4f)
            << "(" << c.a.x << ", " << c.a.y << ") to (" << c.b.x << ", " << c.b.y << ")";
}

TEST(AngleTest, ThreeDimensionalAnglesArePositiveInTheSenseInWhichTheCrossProductPointsAlongTheAxis) {
    struct Case {
        Vector3 a, b, n;
        float degrees;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 270},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 270},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90}, // forward to right, seen about up
        {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 90}, // an axis across the turn counts as positive
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 90}, // so does no axis at all
        {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, 180},
        {{0.3f, 0.7f, 1.1f}, {0.3f, 0.7f, 1.1f}, {0, 1, 0}, 0},
        {{1, 2, 3}, {0, 0, 0}, {0, 1, 0}, 0},
        {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}, 45},
        {{1e20f, 0, 0}, {0, 1e20f, 0}, {0, 0, 1}, 90}, // squared lengths beyond float range
        {{1e-7f, 0, 0}, {0, 1e-7f, 0}, {0, 0, 1}, 90}, // root of the squared lengths 1e-14
        {{1e-9f, 0, 0}, {0, 1e-9f, 0}, {0, 0, 1}, 0},  // 1e-18: below 1e-15, no angle
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Utils::Angle360Between(c.a, c.b, c.n), c.degrees, 1e-4f)
            << "(" << c.a.x << ", " << c.a.y << ", " << c.a.z << ") to (" << c.b.x << ", " << c.b.y << ", "
            << c.b.z << ") about (" << c.n.x << ", " << c.n.y << ", " << c.n.z << ")";
}

TEST(AngleTest, AFullClockwiseSweepGivesEveryAngleInOrderWithinTheHalfOpenCircle) {
    const Vector2 a{0.6f, 0.8f};
    const double start = std::atan2(a.y, a.x);
    for (int degrees = 0; degrees < 360; ++degrees) {
        const double turn = start - degrees * 3.14159265358979323846 / 180;
        const Vector2 b{static_cast<float>(2 * std::cos(turn)), static_cast<float>(2 * std::sin(turn))};
        const float got = Utils::Angle360Between(a, b);
        EXPECT_GE(got, 0.0f);
        EXPECT_LT(got, 360.0f);
        // Degree 0 may come out a hair below 360 as well as a hair above 0.
        const float off = std::min(std::fabs(got - degrees), std::fabs(got - degrees - 360));
        EXPECT_LT(off, 1e-3f) << degrees << " gave " << got;
    }
}

TEST(AngleTest, AHairAnticlockwiseIsZeroRatherThanAFullTurn) {
    // The true angle, 360 - 5.7e-6 degrees, is 360 as a float, which names the same direction as 0.
    EXPECT_EQ(Utils::Angle360Between(Vector2{1, 0}, Vector2{1, 1e-7f}), 0.0f);
    const float clockwise = Utils::Angle360Between(Vector2{1, 0}, Vector2{1, -1e-7f});
    EXPECT_GT(clockwise, 0.0f);
    EXPECT_LT(clockwise, 1e-4f);
}

} // namespace
