#include "AiFixture.hpp"
#include "action/ai/AIDecisionDetectTargetRadius.hpp"
#include "action/ai/AIDecisionDistanceToTarget.hpp"
#include "action/ai/AIDecisionTargetDead.hpp"
#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace AiTests;
using TopDown::AIBrain;
using TopDown::AIState;
using TopDown::AITransition;

namespace {

constexpr int HeroLayer = 9;
constexpr int WallLayer = 10;

/// An AI character at the origin whose brain holds the decision under test; its own body is on the
/// heroes' layer too, so that a decision that picked itself would show.
class DecisionsTest : public AiTest {
protected:
    template <class D> D& Brain(Engine::GameObject*& enemyOut) {
        auto& enemy = world.CreateObject("Enemy");
        enemy.SetActive(false);
        enemy.layer = HeroLayer;
        enemy.AddComponent<Engine::SphereCollider>().radius = 0.5f;
        enemy.AddComponent<TopDown::Health>();
        enemy.AddComponent<TopDown::Character>();
        auto& mind = world.CreateObject("Brain", &enemy);
        brain = &mind.AddComponent<AIBrain>();
        auto& decision = mind.AddComponent<D>();
        brain->states = {AIState{"Watch", {}, {AITransition{&decision, "", ""}}}};
        enemy.SetActive(true);
        enemyOut = &enemy;
        return decision;
    }

public:
    /// A character with a health and a solid ball on `layer` at `position`.
    Engine::GameObject& Hero(const std::string& name, Engine::Vector3 position, int layer = HeroLayer) {
        auto& hero = world.CreateObject(name);
        hero.SetActive(false);
        hero.layer = layer;
        hero.transform.SetPosition(position);
        hero.AddComponent<Engine::SphereCollider>().radius = 0.5f;
        hero.AddComponent<TopDown::Health>().removalOnDeath = TopDown::DeathRemoval::Keep;
        hero.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::Player;
        hero.SetActive(true);
        return hero;
    }

protected:
    AIBrain* brain = nullptr;
};

/// A wall across the x axis at x = 2, hiding (3, 0, 0) from the origin.
void WallAtXTwo(Engine::World& world) {
    auto& wall = world.CreateObject("Wall");
    wall.SetActive(false);
    wall.layer = WallLayer;
    wall.transform.SetPosition({2, 0, 0});
    wall.AddComponent<Engine::BoxCollider>().size = {0.5f, 1, 4};
    wall.SetActive(true);
}

struct DetectCase {
    const char* what;
    std::function<void(DecisionsTest&, Engine::World&)> arrange;
    const char* expected; // the target's name; empty for none
};

class DetectTest : public DecisionsTest, public ::testing::WithParamInterface<DetectCase> {};

TEST_P(DetectTest, FindsTheNearestLivingVisibleCharacterOnItsLayersWithinTheRadius) {
    Engine::GameObject* enemy = nullptr;
    auto& detect = Brain<TopDown::AIDecisionDetectTargetRadius>(enemy);
    detect.radius = 6;
    detect.targetLayerMask = Engine::LayerMask::Of({HeroLayer});
    detect.obstacleLayerMask = Engine::LayerMask::Of({WallLayer});
    GetParam().arrange(*this, world);
    world.Tick(Step);
    const std::string expected = GetParam().expected;
    EXPECT_EQ(detect.Decide(), !expected.empty());
    EXPECT_EQ(brain->target ? brain->target->name : "", expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectTest,
    ::testing::Values(DetectCase{"nearest_of_two",
                                 [](DecisionsTest& fixture, Engine::World&) {
                                     fixture.Hero("Far", {4, 0, 0});
                                     fixture.Hero("Near", {0, 0, -2});
                                 },
                                 "Near"},
                      DetectCase{"outside_the_radius",
                                 [](DecisionsTest& fixture, Engine::World&) {
                                     fixture.Hero("Away", {7, 0, 0});
                                 },
                                 ""},
                      DetectCase{"another_layer",
                                 [](DecisionsTest& fixture, Engine::World&) {
                                     fixture.Hero("Ghost", {2, 0, 0}, 3);
                                 },
                                 ""},
                      DetectCase{"a_dead_one_is_passed_over",
                                 [](DecisionsTest& fixture, Engine::World&) {
                                     fixture.Hero("Dead", {1, 0, 0}).GetComponent<TopDown::Health>()->Kill();
                                     fixture.Hero("Alive", {3, 0, 0});
                                 },
                                 "Alive"},
                      DetectCase{"one_behind_a_wall_is_passed_over",
                                 [](DecisionsTest& fixture, Engine::World& w) {
                                     WallAtXTwo(w);
                                     fixture.Hero("Hidden", {3, 0, 0});
                                     fixture.Hero("Seen", {0, 0, 4});
                                 },
                                 "Seen"},
                      DetectCase{"a_nearer_one_behind_a_wall_after_a_seen_one_is_passed_over",
                                 [](DecisionsTest& fixture, Engine::World& w) {
                                     fixture.Hero("Seen", {0, 0, 4});
                                     WallAtXTwo(w);
                                     fixture.Hero("Hidden", {3, 0, 0});
                                 },
                                 "Seen"},
                      DetectCase{"of_two_as_near_the_first_enabled",
                                 [](DecisionsTest& fixture, Engine::World&) {
                                     fixture.Hero("First", {0, 0, 3});
                                     fixture.Hero("Second", {3, 0, 0});
                                 },
                                 "First"},
                      DetectCase{"nobody_but_itself", [](DecisionsTest&, Engine::World&) {}, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(DecisionsTest, LosingSightOfTheTargetClearsIt) {
    Engine::GameObject* enemy = nullptr;
    auto& detect = Brain<TopDown::AIDecisionDetectTargetRadius>(enemy);
    detect.targetLayerMask = Engine::LayerMask::Of({HeroLayer});
    auto& hero = Hero("Hero", {2, 0, 0});
    world.Tick(Step);
    ASSERT_TRUE(detect.Decide());
    hero.transform.SetPosition({20, 0, 0});
    world.Tick(Step);
    EXPECT_FALSE(detect.Decide());
    EXPECT_FALSE(brain->target);
}

TEST_F(DecisionsTest, DistanceToTheTargetIsComparedInTheGroundPlane) {
    using TopDown::DistanceComparison;
    struct DistanceCase {
        DistanceComparison mode;
        float distance;
        bool holds;
    };
    // The target is 3 away along x and 5 up: the height does not count.
    const DistanceCase cases[] = {
        {DistanceComparison::LowerThan, 3.5f, true}, {DistanceComparison::LowerThan, 3, false},
        {DistanceComparison::LowerOrEqual, 3, true}, {DistanceComparison::GreaterOrEqual, 3, true},
        {DistanceComparison::GreaterThan, 3, false}, {DistanceComparison::GreaterThan, 2.5f, true},
    };
    Engine::GameObject* enemy = nullptr;
    auto& decision = Brain<TopDown::AIDecisionDistanceToTarget>(enemy);
    world.Tick(Step);
    EXPECT_FALSE(decision.Decide()) << "no target";
    brain->target = &Hero("Hero", {3, 5, 0});
    for (const DistanceCase& c : cases) {
        decision.comparisonMode = c.mode;
        decision.distance = c.distance;
        EXPECT_EQ(decision.Decide(), c.holds) << static_cast<int>(c.mode) << " " << c.distance;
    }
}

TEST_F(DecisionsTest, TheTargetCountsAsDeadWhenItIsGoneInactiveOrDead) {
    struct DeadCase {
        const char* what;
        std::function<void(Engine::GameObject&)> act;
        bool dead;
    };
    const DeadCase cases[] = {
        {"alive", [](Engine::GameObject&) {}, false},
        {"killed", [](Engine::GameObject& h) { h.GetComponent<TopDown::Health>()->Kill(); }, true},
        {"inactive", [](Engine::GameObject& h) { h.SetActive(false); }, true},
        {"destroyed", [&](Engine::GameObject& h) { world.DestroyNow(h); }, true},
        {"a_health_without_a_character_at_zero",
         [&](Engine::GameObject& h) {
             world.DestroyNow(*h.GetComponent<TopDown::Character>());
             h.GetComponent<TopDown::Health>()->Kill();
         },
         true},
    };
    Engine::GameObject* enemy = nullptr;
    auto& decision = Brain<TopDown::AIDecisionTargetDead>(enemy);
    world.Tick(Step);
    EXPECT_TRUE(decision.Decide()) << "no target at all";
    for (const DeadCase& c : cases) {
        auto& hero = Hero(c.what, {1, 0, 0});
        brain->target = &hero;
        c.act(hero);
        EXPECT_EQ(decision.Decide(), c.dead) << c.what;
    }
}

} // namespace
