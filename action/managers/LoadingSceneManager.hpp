#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/FrameSystem.hpp"
#include "engine/core/World.hpp"

#include <boost/describe/enum.hpp>
#include <string>

namespace TopDown {

/// Where a load through the loading screen stands.
enum class LoadPhase {
    Idle,                 ///< no load running (the last one, if any, arrived)
    EnteringLoadingScene, ///< the loading-screen scene is being loaded
    ShowingLoadingScreen, ///< the loading screen is up, waiting out its minimum time
    EnteringTarget,       ///< the target scene is being loaded
    Failed,               ///< the target scene could not be loaded, and no scene before it either (none
                          ///< loaded, or it failed too): the loading screen stays
    GoingBack,            ///< the target scene could not be loaded; the scene before it is being loaded
};
BOOST_DESCRIBE_ENUM(LoadPhase, Idle, EnteringLoadingScene, ShowingLoadingScreen, EnteringTarget, Failed,
                    GoingBack)

/// The framework's scene loader: every change of scene goes through the loading-screen scene, which
/// stays up for its `LoadingScreen::minimumDuration` of real time (so that a paused game still leaves),
/// then the target scene is loaded. Starting a load resumes a paused game. A target that cannot be loaded
/// is announced by `TargetFailed`, and the scene the load started from is loaded again, so that the
/// player is not left on the loading screen. Runs in the frame loop's late phase; reach it with
/// `world.Service<LoadingSceneManager>()` or the static `LoadScene`.
class LoadingSceneManager final : public Engine::WorldService, public Engine::FrameSystem {
public:
    /// The loading-screen scene used when the caller names none.
    static constexpr const char* DefaultLoadingScene = "LoadingScreen";
    /// How long a loading scene without a `LoadingScreen` stays up, in seconds.
    static constexpr float DefaultMinimumDuration = 1.0f;

    explicit LoadingSceneManager(Engine::World& world);
    ~LoadingSceneManager() override;
    LoadingSceneManager(const LoadingSceneManager&) = delete;
    LoadingSceneManager& operator=(const LoadingSceneManager&) = delete;

    /// Loads `sceneToLoad` through `loadingScene`. A load asked for during a frame starts at its end, as
    /// every scene load does; a new request replaces a running one. When the loading scene cannot be
    /// loaded, the target is loaded directly and a warning is logged.
    void LoadScene(const std::string& sceneToLoad, const std::string& loadingScene = DefaultLoadingScene);
    /// The same on `world`'s loader.
    static void LoadScene(Engine::World& world, const std::string& sceneToLoad,
                          const std::string& loadingScene = DefaultLoadingScene);

    /// Where the running (or last) load stands.
    LoadPhase Phase() const { return phase; }
    /// The scene the running (or last) load goes to.
    const std::string& TargetScene() const { return target; }
    /// For a loading bar: 0 when the loading screen comes up, rising to 1 over its minimum time, and 1
    /// from then on until the next load starts.
    float Progress() const { return progress; }

    /// Raised when the target scene has been loaded, with its name.
    Engine::Event<const std::string&> TargetLoaded;
    /// Raised once when the target scene could not be loaded (the world has logged why), with its name;
    /// the way back to the scene the load started from follows.
    Engine::Event<const std::string&> TargetFailed;
    /// The scene the running (or last) load started from; empty when it began in no loaded scene.
    const std::string& OriginScene() const { return origin; }
    /// The target the last load could not reach, so that the scene it went back to can tell the player;
    /// empty when it arrived, and from the start of the next load.
    const std::string& FailedTarget() const { return failedTarget; }

    /// The frame loop's step.
    void Step(const Engine::TimeState& time) override;

private:
    void OnSceneLoaded(Engine::Scene& scene);
    void OnSceneLoadFailed(const std::string& scene);
    void Fail();
    void Request(const std::string& scene);
    void LoadTarget();

    Engine::World& world;
    Engine::Connection sceneLoaded;
    Engine::Connection sceneLoadFailed;
    std::string origin;
    std::string failedTarget;
    LoadPhase phase = LoadPhase::Idle;
    std::string target;
    std::string loading;
    double shownAt = 0;
    float minimumDuration = DefaultMinimumDuration;
    float progress = 0;
    int64_t requestedInFrame = 0; // the frame whose end applies the pending load
};

} // namespace TopDown
