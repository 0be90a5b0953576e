#include "PhysicsTestSupport.hpp"
#include "engine/physics/CharacterMover.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsTests;

namespace {

constexpr float Tolerance = 1e-3f;

struct MoveCase {
    const char* what;
    Vector3 start;
    Vector3 displacement;
    Vector3 end;
    bool blocked;
};

class MoveAndSlideTest : public ::testing::TestWithParam<MoveCase> {};

// A wall along x: from z = 4.5 to 5.5, x from -10 to 10 (layer 1). The body is a sphere of radius 0.5.
TEST_P(MoveAndSlideTest, StopsAtTheWallAndSlidesAlongIt) {
    const auto& c = GetParam();
    World world;
    AddBox(world, "Wall", {0, 0, 5}, {20, 1, 1}, 0, Role::Solid, 1);
    auto& body = AddSphere(world, "Hero", c.start, 0.5f);
    auto& mover = body.Owner().AddComponent<CharacterMover>();
    MoveResult result = mover.Move(c.displacement);
    Vector3 at = body.Owner().transform.Position();
    EXPECT_NEAR(at.x, c.end.x, Tolerance);
    EXPECT_NEAR(at.y, c.end.y, Tolerance);
    EXPECT_NEAR(at.z, c.end.z, Tolerance);
    EXPECT_NEAR(result.moved.x, c.end.x - c.start.x, Tolerance);
    EXPECT_NEAR(result.moved.z, c.end.z - c.start.z, Tolerance);
    EXPECT_EQ(result.blocked, c.blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Wall, MoveAndSlideTest,
    ::testing::Values(MoveCase{"FreeMove", {0, 0, 0}, {1, 0, 3}, {1, 0, 3}, false},
                      MoveCase{"AwayFromTheWall", {0, 0, 0}, {0, 0, -3}, {0, 0, -3}, false},
                      MoveCase{"UpToTheWall", {0, 0, 0}, {0, 0, 10}, {0, 0, 4}, true},
                      MoveCase{"SlidingAlongIt", {0, 0, 0}, {3, 0, 10}, {3, 0, 4}, true},
                      MoveCase{"FarTooFarDoesNotTunnel", {0, 0, 0}, {0, 0, 500}, {0, 0, 4}, true},
                      MoveCase{"AlongTheFaceWhileTouching", {0, 0, 4}, {5, 0, 0}, {5, 0, 4}, false},
                      MoveCase{"PastTheWallsEnd", {10.6f, 0, 0}, {0, 0, 10}, {10.6f, 0, 10}, false},
                      MoveCase{"HeightMovesFreely", {0, 0, 0}, {0, 2, 10}, {0, 2, 4}, true},
                      MoveCase{"StartingInsideIsPushedOut", {0, 0, 4.8f}, {0, 0, 0}, {0, 0, 4}, true}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(MoveAndSlideRulesTest, OnlySolidCollidersOnLayersThatMeetTheBodyBlock) {
    struct Case {
        const char* what;
        Role wallRole;
        LayerMask moverMask;
        LayerCollision layers;
        float endZ;
    };
    const Case cases[] = {
        {"solid wall", Role::Solid, LayerMask::All(), LayerCollision::Collide, 4},
        {"trigger wall", Role::Trigger, LayerMask::All(), LayerCollision::Collide, 8},
        {"wall outside the mask", Role::Solid, LayerMask::All().Without(1), LayerCollision::Collide, 8},
        {"wall's layer ignores the body's", Role::Solid, LayerMask::All(), LayerCollision::Ignore, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        AddBox(world, "Wall", {0, 0, 5}, {20, 1, 1}, 0, c.wallRole, 1);
        auto& body = AddSphere(world, "Hero", {0, 0, 0}, 0.5f, Role::Solid, 2);
        world.Service<PhysicsWorld>().SetLayerCollision(1, 2, c.layers);
        auto& mover = body.Owner().AddComponent<CharacterMover>();
        mover.collisionMask = c.moverMask;
        mover.Move({0, 0, 8});
        EXPECT_NEAR(body.Owner().transform.Position().z, c.endZ, Tolerance);
    }
}

TEST(MoveAndSlideRulesTest, AThinWallStopsAFastBody) {
    World world;
    AddBox(world, "Sheet", {0, 0, 5}, {20, 1, 0}, 0);
    auto& body = AddSphere(world, "Hero", {0, 0, 0}, 0.5f);
    MoveResult result = MoveAndSlide(world.Service<PhysicsWorld>(), body, {0, 0, 30}, LayerMask::All());
    EXPECT_TRUE(result.blocked);
    EXPECT_NEAR(body.Owner().transform.Position().z, 4.5f, Tolerance);
}

TEST(MoveAndSlideRulesTest, ACornerStopsBothWays) {
    World world;
    AddBox(world, "North", {0, 0, 5}, {20, 1, 1}, 0);
    AddBox(world, "East", {5, 0, 0}, {1, 1, 20}, 0);
    auto& body = AddSphere(world, "Hero", {0, 0, 0}, 0.5f);
    MoveAndSlide(world.Service<PhysicsWorld>(), body, {10, 0, 10}, LayerMask::All());
    Vector3 at = body.Owner().transform.Position();
    EXPECT_NEAR(at.x, 4, Tolerance);
    EXPECT_NEAR(at.z, 4, Tolerance);
}

TEST(MoveAndSlideRulesTest, ABoxBodySlidesAlongATurnedWall) {
    World world;
    // A wall through the origin turned by 45 degrees: it runs along (1, -1) / sqrt 2 and its faces are
    // 1 away from the origin along the normal n = (1, 1) / sqrt 2.
    AddBox(world, "Slope", {0, 0, 0}, {40, 1, 2}, 45);
    auto& body = AddBox(world, "Crate", {-2, 0, 6}, {1, 1, 1}, 45);
    MoveResult result = MoveAndSlide(world.Service<PhysicsWorld>(), body, {3, 0, -5}, LayerMask::All());
    EXPECT_TRUE(result.blocked);
    // The move reaches 1.414 along n, short of the 1.5 at which the crate's face meets the wall's, and
    // slides the whole 5.657 along the wall, which brings it to 1.5 n.
    const float r = 1.5f / std::sqrt(2.0f);
    Vector3 at = body.Owner().transform.Position();
    EXPECT_NEAR(at.x, r, Tolerance);
    EXPECT_NEAR(at.z, r, Tolerance);
}

TEST(MoveAndSlideRulesTest, OtherCharactersBlockAndQueriesSeeTheMoveAtOnce) {
    World world;
    auto& other = AddSphere(world, "Other", {0, 0, 3}, 0.5f);
    auto& body = AddSphere(world, "Hero", {0, 0, 0}, 0.5f);
    auto& physics = world.Service<PhysicsWorld>();
    MoveAndSlide(physics, body, {0, 0, 5}, LayerMask::All());
    EXPECT_NEAR(body.Owner().transform.Position().z, 2, Tolerance);
    EXPECT_EQ(other.Owner().transform.Position().z, 3) << "the other character is not pushed";
    EXPECT_THAT(Names(physics.OverlapSphere({0, 0, 2}, 0.1f, LayerMask::All())),
                ::testing::ElementsAre("Hero"));
}

TEST(MoveAndSlideRulesTest, QueriesSeeEveryColliderOfTheMovedObjectAtItsNewPlaceAtOnce) {
    World world;
    auto& body = AddSphere(world, "Hero", {0, 0, 0}, 0.5f);
    auto& sensor = body.Owner().AddComponent<SphereCollider>();
    sensor.isTrigger = true;
    sensor.radius = 2;
    auto& physics = world.Service<PhysicsWorld>();
    physics.SyncTransforms();
    MoveAndSlide(physics, body, {0, 0, 10}, LayerMask::All());
    EXPECT_THAT(Names(physics.OverlapSphere({0, 0, 11.8f}, 0.1f, LayerMask::All())),
                ::testing::ElementsAre("Hero"))
        << "the sensor reaches 2 past the body's centre";
    EXPECT_THAT(Names(physics.OverlapSphere({0, 0, 0}, 0.1f, LayerMask::All())), ::testing::IsEmpty());
}

TEST(MoveAndSlideRulesTest, TheBodysOwnChildrenDoNotBlockIt) {
    World world;
    auto& body = AddSphere(world, "Hero", {0, 0, 0}, 0.5f);
    GameObject& shield = world.CreateObject("Shield", &body.Owner());
    shield.transform.SetLocalPosition({0, 0, 1});
    shield.AddComponent<BoxCollider>().size = {2, 1, 0.5f};
    MoveResult result = MoveAndSlide(world.Service<PhysicsWorld>(), body, {0, 0, 3}, LayerMask::All());
    EXPECT_FALSE(result.blocked);
    EXPECT_NEAR(body.Owner().transform.Position().z, 3, Tolerance);
    EXPECT_NEAR(shield.transform.Position().z, 4, Tolerance);
}

TEST(MoveAndSlideRulesTest, AMoverWithoutASolidBodyMovesFreely) {
    World world;
    AddBox(world, "Wall", {0, 0, 5}, {20, 1, 1});
    GameObject& ghost = world.CreateObject("Ghost");
    ghost.AddComponent<SphereCollider>().isTrigger = true;
    MoveResult result = ghost.AddComponent<CharacterMover>().Move({0, 0, 10});
    EXPECT_FALSE(result.blocked);
    EXPECT_EQ(ghost.transform.Position(), (Vector3{0, 0, 10}));
}

} // namespace
