#include "engine/physics/ShapeOverlap.hpp"
#include "engine/physics/ShapeRaycast.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

constexpr float Tolerance = 1e-4f;
const float Root2 = std::sqrt(2.0f);

PlanarShape Disc(float x, float z, float r) {
    return Circle{{x, z}, r};
}
PlanarShape Box(float x, float z, float halfX, float halfZ, float yaw = 0) {
    return OrientedBox::Turned({x, z}, {halfX, halfZ}, yaw);
}

struct PenetrationCase {
    const char* what;
    PlanarShape a, b;
    bool overlaps;
    Vector2 normal; // expected when overlapping
    float depth;
};

class PenetrationTest : public ::testing::TestWithParam<PenetrationCase> {};

TEST_P(PenetrationTest, GivesThePushThatSeparatesTheFirstShape) {
    const auto& c = GetParam();
    auto contact = Penetration(c.a, c.b);
    ASSERT_EQ(contact.has_value(), c.overlaps);
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << "overlap is symmetric";
    if (!contact)
        return;
    EXPECT_NEAR(contact->normal.x, c.normal.x, Tolerance);
    EXPECT_NEAR(contact->normal.y, c.normal.y, Tolerance);
    EXPECT_NEAR(contact->depth, c.depth, Tolerance);
    // Applying the push leaves the shapes touching, no longer overlapping.
    PlanarShape moved = Translated(c.a, contact->normal * (contact->depth + 1e-3f));
    EXPECT_FALSE(Overlaps(moved, c.b));
    auto reverse = Penetration(c.b, c.a);
    ASSERT_TRUE(reverse);
    EXPECT_NEAR(reverse->normal.x, -contact->normal.x, Tolerance);
    EXPECT_NEAR(reverse->normal.y, -contact->normal.y, Tolerance);
    EXPECT_NEAR(reverse->depth, contact->depth, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PenetrationTest,
    ::testing::Values(
        PenetrationCase{"discs apart", Disc(0, 0, 1), Disc(3, 0, 1), false, {}, 0},
        PenetrationCase{"discs touching", Disc(0, 0, 1), Disc(2, 0, 1), false, {}, 0},
        PenetrationCase{"discs overlapping", Disc(0, 0, 1), Disc(1.5f, 0, 1), true, {-1, 0}, 0.5f},
        PenetrationCase{"discs diagonal", Disc(3, 4, 3), Disc(0, 0, 3), true, {0.6f, 0.8f}, 1},
        PenetrationCase{"disc beside a box face", Disc(0, 2.5f, 1), Box(0, 0, 2, 2), true, {0, 1}, 0.5f},
        PenetrationCase{"disc touching a box face", Disc(0, 3, 1), Box(0, 0, 2, 2), false, {}, 0},
        PenetrationCase{
            "disc near a box corner", Disc(2.3f, 2.4f, 1), Box(0, 0, 2, 2), true, {0.6f, 0.8f}, 0.5f},
        PenetrationCase{"disc just off a box corner", Disc(2.6f, 2.8f, 0.99f), Box(0, 0, 2, 2), false, {}, 0},
        PenetrationCase{"disc centre inside a box", Disc(1.5f, 0.2f, 1), Box(0, 0, 2, 2), true, {1, 0}, 1.5f},
        PenetrationCase{"disc against a turned box's corner",
                        Disc(Root2 + 0.4f, 0, 0.5f),
                        Box(0, 0, 1, 1, 45),
                        true,
                        {1, 0},
                        0.1f},
        PenetrationCase{"disc beside a turned box's corner",
                        Disc(Root2 + 0.6f, 0, 0.5f),
                        Box(0, 0, 1, 1, 45),
                        false,
                        {},
                        0},
        PenetrationCase{
            "disc through a zero-thickness wall", Disc(0, 0.3f, 0.5f), Box(0, 0, 5, 0), true, {0, 1}, 0.2f},
        PenetrationCase{"boxes apart", Box(0, 0, 1, 1), Box(3, 0, 1, 1), false, {}, 0},
        PenetrationCase{"boxes sharing an edge", Box(0, 0, 1, 1), Box(2, 0, 1, 1), false, {}, 0},
        PenetrationCase{"boxes overlapping", Box(0, 0, 1, 1), Box(1.5f, 0.2f, 1, 1), true, {-1, 0}, 0.5f},
        PenetrationCase{"turned box corner into a box",
                        Box(0, 0, 1, 1, 45),
                        Box(Root2 + 0.9f, 0, 1, 1),
                        true,
                        {-1, 0},
                        Root2 + 1 - (Root2 + 0.9f)},
        PenetrationCase{"turned box corner short of a box",
                        Box(0, 0, 1, 1, 45),
                        Box(Root2 + 1.1f, 0, 1, 1),
                        false,
                        {},
                        0}),
    [](const auto& param) {
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

struct DistanceCase {
    PlanarShape shape;
    Vector2 point;
    float expected;
};

TEST(SignedDistanceTest, IsPositiveOutsideZeroOnTheEdgeAndNegativeInside) {
    const DistanceCase cases[] = {
        {Disc(0, 0, 1), {3, 4}, 4},
        {Disc(0, 0, 1), {1, 0}, 0},
        {Disc(0, 0, 1), {0.25f, 0}, -0.75f},
        {Box(0, 0, 2, 1), {5, 0}, 3},
        {Box(0, 0, 2, 1), {5, 5}, 5},        // to the corner (2, 1): (3, 4)
        {Box(0, 0, 2, 1), {0, 1}, 0},        // on a face
        {Box(0, 0, 2, 1), {1.5f, 0}, -0.5f}, // nearest face is x = 2
        {Box(0, 0, 1, 1, 45), {Root2 + 2, 0}, 2},
        {Box(10, -3, 1, 1, 90), {10, -6}, 2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SignedDistance(c.shape, c.point), c.expected, Tolerance)
            << "point (" << c.point.x << ", " << c.point.y << ")";
}

struct RayCase {
    const char* what;
    PlanarShape shape;
    Vector2 origin, direction;
    float maxDistance;
    bool hits;
    float distance;
    Vector2 normal;
};

TEST(ShapeRaycastTest, FindsTheEntryPointAndOutwardNormal) {
    const float inf = std::numeric_limits<float>::infinity();
    const Vector2 diagonal{1 / Root2, 1 / Root2};
    const RayCase cases[] = {
        {"disc ahead", Disc(5, 0, 1), {0, 0}, {1, 0}, 10, true, 4, {-1, 0}},
        {"disc beyond reach", Disc(5, 0, 1), {0, 0}, {1, 0}, 3.9f, false, 0, {}},
        {"disc exactly at reach", Disc(5, 0, 1), {0, 0}, {1, 0}, 4, true, 4, {-1, 0}},
        {"disc behind", Disc(-5, 0, 1), {0, 0}, {1, 0}, inf, false, 0, {}},
        {"disc grazed", Disc(5, 1, 1), {0, 0}, {1, 0}, inf, false, 0, {}},
        {"starting inside a disc", Disc(0, 0, 1), {0.5f, 0}, {1, 0}, inf, false, 0, {}},
        {"box face ahead", Box(5, 0, 1, 2), {0, 1}, {1, 0}, inf, true, 4, {-1, 0}},
        {"box from above", Box(0, 0, 1, 1), {0.5f, 5}, {0, -1}, inf, true, 4, {0, 1}},
        {"box along its edge", Box(0, 0, 1, 1), {-5, 1}, {1, 0}, inf, false, 0, {}},
        {"box corner grazed", Box(0, 0, 1, 1), {-2, 0}, diagonal, inf, false, 0, {}},
        {"starting inside a box", Box(0, 0, 1, 1), {0, 0}, {1, 0}, inf, false, 0, {}},
        {"starting on a box face, inwards", Box(0, 0, 1, 1), {-1, 0}, {1, 0}, inf, true, 0, {-1, 0}},
        {"starting on a box face, outwards", Box(0, 0, 1, 1), {-1, 0}, {-1, 0}, inf, false, 0, {}},
        {"turned box face",
         Box(5, 5, 1, 1, 45),
         {0, 0},
         diagonal,
         inf,
         true,
         5 * Root2 - 1,
         {-1 / Root2, -1 / Root2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = Raycast(c.shape, c.origin, c.direction, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit)
            continue;
        EXPECT_NEAR(hit->distance, c.distance, Tolerance);
        EXPECT_NEAR(hit->normal.x, c.normal.x, Tolerance);
        EXPECT_NEAR(hit->normal.y, c.normal.y, Tolerance);
    }
}

TEST(PlanarShapeTest, BoundsOfATurnedBoxHoldItsCorners) {
    Bounds2 b = BoundsOf(Box(1, 2, 2, 1, 90));
    EXPECT_NEAR(b.min.x, 0, Tolerance);
    EXPECT_NEAR(b.max.x, 2, Tolerance);
    EXPECT_NEAR(b.min.y, 0, Tolerance);
    EXPECT_NEAR(b.max.y, 4, Tolerance);
    Bounds2 d = BoundsOf(Box(0, 0, 1, 1, 45));
    EXPECT_NEAR(d.max.x, Root2, Tolerance);
    EXPECT_NEAR(d.min.y, -Root2, Tolerance);
}

} // namespace
