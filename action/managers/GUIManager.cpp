#include "action/managers/GUIManager.hpp"

#include "action/managers/FrameworkEvents.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/timer/TimerService.hpp"

#include <fmt/format.h>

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
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].name != name)
            continue;
        if (Engine::GameObject* object = screens[i].screen.Get())
            object->SetActive(active);
        else if (active)
            Engine::Log::Error(
                Engine::Lifecycle::DescribeFailure(fmt::format("Showing the screen '{}'", name), this,
                                                   fmt::format("the field screens/{}/screen is empty", i)));
        return;
    }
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

std::vector<Engine::SetupProblem> GUIManager::CheckSetup() const {
    std::vector<Engine::SetupProblem> problems;
    const struct {
        const char* name;
        const char* shown;
    } framework[] = {{WinScreen, "when the level is won"},
                     {DeathScreen, "after a player's death"},
                     {PauseScreen, "while the game is paused"}};
    for (const auto& s : framework)
        if (!Screen(s.name))
            problems.push_back(
                {"", "screens", fmt::format("no screen named '{}', shown {}", s.name, s.shown)});
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (const Engine::GameObject* screen = screens[i].screen.Get(); screen && screen->ActiveSelf())
            problems.push_back({"", fmt::format("screens/{}/screen", i),
                                "'" + screen->name + "' is active at the start; the GUI manager shows it"});
    return problems;
}

} // namespace TopDown
