#include "game/menu/MenuInput.hpp"

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "game/battle/ui/ScreenStep.hpp"

namespace Tessivar::MainMenu {

Engine::Guard MenuInputOff(const Engine::Component& owner, const Engine::Ref<Engine::EventSystem>& system) {
    if (Engine::EventSystem* events = system.Get())
        return events->SuspendInput();
    Engine::Log::Error(Engine::Lifecycle::DescribeFailure("Switching input off", &owner,
                                                          "the event system is not set; input stays on"));
    return {};
}

void RunWithInputOff(const Engine::Component& owner, std::string_view step,
                     const std::function<void()>& action) {
    const Engine::Guard inputOff = MenuInputOff(owner, Engine::EventSystem::Current(owner.GetWorld()));
    Battle::UI::RunStep(owner, step, action);
}

} // namespace Tessivar::MainMenu
