#include "app/headless/window/WindowControls.hpp"

#include "action/character/PilotService.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "app/desktop/MoveAxes.hpp"
#include "app/headless/window/AxesPilot.hpp"

#include <memory>

namespace Headless {

WindowControls::WindowControls(Engine::World& owner, HeroControl who)
    : world(owner), control(who), pause(owner.Service<Desktop::MoveAxes>().PauseRequested += [&owner] {
          TopDown::FrameworkEvents::Trigger(owner, TopDown::FrameworkEventType::TogglePause);
      }) {
    if (control == HeroControl::Keys)
        world.Service<TopDown::PilotService>().SetPlayerPilot(std::make_shared<AxesPilot>(world));
}

WindowControls::~WindowControls() {
    if (control == HeroControl::Keys)
        world.Service<TopDown::PilotService>().SetPlayerPilot(nullptr);
}

} // namespace Headless
