#include "action/managers/GameManager.hpp"

#include "action/managers/FrameworkEvents.hpp"
#include "action/managers/GUIManager.hpp"
#include "engine/core/World.hpp"

namespace TopDown {

GameManager* GameManager::Instance(Engine::World& world) {
    GameManager* first = nullptr;
    for (GameManager* manager : world.FindObjectsOfType<GameManager>()) {
        if (manager->Owner().GetScene() == &world.PersistentScene())
            return manager;
        if (!first)
            first = manager;
    }
    return first;
}

void GameManager::OnCreate() {
    Engine::World& world = GetWorld();
    if (surviveSceneLoads && Owner().GetScene() != &world.PersistentScene()) {
        for (GameManager* other : world.FindObjectsOfType<GameManager>(Engine::Include::Inactive))
            if (other != this && other->Owner().GetScene() == &world.PersistentScene()) {
                // The kept manager carries on; this scene's copy of it goes.
                world.Destroy(Owner());
                return;
            }
        world.MarkSurviveLoads(Owner());
    }
    FrameworkEvents::Listen(*this, [this](const FrameworkEvent& event) {
        switch (event.type) {
        case FrameworkEventType::Pause:
            Pause();
            break;
        case FrameworkEventType::UnPause:
            UnPause();
            break;
        case FrameworkEventType::TogglePause:
            TogglePause();
            break;
        default:
            break;
        }
    });
}

void GameManager::OnDestroy() {
    // A manager that goes while paused must not leave the world frozen.
    if (paused)
        GetWorld().SetTimeScale(timeScaleBeforePause);
    paused = false;
}

void GameManager::Pause() {
    if (paused)
        return;
    Engine::World& world = GetWorld();
    timeScaleBeforePause = world.Time().timeScale;
    world.SetTimeScale(0);
    paused = true;
    if (GUIManager* gui = GUIManager::Instance(world))
        gui->Show(GUIManager::PauseScreen);
}

void GameManager::UnPause() {
    if (!paused)
        return;
    Engine::World& world = GetWorld();
    world.SetTimeScale(timeScaleBeforePause);
    paused = false;
    if (GUIManager* gui = GUIManager::Instance(world))
        gui->Hide(GUIManager::PauseScreen);
}

void GameManager::TogglePause() {
    if (paused)
        UnPause();
    else
        Pause();
}

} // namespace TopDown
