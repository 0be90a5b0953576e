#include "tests/action/character/ActionTestSupport.hpp"

#include <variant>
#include <vector>

using namespace ActionTests;
using namespace TopDown;

namespace {

// The steps of a health scenario.
struct Hit {
    int damage;
    float invincibility;
};
struct Wait {
    int frames;
};
struct Set {
    int health;
};
struct KillNow {};
struct Respawn {};
using Op = std::variant<Hit, Wait, Set, KillNow, Respawn>;

struct HealthCase {
    const char* what;
    std::vector<Op> ops;
    int health;
    bool dead;
    int damageEvents;
    int deathEvents;
};

class HealthScenarioTest : public ActionTest, public ::testing::WithParamInterface<HealthCase> {};

// A character of initial and maximum health 10 at a step of 0.1 s.
TEST_P(HealthScenarioTest, EndsWithTheExpectedHealthAndEvents) {
    const HealthCase& c = GetParam();
    Character& hero = AddCharacter(world, {});
    Health& health = *hero.CharacterHealth();
    int damageEvents = 0, deathEvents = 0;
    const Engine::Connection heardOnDamage = health.OnDamage += [&](const DamageReport&) {
        ++damageEvents;
    };
    const Engine::Connection heardOnDeath = health.OnDeath += [&] {
        ++deathEvents;
    };
    for (const Op& op : c.ops) {
        if (auto* hit = std::get_if<Hit>(&op))
            health.Damage(hit->damage, nullptr, 0, hit->invincibility);
        else if (auto* wait = std::get_if<Wait>(&op))
            Run(wait->frames);
        else if (auto* set = std::get_if<Set>(&op))
            health.SetHealth(set->health);
        else if (std::holds_alternative<KillNow>(op))
            health.Kill();
        else
            hero.RespawnAt(hero.Owner().transform, FacingDirection::South);
    }
    EXPECT_EQ(health.CurrentHealth(), c.health);
    EXPECT_EQ(health.IsDead(), c.dead);
    EXPECT_EQ(hero.IsDead(), c.dead);
    EXPECT_EQ(damageEvents, c.damageEvents);
    EXPECT_EQ(deathEvents, c.deathEvents);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HealthScenarioTest,
    ::testing::Values(
        HealthCase{"OneHit", {Hit{3, 0}}, 7, false, 1, 0},
        HealthCase{"HitsAddUpWithoutInvincibility", {Hit{3, 0}, Hit{3, 0}}, 4, false, 2, 0},
        HealthCase{"InvincibilityBlocksTheNextHit", {Hit{3, 1}, Hit{3, 0}}, 7, false, 1, 0},
        HealthCase{"StillBlockedJustBeforeItEnds", {Hit{3, 1}, Wait{9}, Hit{3, 0}}, 7, false, 1, 0},
        HealthCase{"HitsAgainOnceItHasPassed", {Hit{3, 1}, Wait{11}, Hit{3, 0}}, 4, false, 2, 0},
        HealthCase{"OverkillStopsAtZeroAndDies", {Hit{25, 0}}, 0, true, 1, 1},
        HealthCase{"ExactlyZeroDies", {Hit{4, 0}, Hit{6, 0}}, 0, true, 2, 1},
        HealthCase{"DeadIgnoresDamage", {Hit{10, 0}, Hit{3, 0}, Wait{3}, Hit{3, 0}}, 0, true, 1, 1},
        HealthCase{"ZeroAndNegativeHitsDoNothing", {Hit{0, 5}, Hit{-4, 0}, Hit{2, 0}}, 8, false, 1, 0},
        HealthCase{"SetHealth", {Set{4}}, 4, false, 0, 0},
        HealthCase{"SetHealthStopsAtTheMaximum", {Set{40}}, 10, false, 0, 0},
        HealthCase{"SetHealthStopsAtZeroWithoutKilling", {Set{-3}}, 0, false, 0, 0},
        HealthCase{"SetHealthThenKill", {Set{0}, KillNow{}}, 0, true, 0, 1},
        HealthCase{"SetHealthIsIgnoredWhileDead", {KillNow{}, Set{5}}, 0, true, 0, 1},
        HealthCase{"KillDiesOnce", {KillNow{}, KillNow{}}, 0, true, 0, 1},
        HealthCase{"KillIgnoresInvincibility", {Hit{1, 5}, KillNow{}}, 0, true, 1, 1},
        HealthCase{"RespawnResetsHealthAndCondition", {Hit{10, 0}, Respawn{}}, 10, false, 1, 1},
        HealthCase{"RespawnClearsInvincibility", {Hit{2, 5}, Respawn{}, Hit{3, 0}}, 7, false, 2, 0},
        HealthCase{"RespawnedCanDieAgain", {KillNow{}, Respawn{}, Hit{10, 0}}, 0, true, 1, 2}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(ActionTest, TheDamageReportNamesTheHitAndItsInstigator) {
    Character& hero = AddCharacter(world, {});
    Engine::GameObject& source = world.CreateObject("Arrow");
    Health& health = *hero.CharacterHealth();
    std::vector<DamageReport> reports;
    const Engine::Connection heardOnDamage = health.OnDamage += [&](const DamageReport& r) {
        reports.push_back(r);
    };
    health.Damage(4, &source, 0, 0, {1, 0, 0});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].damage, 4);
    EXPECT_EQ(reports[0].healthBefore, 10);
    EXPECT_EQ(reports[0].healthAfter, 6);
    EXPECT_EQ(reports[0].instigator.Get(), &source);
    EXPECT_FLOAT_EQ(reports[0].direction.x, 1);
    EXPECT_EQ(health.LastInstigator(), &source);
}

TEST_F(ActionTest, TheInvulnerableFlagBlocksEveryHitButNotKill) {
    Character& hero = AddCharacter(world, {});
    Health& health = *hero.CharacterHealth();
    health.invulnerable = true;
    health.Damage(5, nullptr, 0, 0);
    EXPECT_EQ(health.CurrentHealth(), 10);
    health.invulnerable = false;
    health.Damage(5, nullptr, 0, 0);
    EXPECT_EQ(health.CurrentHealth(), 5);
    health.invulnerable = true;
    health.Kill();
    EXPECT_TRUE(health.IsDead());
}

TEST_F(ActionTest, InvincibilityRunsOnScaledTime) {
    Character& hero = AddCharacter(world, {});
    Health& health = *hero.CharacterHealth();
    health.Damage(1, nullptr, 0, 0.5f);
    world.SetTimeScale(0);
    Run(20);
    EXPECT_TRUE(health.IsInvulnerable()) << "a paused game keeps the invincibility";
    world.SetTimeScale(1);
    Run(6);
    EXPECT_FALSE(health.IsInvulnerable());
}

TEST_F(ActionTest, TheObjectOfADeadHealthIsKeptDeactivatedOrDestroyedAfterTheDelay) {
    struct Case {
        const char* what;
        DeathRemoval removal;
        float delay;
        int framesBefore; // frames after the death at which it is still there
        bool activeAfter;
        bool existsAfter;
    };
    const Case cases[] = {
        {"keep", DeathRemoval::Keep, 0, 0, true, true},
        {"deactivate at once", DeathRemoval::Deactivate, 0, 0, false, true},
        {"deactivate later", DeathRemoval::Deactivate, 0.5f, 4, false, true},
        {"destroy at the end of the frame", DeathRemoval::Destroy, 0, 0, false, false},
        {"destroy later", DeathRemoval::Destroy, 0.5f, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World local;
        Character& hero = AddCharacter(local, {});
        Engine::Ref<Engine::GameObject> object(hero.Owner());
        Health& health = *hero.CharacterHealth();
        health.removalOnDeath = c.removal;
        health.delayBeforeRemoval = c.delay;
        health.Kill();
        for (int i = 0; i < c.framesBefore; ++i) {
            local.Tick(Step);
            ASSERT_TRUE(object && object->ActiveSelf()) << "gone too early at frame " << i + 1;
        }
        local.Tick(Step);
        local.Tick(Step);
        EXPECT_EQ(static_cast<bool>(object), c.existsAfter);
        if (object) {
            EXPECT_EQ(object->ActiveSelf(), c.activeAfter);
        }
    }
}

TEST_F(ActionTest, ARevivalBeforeTheDelayedRemovalKeepsTheObject) {
    Character& hero = AddCharacter(world, {});
    Health& health = *hero.CharacterHealth();
    health.removalOnDeath = DeathRemoval::Destroy;
    health.delayBeforeRemoval = 0.5f;
    Engine::Ref<Engine::GameObject> object(hero.Owner());
    health.Kill();
    Run(2);
    hero.RespawnAt(hero.Owner().transform, FacingDirection::North);
    Run(10);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(health.CurrentHealth(), 10);
}

TEST_F(ActionTest, ResetToTheMaximumUsesTheMaximumNotTheInitialHealth) {
    Character& hero = AddCharacter(world, {});
    Health& health = *hero.CharacterHealth();
    health.maximumHealth = 25;
    health.ResetHealthToMaxHealth();
    EXPECT_EQ(health.CurrentHealth(), 25);
    EXPECT_EQ(health.InitialHealth(), 10);
}

} // namespace
