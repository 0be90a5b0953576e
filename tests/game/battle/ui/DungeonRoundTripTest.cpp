#include "ScreenFixture.hpp"
#include "action/character/Character.hpp"
#include "action/managers/FollowCameraZoom.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalHealth.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/encounters/Spawner.hpp"
#include "game/battle/ui/UIStart.hpp"

#include <filesystem>
#include <gtest/gtest.h>

using namespace BattleUiTests;
using Tessivar::Battle::LevelManager;
using Tessivar::Common::DependencyContainer;

namespace {

/// The authored round trip of tests/fixtures/battle/ui: the menu scene "Main" brings the game container;
/// the dungeon "Crypt" has one room with one spawner (a Ghoul half a second after the battle starts) and
/// the finish beyond it; "LoadingScreen" carries the loading bar. Thirty frames a second or so, as the
/// count-downs and the loading bar step every 0.03 s.
class DungeonRoundTripTest : public ::testing::Test {
protected:
    DungeonRoundTripTest() {
        Tessivar::RegisterBattleUiTypes();
        Sdk::Analytics::Reset();
        world.SetContentRoot(std::filesystem::path(ELEMENTS_TEST_FIXTURES) / "battle" / "ui");
    }
    ~DungeonRoundTripTest() override { Sdk::Analytics::Reset(); }

    /// No errors; the only warnings are the scenes' own container copies making way for the first one.
    void TearDown() override {
        EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{});
        for (const std::string& warning : log.Messages(Engine::LogLevel::Warning))
            EXPECT_EQ(warning.rfind("Found another Singleton Tessivar.Common.DependencyContainer", 0), 0u)
                << warning;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Tick(Tick);
    }
    /// Frames until `condition` holds (at most `limit`); whether it did.
    bool RunUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i)
            world.Tick(Tick);
        return condition();
    }
    bool InScene(const std::string& name) { return world.ActiveScene().Name() == name; }

    /// The object at a path of names from a root of the active scene ("Canvas/Victory/Coins").
    Engine::GameObject& Find(const std::string& path) { return SceneTests::FindByPath(world, path); }
    template <class T> T& Get(const std::string& path) { return SceneTests::GetByPath<T>(world, path); }
    std::string Text(const std::string& path) { return Get<Engine::TextLabel>(path).Text(); }
    static void Click(Engine::Button& button) { button.OnPointerClick(Engine::PointerEvent{}); }

    std::shared_ptr<PlayerProfile> Saved() { return SceneTests::SavedProfile(); }

    /// Opens "Main", equips Water and enters the profile's dungeon through the loading screen; the test
    /// fails at once if a scene does not come.
    DependencyContainer& EnterCrypt() {
        world.LoadScene("Main");
        Frames(1);
        DependencyContainer& container = DependencyContainer::Instance();
        container.ElementalType = EElementType::Water;
        TopDown::LoadingSceneManager::LoadScene(world, "Crypt", "LoadingScreen");
        EXPECT_TRUE(RunUntil([&] { return InScene("Crypt"); }));
        Frames(1);
        return container;
    }
    /// Ends the start phase and waits for the room's Ghoul.
    Engine::GameObject* StartBattle() {
        Click(Get<Engine::Button>("Canvas/Start/Go"));
        auto& spawner = Get<Tessivar::Battle::Spawner>("Room/Spawner");
        if (!RunUntil([&] { return !spawner.SpawnedObjects().empty(); }, 40))
            return nullptr;
        return spawner.SpawnedObjects().front().Get();
    }

    Engine::ScopedDataFolder data;
    Engine::CaptureLog log;
    Engine::World world;
};

TEST_F(DungeonRoundTripTest, FromTheStartScreenToTheVictoryAndBackToMain) {
    // The menu: a first run, so the container builds a new profile (3 Fire, 2 Water, 100 coins).
    world.LoadScene("Main");
    Frames(1);
    DependencyContainer& container = DependencyContainer::Instance();
    const std::shared_ptr<PlayerProfile> profile = container.PlayerProfile;
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->coins, 100);

    // Water dropped on the hero: off to the profile's dungeon through the loading screen.
    container.ElementalType = EElementType::Water;
    TopDown::LoadingSceneManager::LoadScene(world, "Crypt", "LoadingScreen");
    ASSERT_TRUE(RunUntil([&] { return InScene("LoadingScreen"); }, 3));
    Frames(3);
    EXPECT_EQ(Text("Canvas/Bar/Percent"), "1%") << "the bar climbs while the loading screen is up";
    ASSERT_TRUE(RunUntil([&] { return InScene("Crypt"); }));
    Frames(1);

    // The start phase: the hero is there with the equipped element, the battle frozen, the start
    // reported; the camera went wide and zooms in to 80.
    LevelManager& level = *LevelManager::Instance(world);
    TopDown::Character& hero = *level.Hero();
    EXPECT_EQ(hero.Owner().GetComponent<Tessivar::Battle::CharacterElementalType>()->Type,
              EElementType::Water);
    EXPECT_EQ(hero.Owner().GetComponent<Tessivar::Battle::ElementalHealth>()->CurrentHealth(), 400);
    EXPECT_TRUE(level.IsFreeze);
    EXPECT_TRUE(Find("Canvas/Start").ActiveInHierarchy());
    const Sdk::Event started = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Start, "0"};
    EXPECT_EQ(Sdk::Analytics::Events(), std::vector<Sdk::Event>{started});
    auto& spawner = Get<Tessivar::Battle::Spawner>("Room/Spawner");
    Frames(100);
    EXPECT_FLOAT_EQ(Get<TopDown::FollowCameraZoom>("Camera").Width(), 80.0f);
    EXPECT_TRUE(spawner.SpawnedObjects().empty()) << "nothing spawns before the start phase ends";

    // The start screen's button ends the start phase; the Ghoul comes half a second later.
    Click(Get<Engine::Button>("Canvas/Start/Go"));
    EXPECT_FALSE(level.IsFreeze);
    EXPECT_FALSE(Find("Canvas/Start").ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !spawner.SpawnedObjects().empty(); }, 40));
    Engine::GameObject& ghoul = *spawner.SpawnedObjects().front().Get();
    EXPECT_EQ(ghoul.GetComponent<Tessivar::Battle::CharacterElementalType>()->Type, EElementType::Fire)
        << "the dungeon's enemy element";

    // The hero's hit of 300 counts double, Water against Fire: the Ghoul (500) falls, the room is clear,
    // and the finish shows its arrow.
    auto& ghoulHealth = *ghoul.GetComponent<Tessivar::Battle::ElementalHealth>();
    ghoulHealth.Damage(300, &hero.Owner(), 0, 0);
    EXPECT_TRUE(ghoulHealth.IsDead());
    ASSERT_TRUE(RunUntil([&] { return spawner.IsComplete(); }, 10));
    Frames(1);
    EXPECT_TRUE(Find("Room/Finish/FinishArrow").ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Victory").ActiveSelf());
    EXPECT_EQ(Saved(), nullptr) << "nothing is saved during the fight";

    // The hero walks into the finish: the victory screen shows, pays and saves at once.
    hero.Owner().transform.SetPosition({0, 0, 12});
    ASSERT_TRUE(RunUntil([&] { return Find("Canvas/Victory").ActiveSelf(); }, 3));
    Frames(1);
    EXPECT_TRUE(RunUntil([&] { return Text("Canvas/Victory/Coins") == "220 (+120)"; }, 120))
        << "the coins counted up onto the balance, the reward beside them";
    EXPECT_EQ(Text("Canvas/Victory/Xp"), "30 (+30)");
    EXPECT_EQ(Get<Engine::Image>("Canvas/Victory/RewardIcon").Sprite(), "icon_ice");
    EXPECT_EQ(Text("Canvas/Victory/RewardCount"), "2");
    EXPECT_FALSE(Get<Engine::AudioSource>("BattleMusic").IsPlaying());
    EXPECT_TRUE(Get<Engine::AudioSource>("WinMusic").IsPlaying());
    EXPECT_TRUE(Get<Engine::ParticleSystem>("Canvas/Victory/Confetti").IsPlaying());

    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->dungeon, 1);
    EXPECT_EQ(saved->coins, 220);
    EXPECT_EQ(saved->xp, 30);
    EXPECT_EQ(saved->accountLevel, 0);
    EXPECT_EQ(Cards(*saved, EElementType::Fire), 4);
    EXPECT_EQ(Cards(*saved, EElementType::Water), 2);
    EXPECT_EQ(Cards(*saved, EElementType::Ice), 2);
    const Sdk::Event completed = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Complete, "0"};
    EXPECT_EQ(Sdk::Analytics::Events(), (std::vector<Sdk::Event>{started, completed}));
    EXPECT_EQ(
        ReadLines(data.Path() / Sdk::Analytics::EventsFileName),
        (std::vector<std::string>{R"({"category":"progression","status":"Start","progression01":"0"})",
                                  R"({"category":"progression","status":"Complete","progression01":"0"})"}));

    // Continue: back to the menu through the loading screen, with the same container and profile.
    Click(Get<Engine::Button>("Canvas/Victory/Continue"));
    ASSERT_TRUE(RunUntil([&] { return InScene("LoadingScreen"); }, 3));
    ASSERT_TRUE(RunUntil([&] { return InScene("Main"); }));
    Frames(1);
    EXPECT_EQ(&DependencyContainer::Instance(), &container);
    EXPECT_EQ(container.PlayerProfile, profile);
    EXPECT_EQ(profile->dungeon, 1);
    EXPECT_EQ(Sdk::Analytics::Events().size(), 2u) << "the way back reports nothing";
    EXPECT_EQ(Saved()->coins, 220);
}

TEST_F(DungeonRoundTripTest, FromADeathThroughTheSecondChanceToTheDefeatAndBackToMain) {
    DependencyContainer& container = EnterCrypt();
    const std::shared_ptr<PlayerProfile> profile = container.PlayerProfile;
    TopDown::Character& hero = *LevelManager::Instance(world)->Hero();
    auto& heroHealth = *hero.Owner().GetComponent<Tessivar::Battle::ElementalHealth>();
    Engine::GameObject* ghoul = StartBattle();
    ASSERT_NE(ghoul, nullptr);

    // The Ghoul's hit (Fire has no row of its own: the enemy formula's fallback 1.0) kills the hero; a
    // second later the framework shows its death screen, the second chance.
    hero.Owner().transform.SetPosition({1, 0, 2});
    heroHealth.Damage(1000, ghoul, 0, 0);
    ASSERT_TRUE(hero.IsDead());
    ASSERT_TRUE(RunUntil([&] { return Find("Canvas/TryAgain").ActiveSelf(); }, 40));
    EXPECT_EQ(Text("Canvas/TryAgain/Seconds"), "5");
    Frames(30);
    EXPECT_EQ(Text("Canvas/TryAgain/Seconds"), "4");

    // Taken: the hero is back where it fell, facing South, at full health.
    Click(Get<Engine::Button>("Canvas/TryAgain/Resurrect"));
    EXPECT_FALSE(hero.IsDead());
    EXPECT_EQ(heroHealth.CurrentHealth(), 400);
    EXPECT_EQ(hero.Facing(), TopDown::FacingDirection::South);
    EXPECT_FLOAT_EQ(hero.Owner().transform.Position().z, 2.0f);
    EXPECT_FALSE(Find("Canvas/TryAgain").ActiveSelf());
    Frames(200);
    EXPECT_FALSE(Find("Canvas/Lose").ActiveSelf());

    // The second death goes straight to the defeat, which reports and saves the unchanged profile.
    heroHealth.Damage(1000, ghoul, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Find("Canvas/Lose").ActiveSelf(); }, 40));
    EXPECT_FALSE(Find("Canvas/TryAgain").ActiveSelf());
    Frames(1);
    EXPECT_FALSE(Get<Engine::AudioSource>("BattleMusic").IsPlaying());
    const Sdk::Event started = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Start, "0"};
    const Sdk::Event failed = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Fail, "0"};
    EXPECT_EQ(Sdk::Analytics::Events(), (std::vector<Sdk::Event>{started, failed}));
    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->dungeon, 0);
    EXPECT_EQ(saved->coins, 100);
    EXPECT_EQ(Cards(*saved, EElementType::Fire), 3);
    EXPECT_EQ(Cards(*saved, EElementType::Water), 2);

    Click(Get<Engine::Button>("Canvas/Lose/Continue"));
    ASSERT_TRUE(RunUntil([&] { return InScene("LoadingScreen"); }, 3));
    ASSERT_TRUE(RunUntil([&] { return InScene("Main"); }));
    EXPECT_EQ(container.PlayerProfile, profile);
    EXPECT_EQ(profile->dungeon, 0) << "the player stays on the same dungeon";
}

TEST_F(DungeonRoundTripTest, OnceTheVictoryShowsTheBattleIsOverForTheHero) {
    DependencyContainer& container = EnterCrypt();
    TopDown::Character& hero = *LevelManager::Instance(world)->Hero();
    auto& heroHealth = *hero.Owner().GetComponent<Tessivar::Battle::ElementalHealth>();
    Engine::GameObject* ghoul = StartBattle();
    ASSERT_NE(ghoul, nullptr);
    ghoul->GetComponent<Tessivar::Battle::ElementalHealth>()->Damage(1000, &hero.Owner(), 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Find("Room/Finish/FinishArrow").ActiveSelf(); }, 20));
    hero.Owner().transform.SetPosition({0, 0, 12});
    ASSERT_TRUE(RunUntil([&] { return Find("Canvas/Victory").ActiveSelf(); }, 3));
    Frames(1);
    ASSERT_EQ(Saved()->dungeon, 1);

    // A blow that would have killed the hero after the finish paid, from a Fire trap.
    Engine::GameObject& trap = world.CreateObject("Trap");
    trap.AddComponent<Tessivar::Battle::CharacterElementalType>().Type = EElementType::Fire;
    heroHealth.Damage(1000, &trap, 0, 0);
    Frames(300);
    EXPECT_FALSE(hero.IsDead());
    EXPECT_FALSE(Find("Canvas/TryAgain").ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Lose").ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Victory").ActiveSelf());
    const Sdk::Event started = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Start, "0"};
    const Sdk::Event completed = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Complete, "0"};
    EXPECT_EQ(Sdk::Analytics::Events(), (std::vector<Sdk::Event>{started, completed})) << "no failure event";
    EXPECT_EQ(container.PlayerProfile->dungeon, 1);
}

} // namespace
