#include "action/managers/LoadingSceneManager.hpp"

#include "action/managers/FrameworkEvents.hpp"
#include "action/managers/LoadingScreen.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

#include <algorithm>

namespace TopDown {

namespace {
/// The loading screen's minimum time, or the default when the scene has no `LoadingScreen`.
float MinimumDurationOf(const Engine::Scene& scene) {
    for (Engine::GameObject* root : scene.RootObjects())
        if (auto* screen = root->GetComponentInChildren<LoadingScreen>(Engine::Include::Inactive))
            return std::max(0.0f, screen->minimumDuration);
    return LoadingSceneManager::DefaultMinimumDuration;
}
} // namespace

LoadingSceneManager::LoadingSceneManager(Engine::World& owner)
    : world(owner), sceneLoaded(owner.SceneLoaded += [this](Engine::Scene& scene) { OnSceneLoaded(scene); }),
      sceneLoadFailed(owner.SceneLoadFailed +=
                      [this](const std::string& scene) { OnSceneLoadFailed(scene); }) {
    world.AddSystem(Engine::FramePhase::Late, *this);
}

LoadingSceneManager::~LoadingSceneManager() {
    world.RemoveSystem(*this);
}

void LoadingSceneManager::LoadScene(Engine::World& world, const std::string& sceneToLoad,
                                    const std::string& loadingScene) {
    world.Service<LoadingSceneManager>().LoadScene(sceneToLoad, loadingScene);
}

void LoadingSceneManager::LoadScene(const std::string& sceneToLoad, const std::string& loadingScene) {
    // A request that replaces a running one keeps the way back of the first.
    if (phase == LoadPhase::Idle || phase == LoadPhase::Failed) {
        const std::string& active = world.ActiveScene().Name();
        origin = active == Engine::World::FirstSceneName ? std::string() : active;
    }
    target = sceneToLoad;
    failedTarget.clear();
    loading = loadingScene;
    progress = 0;
    phase = LoadPhase::EnteringLoadingScene;
    // A game left from its pause screen must not arrive frozen.
    FrameworkEvents::Trigger(world, FrameworkEventType::UnPause);
    try {
        Request(loading);
    } catch (const std::exception& e) {
        Engine::Log::Warning("The loading scene '" + loading + "' could not be loaded (" + e.what() +
                             "); loading '" + target + "' directly");
        LoadTarget();
    }
}

void LoadingSceneManager::Request(const std::string& scene) {
    requestedInFrame = world.Time().frameCount;
    world.LoadScene(scene);
}

void LoadingSceneManager::LoadTarget() {
    phase = LoadPhase::EnteringTarget;
    try {
        Request(target);
    } catch (...) {
        phase = LoadPhase::Failed;
        throw;
    }
}

void LoadingSceneManager::Fail() {
    failedTarget = target;
    TargetFailed.Invoke(target);
    // The way back is asked for in the next frame: this runs where the world has just dropped a load.
    phase = origin.empty() || origin == target ? LoadPhase::Failed : LoadPhase::GoingBack;
    requestedInFrame = -1;
}

void LoadingSceneManager::OnSceneLoadFailed(const std::string& scene) {
    if (phase == LoadPhase::EnteringTarget && scene == target)
        Fail();
    else if (phase == LoadPhase::GoingBack && scene == origin)
        phase = LoadPhase::Failed;
}

void LoadingSceneManager::OnSceneLoaded(Engine::Scene& scene) {
    if (phase == LoadPhase::EnteringLoadingScene && scene.Name() == loading) {
        phase = LoadPhase::ShowingLoadingScreen;
        shownAt = world.Time().unscaledTime;
        minimumDuration = MinimumDurationOf(scene);
        progress = 0;
    } else if (phase == LoadPhase::EnteringTarget && scene.Name() == target) {
        phase = LoadPhase::Idle;
        progress = 1;
        TargetLoaded.Invoke(target);
    } else if (phase == LoadPhase::GoingBack && scene.Name() == origin) {
        phase = LoadPhase::Idle;
        progress = 1;
    } else if (phase != LoadPhase::Idle && phase != LoadPhase::Failed) {
        // Another load replaced the scene under this one: the transit is over.
        phase = LoadPhase::Idle;
    }
}

void LoadingSceneManager::Step(const Engine::TimeState& time) {
    // A load asked for in a frame is applied at that frame's end: one still pending a frame later failed
    // (the world has logged why).
    const bool overdue = time.frameCount > requestedInFrame;
    switch (phase) {
    case LoadPhase::EnteringLoadingScene:
        if (overdue) {
            Engine::Log::Warning("The loading scene '" + loading + "' could not be loaded; loading '" +
                                 target + "' directly");
            LoadTarget();
        }
        break;
    case LoadPhase::ShowingLoadingScreen: {
        const double elapsed = time.unscaledTime - shownAt;
        // Sums of float frame steps fall a hair short of round totals.
        const double due = minimumDuration * (1.0 - 1e-6);
        progress = minimumDuration > 0 ? std::clamp(static_cast<float>(elapsed / minimumDuration), 0.0f, 1.0f)
                                       : 1.0f;
        if (elapsed >= due) {
            progress = 1;
            LoadTarget();
        }
        break;
    }
    case LoadPhase::EnteringTarget:
        if (overdue)
            Fail();
        break;
    case LoadPhase::GoingBack:
        if (requestedInFrame < 0)
            Request(origin);
        else if (overdue)
            phase = LoadPhase::Failed;
        break;
    default:
        break;
    }
}

} // namespace TopDown
