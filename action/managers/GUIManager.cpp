#include "action/managers/GUIManager.hpp"

#include "action/managers/FrameworkEvents.hpp"
#include "engine/core/World.hpp"
#include "engine/timer/TimerService.hpp"

namespace TopDown {

GUIManager* GUIManager::Instance(Engine::World& world) {
    return world.FindObjectOfType<GUIManager>();
}

void GUIManager::Switch(const Engine::Ref<Engine::GameObject>& screen, bool active) {
    if (Engine::GameObject* object = screen.Get())
        object->SetActive(active);
}

void GUIManager::OnCreate() {
    FrameworkEvents::Listen(*this, [this](const FrameworkEvent& event) {
        if (event.type == FrameworkEventType::PlayerDeath) {
            pendingDeathScreen.Dispose();
            Engine::TimerSchedule schedule;
            schedule.due = deathScreenDelay;
            pendingDeathScreen = GetWorld().Service<Engine::TimerService>().Subscribe(
                schedule, [this](int64_t) { ShowDeathScreen(); }, this);
        } else if (event.type == FrameworkEventType::Respawn) {
            pendingDeathScreen.Dispose();
        }
    });
}

void GUIManager::OnDestroy() {
    pendingDeathScreen.Dispose();
}

} // namespace TopDown
