#include "PhysicsTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/ShapeRaycast.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace Engine;
using namespace PhysicsTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr float Tolerance = 1e-4f;

enum class Kind { Sphere, Box };

struct RadiusCase {
    const char* what;
    Kind kind;
    Vector3 position; // sphere of radius 1 or box of side 2
    OverlapOptions options;
    bool found;
};

class OverlapRadiusTest : public ::testing::TestWithParam<RadiusCase> {};

// A query of radius 10 at the origin.
TEST_P(OverlapRadiusTest, SelectsByTheDistanceRuleChosen) {
    const auto& c = GetParam();
    World world;
    if (c.kind == Kind::Sphere)
        AddSphere(world, "Target", c.position, 1);
    else
        AddBox(world, "Target", c.position, {2, 1, 2});
    auto found = world.Service<PhysicsWorld>().OverlapSphere({0, 0, 0}, 10, LayerMask::All(), c.options);
    EXPECT_EQ(found.size(), c.found ? 1u : 0u);
}

constexpr OverlapOptions Strict{};
constexpr OverlapOptions Inclusive{Boundary::Inclusive};
constexpr OverlapOptions ByPosition{Boundary::Exclusive, OverlapMeasure::ObjectPosition};
constexpr OverlapOptions ByPositionInclusive{Boundary::Inclusive, OverlapMeasure::ObjectPosition};

INSTANTIATE_TEST_SUITE_P(
    Edges, OverlapRadiusTest,
    ::testing::Values(
        RadiusCase{"SphereEdgeExactlyAtRadius", Kind::Sphere, {11, 0, 0}, Strict, false},
        RadiusCase{"SphereEdgeExactlyAtRadiusInclusive", Kind::Sphere, {11, 0, 0}, Inclusive, true},
        RadiusCase{"SphereEdgeJustInside", Kind::Sphere, {10.99f, 0, 0}, Strict, true},
        RadiusCase{"SphereEdgeJustOutside", Kind::Sphere, {11.01f, 0, 0}, Inclusive, false},
        RadiusCase{"BoxFaceExactlyAtRadius", Kind::Box, {11, 0, 0}, Strict, false},
        RadiusCase{"BoxFaceExactlyAtRadiusInclusive", Kind::Box, {11, 0, 0}, Inclusive, true},
        RadiusCase{"BoxCornerWithin", Kind::Box, {7.5f, 0, 7.5f}, Strict, true},
        RadiusCase{"PositionExactlyAtRadius", Kind::Sphere, {6, 0, 8}, ByPosition, false},
        RadiusCase{"PositionExactlyAtRadiusInclusive", Kind::Sphere, {6, 0, 8}, ByPositionInclusive, true},
        RadiusCase{"PositionJustInside", Kind::Sphere, {9.99f, 0, 0}, ByPosition, true},
        RadiusCase{"PositionOutsideThoughShapeReaches", Kind::Sphere, {10.5f, 0, 0}, ByPosition, false},
        RadiusCase{"HeightIsIgnored", Kind::Sphere, {5, 100, 0}, Strict, true}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(OverlapSphereTest, FiltersByLayerMaskAndTriggersAndListsInEnablingOrder) {
    World world;
    AddSphere(world, "Wall", {1, 0, 0}, 1, Role::Solid, 2);
    AddSphere(world, "Hero", {-1, 0, 0}, 0.5f, Role::Solid, 8);
    AddSphere(world, "Zone", {0, 0, 1}, 3, Role::Trigger, 8);
    AddSphere(world, "Far", {50, 0, 0}, 1, Role::Solid, 8);
    auto& physics = world.Service<PhysicsWorld>();
    EXPECT_THAT(Names(physics.OverlapSphere({0, 0, 0}, 2, LayerMask::All())),
                ElementsAre("Wall", "Hero", "Zone"));
    EXPECT_THAT(Names(physics.OverlapSphere({0, 0, 0}, 2, LayerMask::Of({8}))), ElementsAre("Hero", "Zone"));
    EXPECT_THAT(
        Names(physics.OverlapSphere({0, 0, 0}, 2, LayerMask::Of({8}), {.triggers = TriggerHits::Ignore})),
        ElementsAre("Hero"));
    EXPECT_THAT(physics.OverlapSphere({0, 0, 0}, 2, LayerMask::None()), IsEmpty());
}

TEST(OverlapSphereTest, OddInputsFindNothingAndDoNotFail) {
    World world;
    AddSphere(world, "Ball", {0, 0, 0}, 1);
    auto& physics = world.Service<PhysicsWorld>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_THAT(physics.OverlapSphere({0, 0, 0}, -1, LayerMask::All()), IsEmpty());
    EXPECT_THAT(physics.OverlapSphere({0, 0, 0}, nan, LayerMask::All()), IsEmpty());
    EXPECT_THAT(physics.OverlapSphere({nan, 0, 0}, 5, LayerMask::All()), IsEmpty());
    EXPECT_THAT(Names(physics.OverlapSphere({1e6f, 0, 0}, inf, LayerMask::All())), ElementsAre("Ball"));
    EXPECT_THAT(Names(physics.OverlapSphere({0.5f, 0, 0}, 0, LayerMask::All())), ElementsAre("Ball"))
        << "a zero radius finds what holds the point";
}

TEST(OverlapSphereTest, AColliderOutsideTheLayerRangeIsWarnedAboutAndNeverSelected) {
    CaptureLog log;
    World world;
    AddSphere(world, "Odd", {0, 0, 0}, 1, Role::Solid, 40);
    EXPECT_THAT(world.Service<PhysicsWorld>().OverlapSphere({0, 0, 0}, 5, LayerMask::All()), IsEmpty());
    EXPECT_THAT(
        log.Messages(LogLevel::Warning),
        ElementsAre("The collider on 'Odd' is on layer 40, outside 0 to 31; no layer mask selects it"));
}

TEST(OverlapSphereTest, APositionWithNaNMakesTheColliderUnfindableUntilItIsFixed) {
    World world;
    auto& ball = AddSphere(world, "Ball", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, 1);
    auto& physics = world.Service<PhysicsWorld>();
    EXPECT_THAT(physics.OverlapSphere({0, 0, 0}, 1e9f, LayerMask::All()), IsEmpty());
    ball.Owner().transform.SetPosition({0, 0, 0});
    world.Tick(FrameStep);
    EXPECT_THAT(Names(physics.OverlapSphere({0, 0, 0}, 1, LayerMask::All())), ElementsAre("Ball"));
}

TEST(OverlapSphereTest, QueriesSeeMovesAfterTheStepOrASync) {
    World world;
    auto& ball = AddSphere(world, "Ball", {0, 0, 0}, 1);
    auto& physics = world.Service<PhysicsWorld>();
    ball.Owner().transform.SetPosition({20, 0, 0});
    EXPECT_THAT(physics.OverlapSphere({20, 0, 0}, 2, LayerMask::All()), IsEmpty()) << "not synced yet";
    physics.SyncTransforms();
    EXPECT_THAT(Names(physics.OverlapSphere({20, 0, 0}, 2, LayerMask::All())), ElementsAre("Ball"));
    ball.Owner().transform.SetPosition({-20, 0, 0});
    world.Tick(FrameStep);
    EXPECT_THAT(Names(physics.OverlapSphere({-20, 0, 0}, 2, LayerMask::All())), ElementsAre("Ball"));
    ball.Owner().transform.SetPosition({40, 0, 0});
    physics.Refresh(ball);
    EXPECT_THAT(Names(physics.OverlapSphere({40, 0, 0}, 2, LayerMask::All())), ElementsAre("Ball"));
}

TEST(OverlapSphereTest, QueriesSeeLayerAndTriggerChangesAfterTheStepOrASync) {
    World world;
    auto& ball = AddSphere(world, "Ball", {0, 0, 0}, 1, Role::Solid, 2);
    auto& physics = world.Service<PhysicsWorld>();
    const OverlapOptions solidsOnly{.triggers = TriggerHits::Ignore};
    ball.Owner().layer = 5;
    ball.isTrigger = true;
    EXPECT_THAT(Names(physics.OverlapSphere({0, 0, 0}, 2, LayerMask::Of({2}), solidsOnly)),
                ElementsAre("Ball"))
        << "as the physics last read it";
    EXPECT_THAT(physics.OverlapSphere({0, 0, 0}, 2, LayerMask::Of({5})), IsEmpty());
    world.Tick(FrameStep);
    EXPECT_THAT(physics.OverlapSphere({0, 0, 0}, 2, LayerMask::Of({2})), IsEmpty());
    EXPECT_THAT(physics.OverlapSphere({0, 0, 0}, 2, LayerMask::Of({5}), solidsOnly), IsEmpty());
    EXPECT_THAT(Names(physics.OverlapSphere({0, 0, 0}, 2, LayerMask::Of({5}))), ElementsAre("Ball"));
    EXPECT_FALSE(physics.Raycast({-5, 0, 0}, {1, 0, 0}, 10, LayerMask::Of({5})).has_value())
        << "a trigger now: rays pass it unless asked";
    ball.isTrigger = false;
    physics.SyncTransforms();
    EXPECT_TRUE(physics.Raycast({-5, 0, 0}, {1, 0, 0}, 10, LayerMask::Of({5})).has_value());
}

TEST(ColliderShapeTest, FollowsParentsScaleTurnAndCentreOffset) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.transform.SetPosition({10, 0, 0});
    parent.transform.SetEulerAngles({0, 90, 0});
    parent.transform.SetLocalScale({2, 2, 2});
    GameObject& child = world.CreateObject("Child", &parent);
    auto& box = child.AddComponent<BoxCollider>();
    box.size = {2, 1, 1};
    box.center = {0, 0, 1};
    auto& sphere = child.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    // The parent's turn takes local +z to world +x; the scale doubles offsets and sizes.
    auto shape = std::get<OrientedBox>(box.WorldShape());
    EXPECT_NEAR(shape.center.x, 12, Tolerance);
    EXPECT_NEAR(shape.center.y, 0, Tolerance);
    EXPECT_NEAR(shape.halfSize.x, 2, Tolerance);
    EXPECT_NEAR(shape.halfSize.y, 1, Tolerance);
    Bounds2 b = BoundsOf(shape);
    EXPECT_NEAR(b.min.x, 11, Tolerance);
    EXPECT_NEAR(b.max.y, 2, Tolerance);
    auto disc = std::get<Circle>(sphere.WorldShape());
    EXPECT_NEAR(disc.radius, 1, Tolerance);
    EXPECT_NEAR(disc.center.x, 10, Tolerance);
}

struct StillChange {
    const char* what;
    std::function<void(GameObject& holder, BoxCollider& box)> change;
    Vector3 newlyCovered;
};

// The collider's object stays where it is while its shape changes: the physics must read it anew anyway.
TEST(ColliderShapeTest, QueriesSeeShapeChangesOfAColliderWhoseObjectStaysPut) {
    const StillChange cases[] = {
        {"longer box",
         [](GameObject&, BoxCollider& box) {
             box.size = {10, 1, 2};
         },
         {4, 0, 0}},
        {"centre offset",
         [](GameObject&, BoxCollider& box) {
             box.center = {0, 0, 3};
         },
         {0, 0, 3}},
        {"own turn",
         [](GameObject&, BoxCollider& box) {
             box.Owner().transform.SetLocalEulerAngles({0, 90, 0});
         },
         {0, 0, 2.5f}},
        {"parent's turn",
         [](GameObject& holder, BoxCollider&) {
             holder.transform.SetLocalEulerAngles({0, 90, 0});
         },
         {0, 0, 2.5f}},
        {"parent's scale",
         [](GameObject& holder, BoxCollider&) {
             holder.transform.SetLocalScale({2, 2, 2});
         },
         {5, 0, 0}},
    };
    for (const auto& c : cases) {
        World world;
        GameObject& holder = world.CreateObject("Holder");
        GameObject& part = world.CreateObject("Part", &holder);
        part.SetActive(false);
        auto& box = part.AddComponent<BoxCollider>();
        box.size = {6, 1, 2};
        part.SetActive(true);
        auto& physics = world.Service<PhysicsWorld>();
        world.Tick(FrameStep);
        ASSERT_THAT(physics.OverlapSphere(c.newlyCovered, 0.1f, LayerMask::All()), IsEmpty()) << c.what;
        c.change(holder, box);
        world.Tick(FrameStep);
        EXPECT_THAT(Names(physics.OverlapSphere(c.newlyCovered, 0.1f, LayerMask::All())), ElementsAre("Part"))
            << c.what;
    }
}

// Neither moves its object's transform: re-parenting that keeps the local pose, and a new radius.
TEST(ColliderShapeTest, QueriesSeeAColliderUnderAnotherParentAndAGrownSphere) {
    World world;
    GameObject& left = world.CreateObject("Left");
    left.transform.SetPosition({-5, 0, 0});
    GameObject& right = world.CreateObject("Right");
    right.transform.SetPosition({5, 0, 0});
    GameObject& ball = world.CreateObject("Ball", &left);
    ball.SetActive(false);
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    ball.SetActive(true);
    auto& physics = world.Service<PhysicsWorld>();
    world.Tick(FrameStep);
    ASSERT_THAT(Names(physics.OverlapSphere({-5, 0, 0}, 0.1f, LayerMask::All())), ElementsAre("Ball"));
    ball.SetParent(&right, KeepPose::Local);
    world.Tick(FrameStep);
    EXPECT_THAT(physics.OverlapSphere({-5, 0, 0}, 0.1f, LayerMask::All()), IsEmpty());
    EXPECT_THAT(Names(physics.OverlapSphere({5, 0, 0}, 0.1f, LayerMask::All())), ElementsAre("Ball"));
    sphere.radius = 3;
    world.Tick(FrameStep);
    EXPECT_THAT(Names(physics.OverlapSphere({7, 0, 0}, 0.1f, LayerMask::All())), ElementsAre("Ball"));
}

TEST(OverlapSphereTest, ANewCellSizeKeepsEveryColliderFindable) {
    World world;
    AddSphere(world, "Ball", {0, 0, 0}, 1);
    AddBox(world, "Crate", {30, 0, 0}, {2, 1, 2}, 45, Role::Trigger);
    auto& physics = world.Service<PhysicsWorld>();
    for (float size : {1.0f, 25.0f, 4.0f}) {
        physics.SetCellSize(size);
        EXPECT_THAT(Names(physics.OverlapSphere({0, 0, 0}, 0.5f, LayerMask::All())), ElementsAre("Ball"))
            << size;
        EXPECT_THAT(Names(physics.OverlapSphere({30, 0, 0}, 0.5f, LayerMask::All())), ElementsAre("Crate"))
            << size;
        world.Tick(FrameStep);
        EXPECT_EQ(physics.OverlapSphere({15, 0, 0}, 20, LayerMask::All()).size(), 2u) << size;
    }
}

struct RayCase {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    LayerMask mask;
    TriggerHits triggers;
    const char* hit; // null for none
    float distance;
    Vector3 normal;
};

// A wall box of side 2 at x = 5 (layer 1), a trigger sphere of radius 1 at x = 2 (layer 1), a pillar
// sphere of radius 1 at x = 10 (layer 2).
TEST(RaycastTest, FindsTheNearestColliderTheRayEnters) {
    World world;
    AddBox(world, "Wall", {5, 0, 0}, {2, 1, 2}, 0, Role::Solid, 1);
    AddSphere(world, "Mist", {2, 0, 0}, 1, Role::Trigger, 1);
    AddSphere(world, "Pillar", {10, 0, 0}, 1, Role::Solid, 2);
    auto& physics = world.Service<PhysicsWorld>();
    const float inf = std::numeric_limits<float>::infinity();
    const RayCase cases[] = {
        {"wall first",
         {0, 0, 0},
         {1, 0, 0},
         inf,
         LayerMask::All(),
         TriggerHits::Ignore,
         "Wall",
         4,
         {-1, 0, 0}},
        {"triggers when asked",
         {0, 0, 0},
         {1, 0, 0},
         inf,
         LayerMask::All(),
         TriggerHits::Include,
         "Mist",
         1,
         {-1, 0, 0}},
        {"masked wall is passed",
         {0, 0, 0},
         {1, 0, 0},
         inf,
         LayerMask::Of({2}),
         TriggerHits::Ignore,
         "Pillar",
         9,
         {-1, 0, 0}},
        {"short ray", {0, 0, 0}, {1, 0, 0}, 3.99f, LayerMask::All(), TriggerHits::Ignore, nullptr, 0, {}},
        {"unnormalised, tilted direction",
         {0, 3, 0},
         {2, 7, 0},
         inf,
         LayerMask::All(),
         TriggerHits::Ignore,
         "Wall",
         4,
         {-1, 0, 0}},
        {"from inside the wall",
         {5, 0, 0},
         {1, 0, 0},
         inf,
         LayerMask::All(),
         TriggerHits::Ignore,
         "Pillar",
         4,
         {-1, 0, 0}},
        {"backwards",
         {20, 0, 0},
         {-1, 0, 0},
         inf,
         LayerMask::All(),
         TriggerHits::Ignore,
         "Pillar",
         9,
         {1, 0, 0}},
        {"missing to the side",
         {0, 0, 3},
         {1, 0, 0},
         inf,
         LayerMask::All(),
         TriggerHits::Ignore,
         nullptr,
         0,
         {}},
        {"straight up", {0, 0, 0}, {0, 1, 0}, inf, LayerMask::All(), TriggerHits::Ignore, nullptr, 0, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, LayerMask::All(), TriggerHits::Ignore, nullptr, 0, {}},
        {"negative reach", {0, 0, 0}, {1, 0, 0}, -1, LayerMask::All(), TriggerHits::Ignore, nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = physics.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), c.hit != nullptr);
        if (!hit)
            continue;
        EXPECT_EQ(hit->collider->Owner().name, c.hit);
        EXPECT_NEAR(hit->distance, c.distance, Tolerance);
        EXPECT_NEAR(hit->normal.x, c.normal.x, Tolerance);
        EXPECT_NEAR(hit->normal.z, c.normal.z, Tolerance);
        EXPECT_NEAR(hit->point.x, c.origin.x + (c.direction.x > 0 ? 1 : -1) * c.distance, Tolerance);
        EXPECT_EQ(hit->point.y, c.origin.y);
    }
}

struct SightCase {
    const char* what;
    Vector3 from, to;
    LayerMask blockers;
    bool clear;
};

// A wall from x = 4 to 6 (z from -1 to 1) on layer 1, a trigger curtain at x = 10 on layer 1, a crate on
// layer 2 at x = -5.
TEST(LineOfSightTest, IsBlockedOnlyBySolidCollidersOfTheBlockingLayersBetweenTheEnds) {
    World world;
    AddBox(world, "Wall", {5, 0, 0}, {2, 1, 2}, 0, Role::Solid, 1);
    AddBox(world, "Curtain", {10, 0, 0}, {0.5f, 1, 10}, 0, Role::Trigger, 1);
    AddBox(world, "Crate", {-5, 0, 0}, {2, 1, 2}, 0, Role::Solid, 2);
    auto& physics = world.Service<PhysicsWorld>();
    const LayerMask walls = LayerMask::Of({1});
    const SightCase cases[] = {
        {"wall between", {0, 0, 0}, {8, 0, 0}, walls, false},
        {"wall between, seen the other way", {8, 0, 0}, {0, 0, 0}, walls, false},
        {"past the wall's end", {0, 0, 2}, {8, 0, 2}, walls, true},
        {"short of the wall", {0, 0, 0}, {3.9f, 0, 0}, walls, true},
        {"ending exactly on the wall face", {0, 0, 0}, {4, 0, 0}, walls, true},
        {"ending inside the wall", {0, 0, 0}, {5, 0, 0}, walls, false},
        {"starting inside the wall", {5, 0, 0}, {8, 0, 0}, walls, true},
        {"through the trigger curtain", {8, 0, 0}, {12, 0, 0}, walls, true},
        {"crate on another layer", {0, 0, 0}, {-8, 0, 0}, walls, true},
        {"crate when its layer blocks", {0, 0, 0}, {-8, 0, 0}, walls | LayerMask::Of({2}), false},
        {"same point", {5, 0, 0}, {5, 3, 0}, walls, true},
        {"heights do not matter", {0, 50, 0}, {8, -50, 0}, walls, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(physics.LineOfSight(c.from, c.to, c.blockers), c.clear) << c.what;
}

TEST(SolidContactTest, TheSameShapeAskedAgainSeesEveryChangeOfTheColliders) {
    World world;
    auto& wall = AddBox(world, "Wall", {0, 0, 1}, {4, 1, 1});
    auto& physics = world.Service<PhysicsWorld>();
    const PlanarShape body = Circle{{0, 0.2f}, 0.5f}; // 0.2 into the wall's near face
    auto contact = physics.DeepestSolidContact(body, LayerMask::All());
    ASSERT_TRUE(contact);
    EXPECT_NEAR(contact->depth, 0.2f, 1e-5f);
    wall.Owner().transform.SetPosition({0, 0, 10});
    physics.SyncTransforms();
    EXPECT_FALSE(physics.DeepestSolidContact(body, LayerMask::All())) << "moved away";
    wall.Owner().transform.SetPosition({0, 0, 1});
    physics.SyncTransforms();
    EXPECT_TRUE(physics.DeepestSolidContact(body, LayerMask::All())) << "moved back";
    wall.SetEnabled(false);
    EXPECT_FALSE(physics.DeepestSolidContact(body, LayerMask::All())) << "disabled";
    AddSphere(world, "Newcomer", {0, 0, 0.5f}, 0.5f);
    contact = physics.DeepestSolidContact(body, LayerMask::All());
    ASSERT_TRUE(contact) << "enabled since";
    EXPECT_NEAR(contact->depth, 0.7f, 1e-5f);
    EXPECT_FALSE(physics.DeepestSolidContact(body, LayerMask::Of({1}))) << "on a layer the mask leaves out";
}

class ManyCollidersTest : public ::testing::TestWithParam<float> {
protected:
    struct Placed {
        Collider* collider;
    };
    void Build(World& world, std::mt19937& rng) {
        std::uniform_real_distribution<float> pos(-100, 100), size(0.1f, 4), yaw(0, 360);
        std::uniform_int_distribution<int> layer(0, 3);
        for (int i = 0; i < 1000; ++i) {
            std::string name = "C" + std::to_string(i);
            Role role = i % 7 == 0 ? Role::Trigger : Role::Solid;
            Vector3 at{pos(rng), 0, pos(rng)};
            if (i % 2)
                all.push_back(&AddSphere(world, name, at, size(rng), role, layer(rng)));
            else
                all.push_back(
                    &AddBox(world, name, at, {size(rng), 1, size(rng) * 3}, yaw(rng), role, layer(rng)));
        }
        // A floor and a long wall, far larger than a cell.
        all.push_back(&AddBox(world, "Floor", {0, 0, 0}, {400, 1, 400}, 0, Role::Trigger, 3));
        all.push_back(&AddBox(world, "Rampart", {0, 0, 50}, {300, 1, 1}, 10, Role::Solid, 1));
    }
    std::vector<std::string> BruteOverlap(Vector3 center, float radius, LayerMask mask,
                                          const OverlapOptions& o) {
        std::vector<std::string> out;
        for (Collider* c : all) {
            if (!c || !mask.Contains(c->Layer()) || (c->isTrigger && o.triggers == TriggerHits::Ignore))
                continue;
            float d = o.measure == OverlapMeasure::Shape
                          ? SignedDistance(c->WorldShape(), Planar(center))
                          : Vector3::Distance(
                                {c->Owner().transform.Position().x, 0, c->Owner().transform.Position().z},
                                {center.x, 0, center.z});
            if (o.boundary == Boundary::Exclusive ? d < radius : d <= radius)
                out.push_back(c->Owner().name);
        }
        return out;
    }
    std::optional<std::pair<std::string, float>> BruteRay(Vector3 origin, Vector2 dir, float reach,
                                                          LayerMask mask) {
        std::optional<std::pair<std::string, float>> best;
        for (Collider* c : all) {
            if (!c || c->isTrigger || !mask.Contains(c->Layer()))
                continue;
            if (auto hit = Engine::Raycast(c->WorldShape(), Planar(origin), dir, reach))
                if (!best || hit->distance < best->second)
                    best = std::pair(c->Owner().name, hit->distance);
        }
        return best;
    }
    std::optional<Contact> BruteDeepest(const PlanarShape& shape, LayerMask mask) {
        std::optional<Contact> deepest;
        for (Collider* c : all) {
            if (!c || c->isTrigger || !mask.Contains(c->Layer()))
                continue;
            if (auto contact = Penetration(shape, c->WorldShape());
                contact && (!deepest || contact->depth > deepest->depth))
                deepest = contact;
        }
        return deepest;
    }
    /// Moves as move-and-slide does: a body pushed out of its deepest contact again and again.
    void CompareContacts(World& world, const char* stage) {
        SCOPED_TRACE(stage);
        auto& physics = world.Service<PhysicsWorld>();
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(-110, 110), radius(0.2f, 3);
        std::uniform_int_distribution<uint32_t> bits(1, 15);
        for (int move = 0; move < 300; ++move) {
            PlanarShape body = Circle{{pos(rng), pos(rng)}, radius(rng)};
            const LayerMask mask{bits(rng)};
            for (int push = 0; push < 8; ++push) {
                auto contact = physics.DeepestSolidContact(body, mask);
                auto expected = BruteDeepest(body, mask);
                ASSERT_EQ(contact.has_value(), expected.has_value()) << "move " << move << ", push " << push;
                if (!contact)
                    break;
                EXPECT_EQ(contact->depth, expected->depth) << "move " << move << ", push " << push;
                EXPECT_EQ(contact->normal, expected->normal) << "move " << move << ", push " << push;
                body = Translated(body, contact->normal * contact->depth);
            }
        }
    }
    void Compare(World& world, std::mt19937& rng, const char* stage) {
        SCOPED_TRACE(stage);
        auto& physics = world.Service<PhysicsWorld>();
        std::uniform_real_distribution<float> pos(-120, 120), radius(0, 15), angle(0, 2 * Pi), reach(0, 150);
        std::uniform_int_distribution<uint32_t> bits(0, 15);
        for (int q = 0; q < 200; ++q) {
            Vector3 center{pos(rng), 0, pos(rng)};
            float r = q % 25 == 0 ? 500.0f : radius(rng);
            LayerMask mask{bits(rng)};
            OverlapOptions options{q % 2 ? Boundary::Inclusive : Boundary::Exclusive,
                                   q % 3 ? OverlapMeasure::Shape : OverlapMeasure::ObjectPosition,
                                   q % 5 ? TriggerHits::Include : TriggerHits::Ignore};
            ASSERT_EQ(Names(physics.OverlapSphere(center, r, mask, options)),
                      BruteOverlap(center, r, mask, options))
                << "overlap " << q;
            float a = angle(rng);
            Vector2 dir{std::cos(a), std::sin(a)};
            // The direction exactly as the query will normalise it, so near-tangent hits agree too.
            Vector2 unit = dir * (1.0f / std::sqrt(Dot(dir, dir)));
            float len = q % 10 == 0 ? std::numeric_limits<float>::infinity() : reach(rng);
            auto hit = physics.Raycast(center, FromPlanar(dir), len, mask);
            auto expected = BruteRay(center, unit, len, mask);
            ASSERT_EQ(hit.has_value(), expected.has_value()) << "ray " << q;
            if (hit) {
                EXPECT_NEAR(hit->distance, expected->second, Tolerance) << "ray " << q;
                EXPECT_EQ(hit->collider->Owner().name, expected->first) << "ray " << q;
            }
        }
    }
    std::vector<Collider*> all;
};

TEST_P(ManyCollidersTest, GridAnswersMatchAPlainCheckOfEveryCollider) {
    std::mt19937 rng(2024);
    World world;
    auto& physics = world.Service<PhysicsWorld>();
    physics.SetCellSize(GetParam());
    Build(world, rng);
    Compare(world, rng, "as built");
    CompareContacts(world, "as built");

    std::uniform_real_distribution<float> pos(-100, 100);
    for (std::size_t i = 0; i < all.size(); i += 3)
        all[i]->Owner().transform.SetPosition({pos(rng), 0, pos(rng)});
    for (std::size_t i = 1; i < all.size(); i += 11) {
        world.DestroyNow(all[i]->Owner());
        all[i] = nullptr;
    }
    world.Tick(FrameStep);
    Compare(world, rng, "after moves and removals");
    CompareContacts(world, "after moves and removals");

    // Colliders change layers and become triggers or solids; the step files them anew.
    std::uniform_int_distribution<int> layer(0, 3);
    for (std::size_t i = 0; i < all.size(); i += 4)
        if (all[i])
            all[i]->Owner().layer = layer(rng);
    for (std::size_t i = 2; i < all.size(); i += 9)
        if (all[i])
            all[i]->isTrigger = !all[i]->isTrigger;
    world.Tick(FrameStep);
    Compare(world, rng, "after layer and trigger changes");
    CompareContacts(world, "after layer and trigger changes");
}

INSTANTIATE_TEST_SUITE_P(CellSizes, ManyCollidersTest, ::testing::Values(1.0f, 4.0f, 25.0f));

} // namespace
