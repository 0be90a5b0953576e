#include "action/managers/LoadingSceneManager.hpp"

#include "ManagersFixture.hpp"
#include "action/managers/GameManager.hpp"
#include "action/managers/LoadingScreen.hpp"
#include "engine/core/Log.hpp"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace ManagersTests;
using TopDown::LoadingSceneManager;
using TopDown::LoadPhase;

namespace {

class LoadingSceneManagerTest : public ManagersTest {
protected:
    /// The fixture's subscriptions, held for the whole test.
    std::vector<Engine::Connection> connections;
    void SetUp() override {
        connections.push_back(world.SceneLoaded += [this](Engine::Scene& scene) {
            arrivals.push_back(scene.Name() + "@" + std::to_string(world.Time().frameCount));
        });
        RegisterLoadingScene(0.5f);
        for (const char* name : {"Arena", "Main"})
            world.RegisterScene(
                name, [](Engine::World& w, Engine::Scene& scene) { w.CreateObject(scene.Name() + "Root"); });
    }
    void RegisterLoadingScene(std::optional<float> minimum, const std::string& name = "LoadingScreen") {
        world.RegisterScene(name, [minimum](Engine::World& w, Engine::Scene&) {
            auto& root = w.CreateObject("Loading");
            if (minimum)
                w.CreateObject("Bar", &root).AddComponent<TopDown::LoadingScreen>().minimumDuration =
                    *minimum;
        });
    }
    LoadingSceneManager& Loader() { return world.Service<LoadingSceneManager>(); }
    /// Ticks until the active scene is `name` (at most `limit` frames); the frame it arrived, or 0.
    int FramesUntil(const std::string& name, int limit, float step = Step) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Tick(step);
            if (world.ActiveScene().Name() == name)
                return frame;
        }
        return 0;
    }
    /// Asks for the load from inside a frame, as a button would.
    void RequestInNextFrame(const std::string& target) {
        struct Asker : Engine::Component {
            std::string target;
            void OnUpdate() override {
                LoadingSceneManager::LoadScene(GetWorld(), target);
                GetWorld().DestroyNow(*this);
            }
        };
        Object("Asker").AddComponent<Asker>().target = target;
    }
    std::vector<std::string> arrivals;
};

struct TimingCase {
    const char* what;
    std::optional<float> minimum; // none: the loading scene has no LoadingScreen
    float step;
    bool askedInAFrame;
    int arrivalFrame; // the frame at whose end the target scene is in
};

class LoadingTimingTest : public LoadingSceneManagerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(LoadingTimingTest, TheTargetFollowsTheLoadingSceneAfterItsMinimumTime) {
    const TimingCase& c = GetParam();
    RegisterLoadingScene(c.minimum);
    std::vector<std::string> announced;
    const Engine::Connection heardTargetLoaded = Loader().TargetLoaded += [&](const std::string& scene) {
        announced.push_back(scene);
    };
    if (c.askedInAFrame)
        RequestInNextFrame("Arena");
    else
        LoadingSceneManager::LoadScene(world, "Arena");
    EXPECT_EQ(FramesUntil("Arena", 100, c.step), c.arrivalFrame);
    const int loadingFrame = c.askedInAFrame ? 1 : 0;
    EXPECT_THAT(arrivals, ::testing::ElementsAre("LoadingScreen@" + std::to_string(loadingFrame),
                                                 "Arena@" + std::to_string(c.arrivalFrame)));
    EXPECT_EQ(Loader().Phase(), LoadPhase::Idle);
    EXPECT_EQ(Loader().Progress(), 1.0f);
    EXPECT_EQ(announced, std::vector<std::string>{"Arena"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingTimingTest,
    ::testing::Values(TimingCase{"half_a_second_asked_between_frames", 0.5f, 0.1f, false, 5},
                      TimingCase{"half_a_second_asked_in_a_frame", 0.5f, 0.1f, true, 6},
                      TimingCase{"float_steps_that_sum_a_hair_short", 0.3f, 0.03f, false, 10},
                      TimingCase{"no_minimum", 0.0f, 0.1f, false, 1},
                      TimingCase{"default_minimum_without_a_loading_screen", std::nullopt, 0.1f, false, 10}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(LoadingSceneManagerTest, ProgressRisesOverTheMinimumTime) {
    LoadingSceneManager::LoadScene(world, "Main");
    EXPECT_EQ(Loader().Phase(), LoadPhase::ShowingLoadingScreen);
    EXPECT_EQ(Loader().TargetScene(), "Main");
    std::vector<float> progress{Loader().Progress()};
    for (int frame = 1; frame <= 4; ++frame) {
        world.Tick(Step);
        progress.push_back(Loader().Progress());
    }
    EXPECT_THAT(progress, ::testing::Pointwise(::testing::FloatNear(1e-5f),
                                               std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(Loader().Phase(), LoadPhase::ShowingLoadingScreen);
    world.Tick(Step);
    EXPECT_EQ(Loader().Phase(), LoadPhase::Idle);
    EXPECT_EQ(world.ActiveScene().Name(), "Main");
}

TEST_F(LoadingSceneManagerTest, APausedGameIsResumedAndStillLeaves) {
    // Kept across loads, so that only the loader can have resumed it.
    auto& object = Object("Game", false);
    auto& game = object.AddComponent<TopDown::GameManager>();
    game.surviveSceneLoads = true;
    object.SetActive(true);
    game.Pause();
    RequestInNextFrame("Main");
    world.Tick(Step);
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(world.Time().timeScale, 1);
    EXPECT_EQ(FramesUntil("Main", 100), 5);
}

TEST_F(LoadingSceneManagerTest, AFrozenTimeScaleDoesNotHoldTheLoadingScreen) {
    world.SetTimeScale(0);
    LoadingSceneManager::LoadScene(world, "Main");
    EXPECT_EQ(FramesUntil("Main", 100), 5);
}

TEST_F(LoadingSceneManagerTest, AMissingLoadingSceneLoadsTheTargetDirectlyWithAWarning) {
    Engine::CaptureLog log;
    LoadingSceneManager::LoadScene(world, "Arena", "NoSuchLoading");
    EXPECT_EQ(world.ActiveScene().Name(), "Arena");
    ASSERT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.Messages(Engine::LogLevel::Warning)[0],
                ::testing::StartsWith("The loading scene 'NoSuchLoading' could not be loaded"));

    log.Clear();
    world.SetContentRoot(std::filesystem::temp_directory_path() / "topdown-no-content");
    struct Asker : Engine::Component {
        void OnUpdate() override {
            LoadingSceneManager::LoadScene(GetWorld(), "Main", "NoSuchLoading");
            GetWorld().DestroyNow(*this);
        }
    };
    Object("Asker").AddComponent<Asker>();
    EXPECT_EQ(FramesUntil("Main", 3), 2)
        << "found missing at the end of frame 1, the target follows in frame 2";
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
}

struct FailedLoadCase {
    const char* what;
    const char* startIn; // the scene the load starts from; none: the world's first, never loaded
    const char* endsIn;  // the scene the player is left in
    LoadPhase phase;     // where the loader stands then
};

class FailedLoadTest : public LoadingSceneManagerTest,
                       public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoadTest, AMissingTargetIsAnnouncedOnceAndTheSceneBeforeComesBack) {
    const FailedLoadCase& c = GetParam();
    if (c.startIn)
        world.LoadScene(c.startIn);
    Engine::CaptureLog log;
    world.SetContentRoot(std::filesystem::temp_directory_path() / "topdown-no-content");
    std::vector<std::string> failed;
    const Engine::Connection heardFailed = Loader().TargetFailed += [&](const std::string& scene) {
        failed.push_back(scene + "@" + std::to_string(world.Time().frameCount));
    };
    RequestInNextFrame("Nowhere");
    Frames(20);
    EXPECT_EQ(world.ActiveScene().Name(), c.endsIn);
    EXPECT_EQ(Loader().Phase(), c.phase);
    // Asked at the end of frame 1, the loading screen's 0.5 s end in frame 6, whose end drops the load.
    EXPECT_EQ(failed, std::vector<std::string>{"Nowhere@6"});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u) << "the world names the failed load";
    if (c.startIn) {
        EXPECT_EQ(arrivals.back(), std::string(c.startIn) + "@7") << "back the frame after";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedLoadTest,
                         ::testing::Values(FailedLoadCase{"back_to_the_scene_it_started_from", "Main", "Main",
                                                          LoadPhase::Idle},
                                           FailedLoadCase{"no_way_back_from_the_first_scene", nullptr,
                                                          "LoadingScreen", LoadPhase::Failed}),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(LoadingSceneManagerTest, AWayBackThatFailsTooLeavesTheLoadingScreenWithoutTryingAgain) {
    // The scene it starts from is a file, gone by the time the way back asks for it.
    TempContent content;
    content.Write("scenes/Start.json", R"({"objects": [{"name": "StartRoot"}]})");
    world.SetContentRoot(content.root);
    world.LoadScene("Start");
    std::filesystem::remove(content.root / "scenes/Start.json");
    Engine::CaptureLog log;
    int announced = 0;
    const Engine::Connection heardFailed = Loader().TargetFailed += [&](const std::string&) {
        ++announced;
    };
    RequestInNextFrame("Nowhere");
    Frames(30);
    EXPECT_EQ(world.ActiveScene().Name(), "LoadingScreen");
    EXPECT_EQ(Loader().Phase(), LoadPhase::Failed);
    EXPECT_EQ(announced, 1);
    const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u) << "the target, then the way back, each once";
    EXPECT_THAT(errors[0], ::testing::StartsWith("Loading the scene 'Nowhere' failed"));
    EXPECT_THAT(errors[1], ::testing::StartsWith("Loading the scene 'Start' failed"));
}

TEST_F(LoadingSceneManagerTest, ANewRequestReplacesTheRunningOne) {
    LoadingSceneManager::LoadScene(world, "Arena");
    Frames(2);
    LoadingSceneManager::LoadScene(world, "Main");
    EXPECT_EQ(FramesUntil("Main", 100), 5);
    EXPECT_THAT(arrivals, ::testing::ElementsAre("LoadingScreen@0", "LoadingScreen@2", "Main@7"));
}

} // namespace
