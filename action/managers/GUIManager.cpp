#include "action/managers/GUIManager.hpp"

#include "action/managers/FrameworkEvents.hpp"
#include "engine/core/World.hpp"
#include "engine/timer/TimerService.hpp"

namespace TopDown {

GUIManager* GUIManager::Instance(Engine::World& world) {
    return world.FindObjectOfType<GUIManager>();
}

Engine::GameObject* GUIManager::Screen(std::string_view name) const {
    for (const NamedScreen& entry : screens)
        if (entry.name == name)
            return entry.screen.Get();
    return nullptr;
}

void GUIManager::Switch(std::string_view name, bool active) const {
    if (Engine::GameObject* object = Screen(name))
        object->SetActive(active);
}

void GUIManager::OnCreate() {
    FrameworkEvents::Listen(*this, [this](const FrameworkEvent& event) {
        if (event.type == FrameworkEventType::PlayerDeath) {
            pendingDeathScreen.Dispose();
            Engine::TimerSchedule schedule;
            schedule.due = deathScreenDelay;
            pendingDeathScreen = GetWorld().Service<Engine::TimerService>().Subscribe(
                *this, schedule, [this](int64_t) { Show(DeathScreen); });
        } else if (event.type == FrameworkEventType::Respawn) {
            pendingDeathScreen.Dispose();
        }
    });
}

void GUIManager::OnDestroy() {
    pendingDeathScreen.Dispose();
}

} // namespace TopDown
