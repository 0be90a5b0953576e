#include "game/battle/ui/UIStart.hpp"

#include "ScreenFixture.hpp"
#include "action/character/Character.hpp"
#include "action/managers/FollowCameraZoom.hpp"
#include "action/managers/GameManager.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalHealth.hpp"
#include "game/battle/ElementalMaterialSwitcher.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <gtest/gtest.h>

using namespace BattleUiTests;
using Tessivar::Battle::LevelManager;
using Tessivar::Battle::Spawner;
using Tessivar::Battle::UI::UIStart;

namespace {

/// Ten frames a second, so that the caption's timeline reads in frames.
constexpr float CaptionStep = 0.1f;

/// A dungeon as it opens: a follow-camera zoom, the game's level manager (frozen unless the scene
/// stores otherwise), and the start screen with its caption, which shows as the test asks.
class UIStartTest : public ScreenTest {
protected:
    UIStartTest() {
        zoom = &Make<TopDown::FollowCameraZoom>("Camera");
        zoom->SetWidth(20);
    }

    LevelManager& Level(bool isFreeze = true) {
        Engine::GameObject& object = world.CreateObject("Level");
        object.SetActive(false);
        auto& level = object.AddComponent<LevelManager>();
        Set(level, "config", container->Config);
        level.IsFreeze = isFreeze;
        object.SetActive(true);
        return level;
    }
    UIStart& Start() {
        UIStart& start = Screen<UIStart>("Start");
        caption = &Make<Engine::TextLabel>("Ready", &start.Owner());
        caption->SetText("Ready?");
        SetRef(start, "readyText", *caption);
        start.Owner().SetActive(true);
        return start;
    }
    float CaptionScale() const { return caption->Owner().transform.LocalScale().x; }

    TopDown::FollowCameraZoom* zoom = nullptr;
    Engine::TextLabel* caption = nullptr;
};

TEST_F(UIStartTest, ZoomsOutAtOnceAndReportsTheStartOfTheProfilesDungeonOnce) {
    struct Case {
        int dungeon;
        std::string level;
    };
    for (const Case& c : {Case{0, "0"}, Case{2, "2"}}) {
        SCOPED_TRACE(c.dungeon);
        Sdk::Analytics::Reset();
        Sdk::Analytics::Initialize();
        log.Clear();
        Profile().dungeon = c.dungeon;
        zoom->SetWidth(20);
        Level();
        UIStart& start = Start();

        Frames(1);
        EXPECT_FLOAT_EQ(zoom->Width(), UIStart::StartZoomWidth);
        const Sdk::Event started = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Start, c.level};
        EXPECT_EQ(Sdk::Analytics::Events(), std::vector<Sdk::Event>{started});
        EXPECT_EQ(ProviderLines(), std::vector<std::string>{"GAAnalyticsProvider: StartLevel()"});

        Frames(30);
        EXPECT_EQ(Sdk::Analytics::Events().size(), 1u) << "the start is reported once";
        world.DestroyNow(start.Owner());
        world.DestroyNow(LevelManager::Instance(world)->Owner());
    }
    EXPECT_EQ(EventLines(), (std::vector<std::string>{
                                R"({"category":"progression","status":"Start","progression01":"0"})",
                                R"({"category":"progression","status":"Start","progression01":"2"})"}));
}

TEST_F(UIStartTest, FreezesTheBattleOneFrameAfterItFirstShows) {
    // The scene stores an unfrozen battle; the start screen freezes it on its second frame.
    LevelManager& level = Level(false);
    Start();
    Frames(1);
    EXPECT_FALSE(level.IsFreeze);
    Frames(1);
    EXPECT_TRUE(level.IsFreeze);
    Frames(50);
    EXPECT_TRUE(level.IsFreeze) << "only Complete unfreezes";
}

TEST_F(UIStartTest, PopsTheCaptionAfterASecondAndShrinksItAway) {
    Level();
    Start();
    // Frame 1 starts the sequence; frame 2 hides the caption and makes the pop, which moves from that
    // frame on: its delay is over at frame 11, it ends at frame 17, and the shrink made then ends at 23.
    struct Point {
        int frame;
        float scale;
    };
    const Point timeline[] = {
        {2, 0.0f},    {11, 0.0f},
        {14, 1.125f}, // half-way through the pop, eased out: 1.5 x 0.75
        {17, 1.5f},   {18, 1.5f - 1.5f * (1.0f / 36)},
        {20, 1.125f}, // half-way through the shrink, eased in: 1.5 x (1 - 0.25)
        {23, 0.0f},   {30, 0.0f},
    };
    int frame = 0;
    Frames(1, CaptionStep);
    ++frame;
    EXPECT_FLOAT_EQ(CaptionScale(), 1.0f) << "untouched before the sequence's first wait is over";
    for (const Point& point : timeline) {
        while (frame < point.frame) {
            Frames(1, CaptionStep);
            ++frame;
        }
        EXPECT_NEAR(CaptionScale(), point.scale, 1e-4f) << "frame " << point.frame;
        const Engine::Vector3 scale = caption->Owner().transform.LocalScale();
        EXPECT_FLOAT_EQ(scale.y, scale.x);
        EXPECT_FLOAT_EQ(scale.z, scale.x);
    }
}

TEST_F(UIStartTest, KeepsTheSpawnersFrozenUntilCompleteThenHidesAndResumes) {
    // An enemy as the dungeon templates make them, released at once by a spawner that starts with the scene.
    Engine::GameObject& enemy = world.Templates().Create("Imp");
    enemy.AddComponent<TopDown::Character>();
    auto& element = enemy.AddComponent<Tessivar::Battle::CharacterElementalType>();
    enemy.AddComponent<Tessivar::Battle::ElementalMaterialSwitcher>().character = &element;
    enemy.AddComponent<Tessivar::Battle::ElementalHealth>();
    Engine::GameObject& puff = world.Templates().Create("Puff");

    auto& game = Make<TopDown::GameManager>("Game");
    LevelManager& level = Level();
    Engine::GameObject& spawnerObject = world.CreateObject("Spawner");
    spawnerObject.SetActive(false);
    auto& spawner = spawnerObject.AddComponent<Spawner>();
    spawner.objects = {Spawner::SpawnObject{.delay = 0, .objectTemplate = &enemy}};
    spawner.spawnPoint = &spawnerObject;
    spawner.spawnEffect = &puff;
    spawnerObject.SetActive(true);
    UIStart& start = Start();

    // The start phase may last as long as the player likes; the game is paused meanwhile.
    Frames(3);
    game.Pause();
    Frames(300);
    EXPECT_TRUE(spawner.SpawnedObjects().empty());
    EXPECT_TRUE(level.IsFreeze);

    start.Complete();
    EXPECT_FALSE(level.IsFreeze);
    EXPECT_FALSE(game.Paused()) << "Complete raises the framework's unpause";
    EXPECT_FALSE(start.Owner().ActiveSelf());
    // The spawner sees the flag on the next frame, and its entry's wait of 0 s lasts a frame more.
    Frames(2);
    ASSERT_EQ(spawner.SpawnedObjects().size(), 1u);
    EXPECT_TRUE(spawner.SpawnedObjects().front()->ActiveInHierarchy());
    Frames(10);
    EXPECT_FALSE(level.IsFreeze) << "nothing freezes the battle again";
}

TEST_F(UIStartTest, CompleteBeforeTheFreezeFrameLeavesTheBattleRunning) {
    // The scene may end the start phase at once; the hidden screen's sequence ends with it.
    LevelManager& level = Level();
    UIStart& start = Start();
    Frames(1);
    start.Complete();
    Frames(5);
    EXPECT_FALSE(level.IsFreeze);
}

TEST_F(UIStartTest, AMissingCollaboratorIsLoggedAndTheStartGoesOn) {
    struct Case {
        const char* name;
        bool withZoom;
        bool withLevel;
        const char* error;
    };
    const Case cases[] = {
        {"no zoom", false, true, "TopDown.FollowCameraZoom"},
        {"no level manager", true, false, "Tessivar.Battle.LevelManager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectErrorsWith(c.error);
        Sdk::Analytics::Reset();
        Sdk::Analytics::Initialize();
        log.Clear();
        if (!c.withZoom)
            world.DestroyNow(zoom->Owner());
        LevelManager* level = c.withLevel ? &Level() : nullptr;
        UIStart& start = Start();
        Frames(2);
        EXPECT_EQ(ErrorsWith(c.error).size(), 1u);
        EXPECT_EQ(Sdk::Analytics::Events().size(), 1u) << "the start is still reported";
        if (level) {
            EXPECT_TRUE(level->IsFreeze);
        }
        start.Complete();
        EXPECT_FALSE(start.Owner().ActiveSelf()) << "the screen still goes";
        if (level) {
            EXPECT_FALSE(level->IsFreeze);
        }
        world.DestroyNow(start.Owner());
        if (level)
            world.DestroyNow(level->Owner());
        zoom = &Make<TopDown::FollowCameraZoom>("Camera");
    }
}

} // namespace
