#include "ManagersFixture.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "action/managers/GUIManager.hpp"
#include "action/managers/GameManager.hpp"

#include <gtest/gtest.h>
#include <vector>

using namespace ManagersTests;
using TopDown::FrameworkEvents;
using TopDown::FrameworkEventType;
using TopDown::GameManager;
using TopDown::GUIManager;

namespace {

class PauseTest : public ManagersTest {
protected:
    void SetUp() override {
        pauseScreen = &Object("PauseScreen", false);
        auto& canvas = Object("Canvas");
        gui = &canvas.AddComponent<GUIManager>();
        gui->screens = {{GUIManager::PauseScreen, pauseScreen}};
        game = &Object("Game").AddComponent<GameManager>();
    }
    Engine::GameObject* pauseScreen = nullptr;
    GUIManager* gui = nullptr;
    GameManager* game = nullptr;
};

struct PauseCase {
    const char* what;
    float timeScaleBefore;
    std::vector<FrameworkEventType> events;
    bool paused;
    float timeScaleAfter;
};

class PauseEventsTest : public PauseTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseEventsTest, EventsPauseAndResumeTheGameAndSwitchThePauseScreen) {
    const PauseCase& c = GetParam();
    world.SetTimeScale(c.timeScaleBefore);
    for (FrameworkEventType type : c.events)
        FrameworkEvents::Trigger(world, type);
    EXPECT_EQ(game->Paused(), c.paused);
    EXPECT_FLOAT_EQ(world.Time().timeScale, c.timeScaleAfter);
    EXPECT_EQ(pauseScreen->ActiveSelf(), c.paused);
}

using T = FrameworkEventType;
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseEventsTest,
    ::testing::Values(PauseCase{"pause", 1, {T::Pause}, true, 0},
                      PauseCase{"pause_twice_then_resume", 1, {T::Pause, T::Pause, T::UnPause}, false, 1},
                      PauseCase{"toggle", 1, {T::TogglePause}, true, 0},
                      PauseCase{"toggle_twice", 1, {T::TogglePause, T::TogglePause}, false, 1},
                      PauseCase{"unpause_while_running", 0.5f, {T::UnPause}, false, 0.5f},
                      PauseCase{
                          "resume_restores_a_slow_motion", 0.5f, {T::Pause, T::TogglePause}, false, 0.5f},
                      PauseCase{"other_events_change_nothing", 1, {T::LevelStart, T::PlayerDeath}, false, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(PauseTest, WhilePausedScaledTimeAndTimedSequencesStandStill) {
    struct Ticker : Engine::Component {
        int ticks = 0;
        void OnStart() override { (void)StartSequence(Run()); }
        Engine::Sequence Run() {
            for (;;) {
                co_await Engine::Wait::Seconds(0.2f);
                ++ticks;
            }
        }
    };
    auto& ticker = Object("Ticker").AddComponent<Ticker>();
    Frames(5); // started at 0.1 s: ticks at 0.3 and 0.5
    ASSERT_EQ(ticker.ticks, 2);
    game->TogglePause();
    const double frozenAt = world.Time().time;
    Frames(30);
    EXPECT_EQ(world.Time().time, frozenAt);
    EXPECT_EQ(ticker.ticks, 2);
    game->TogglePause();
    Frames(2);
    EXPECT_EQ(ticker.ticks, 3);
}

TEST_F(PauseTest, AGameManagerThatGoesWhilePausedLeavesTheWorldRunning) {
    game->Pause();
    ASSERT_EQ(world.Time().timeScale, 0);
    world.DestroyNow(game->Owner());
    EXPECT_EQ(world.Time().timeScale, 1);
}

TEST_F(PauseTest, AKeptGameManagerOutlivesLoadsAndALaterScenesManagerGivesWay) {
    world.DestroyNow(game->Owner());
    world.RegisterScene("Next", [](Engine::World& w, Engine::Scene&) {
        auto& object = w.CreateObject("NextGame");
        object.SetActive(false);
        object.AddComponent<GameManager>().surviveSceneLoads = true;
        object.SetActive(true);
    });
    auto& kept = Object("KeptGame", false);
    auto& keptManager = kept.AddComponent<GameManager>();
    keptManager.surviveSceneLoads = true;
    kept.SetActive(true);
    ASSERT_EQ(kept.GetScene(), &world.PersistentScene());

    world.LoadScene("Next");
    world.Tick(Step); // the duplicate goes at the end of the frame
    EXPECT_EQ(GameManager::Instance(world), &keptManager);
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(world.ActiveScene().FindRoot("NextGame"), nullptr);
}

} // namespace
