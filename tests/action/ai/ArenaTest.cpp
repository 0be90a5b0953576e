#include "AiFixture.hpp"
#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "action/managers/GUIManager.hpp"
#include "action/managers/LevelManager.hpp"
#include "action/managers/LoadingSceneManager.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/Projectile.hpp"
#include "action/weapons/Weapon.hpp"
#include "action/weapons/WeaponAutoAim3D.hpp"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

using namespace AiTests;
using TopDown::Character;
using TopDown::LevelManager;

namespace {

/// The hero's trigger finger: holds the weapon's trigger while its auto-aim has a target, as a game's
/// automatic attack does.
class AutoTrigger : public Engine::Component {
protected:
    void OnUpdate() override {
        auto* slot = Owner().GetComponent<Character>()->FindAbility<TopDown::CharacterHandleWeapon>();
        TopDown::Weapon* weapon = slot ? slot->CurrentWeapon() : nullptr;
        auto* autoAim = weapon ? weapon->Owner().GetComponent<TopDown::WeaponAutoAim3D>() : nullptr;
        if (autoAim && autoAim->Target())
            slot->ShootStart();
        else if (slot)
            slot->ShootStop();
    }
    BOOST_DESCRIBE_CLASS(AutoTrigger, (Engine::Component), (), (), ())
};

/// The arena fixture scenes: "Arena" (a hero with a blaster and auto-aim against an unarmed chaser),
/// "Brawl" (an idle, unarmed hero against a brute with a club), "LoadingScreen" and "Main".
class ArenaTest : public AiTest {
protected:
    /// The fixture's subscriptions, held for the whole test.
    std::vector<Engine::Connection> connections;
    void SetUp() override {
        Engine::Reflect::RegisterClass<AutoTrigger>("Tests.AutoTrigger");
        world.SetContentRoot(ELEMENTS_TEST_FIXTURES "/action/arena");
        connections.push_back(world.SceneLoaded += [this](Engine::Scene& scene) {
            arrivals.push_back(scene.Name() + "@" + std::to_string(world.Time().frameCount));
        });
    }
    /// Loads the scene and runs its first frame, in which the level manager places the hero.
    void Enter(const std::string& scene) {
        world.LoadScene(scene);
        world.Tick(Step);
        ASSERT_NE(Hero(), nullptr);
    }
    Character* Hero() {
        LevelManager* level = LevelManager::Instance(world);
        return level ? level->Hero() : nullptr;
    }
    /// The character of that name, also once its object was switched off.
    Character* Named(const std::string& name) {
        for (Character* c : world.FindObjectsOfType<Character>(Engine::Include::Inactive))
            if (c->Owner().name == name)
                return c;
        return nullptr;
    }
    TopDown::AIBrain* BrainOf(Character& character) {
        return character.Owner().GetComponentInChildren<TopDown::AIBrain>(Engine::Include::Inactive);
    }
    Engine::GameObject& Screen(const char* name) {
        return *world.ActiveScene().FindRoot("Canvas")->FindChild(name);
    }
    /// Ticks until `done` holds, at most `limit` frames; the frames it took, or nullopt.
    std::optional<int> RunUntil(const std::function<bool()>& done, int limit,
                                const std::function<void()>& each = {}) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Tick(Step);
            if (each)
                each();
            if (done())
                return frame;
        }
        return std::nullopt;
    }
    std::vector<std::string> arrivals;
};

TEST_F(ArenaTest, TheHerosAutoAimedBlasterShootsDownTheChaserBeforeItArrives) {
    Enter("Arena");
    Character* chaser = Named("Chaser");
    ASSERT_NE(chaser, nullptr);
    Character& hero = *Hero();
    EXPECT_EQ(hero.Owner().name, "Gunner");
    std::vector<std::string> chaserStates;
    float closest =
        Engine::Vector3::Distance(chaser->Owner().transform.Position(), hero.Owner().transform.Position());
    const float start = closest;
    auto watch = [&] {
        if (chaser->IsDead())
            return;
        closest = std::min(closest, Engine::Vector3::Distance(chaser->Owner().transform.Position(),
                                                              hero.Owner().transform.Position()));
        const std::string state = BrainOf(*chaser)->CurrentStateName();
        if (chaserStates.empty() || chaserStates.back() != state)
            chaserStates.push_back(state);
    };
    const auto frames = RunUntil([&] { return chaser->IsDead(); }, 300, watch);
    ASSERT_TRUE(frames) << "the chaser survived 30 s";
    // It spotted the hero in its first frame, when the level manager placed it.
    EXPECT_THAT(chaserStates, ::testing::ElementsAre("Chase"));
    EXPECT_LT(closest, start - 1) << "it came for the hero";
    EXPECT_GT(closest, 1.5f) << "and fell before it got there";
    EXPECT_EQ(chaser->CharacterHealth()->CurrentHealth(), 0);
    EXPECT_EQ(hero.CharacterHealth()->CurrentHealth(), 100);
    EXPECT_FALSE(Screen("DeathScreen").ActiveSelf());
}

TEST_F(ArenaTest, TheBrutesClubKillsTheIdleHeroAndTheDeathScreenFollowsItsDelay) {
    Enter("Brawl");
    Character* brute = Named("Brute");
    ASSERT_NE(brute, nullptr);
    Character& hero = *Hero();
    std::optional<double> diedAt;
    const Engine::Connection heardOnDeath = hero.OnDeath += [&] {
        diedAt = world.Time().time;
    };
    std::vector<std::string> bruteStates;
    auto watch = [&] {
        const std::string state = BrainOf(*brute)->CurrentStateName();
        if (bruteStates.empty() || bruteStates.back() != state)
            bruteStates.push_back(state);
    };
    const auto frames = RunUntil([&] { return Screen("DeathScreen").ActiveSelf(); }, 400, watch);
    ASSERT_TRUE(frames) << "no death screen within 40 s";
    ASSERT_TRUE(diedAt);
    EXPECT_TRUE(hero.IsDead());
    EXPECT_NEAR(world.Time().time - *diedAt, 1.0, Step / 2) << "the screen waits out the GUI manager's delay";
    EXPECT_THAT(bruteStates, ::testing::ElementsAre("Chase", "Attack", "Idle"));
    EXPECT_EQ(brute->CharacterHealth()->CurrentHealth(), 50);
}

TEST_F(ArenaTest, TogglingPauseFreezesScaledTimeAndTheFight) {
    Enter("Arena");
    Character* chaser = Named("Chaser");
    ASSERT_TRUE(RunUntil([&] { return !world.FindObjectsOfType<TopDown::Projectile>().empty(); }, 30));
    world.Tick(Step);

    struct Snapshot {
        double time;
        Engine::Vector3 chaser;
        int chaserHealth;
        float chaserTimeInState;
        std::vector<Engine::Vector3> bolts;
        bool operator==(const Snapshot&) const = default;
    };
    auto snapshot = [&] {
        Snapshot s{world.Time().time,
                   chaser->Owner().transform.Position(),
                   chaser->CharacterHealth()->CurrentHealth(),
                   BrainOf(*chaser)->TimeInThisState(),
                   {}};
        for (auto* bolt : world.FindObjectsOfType<TopDown::Projectile>())
            s.bolts.push_back(bolt->Owner().transform.Position());
        return s;
    };
    TopDown::FrameworkEvents::Trigger(world, TopDown::FrameworkEventType::TogglePause);
    const Snapshot frozen = snapshot();
    ASSERT_FALSE(frozen.bolts.empty());
    EXPECT_TRUE(Screen("PauseScreen").ActiveSelf());
    for (int frame = 0; frame < 50; ++frame) {
        world.Tick(Step);
        ASSERT_TRUE(snapshot() == frozen) << "paused frame " << frame;
    }

    TopDown::FrameworkEvents::Trigger(world, TopDown::FrameworkEventType::TogglePause);
    EXPECT_FALSE(Screen("PauseScreen").ActiveSelf());
    EXPECT_EQ(world.Time().timeScale, 1);
    world.Tick(Step);
    EXPECT_FALSE(snapshot() == frozen) << "the fight goes on";
    EXPECT_TRUE(RunUntil([&] { return chaser->IsDead(); }, 300));
}

TEST_F(ArenaTest, LeavingTheArenaGoesThroughTheLoadingScreen) {
    Enter("Arena");
    Frames(3);
    // As the pause screen's exit does: the game is paused when the load is asked for.
    TopDown::FrameworkEvents::Trigger(world, TopDown::FrameworkEventType::Pause);
    const int askedAt = static_cast<int>(world.Time().frameCount);
    TopDown::LoadingSceneManager::LoadScene(world, "Main");
    ASSERT_TRUE(RunUntil([&] { return world.ActiveScene().Name() == "Main"; }, 50));
    EXPECT_THAT(arrivals, ::testing::ElementsAre("Arena@0", "LoadingScreen@" + std::to_string(askedAt),
                                                 "Main@" + std::to_string(askedAt + 5)));
    EXPECT_EQ(world.Time().timeScale, 1);
    EXPECT_EQ(world.Service<TopDown::LoadingSceneManager>().Progress(), 1.0f);
}

} // namespace
