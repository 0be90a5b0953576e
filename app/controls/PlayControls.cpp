#include "app/controls/PlayControls.hpp"

#include "action/character/PilotService.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "app/controls/AxesPilot.hpp"
#include "app/controls/MoveAxes.hpp"

#include <memory>

namespace Controls {

PlayControls::PlayControls(Engine::World& owner, HeroControl who)
    : world(owner), control(who), pause(owner.Service<Controls::MoveAxes>().PauseRequested += [&owner] {
          TopDown::FrameworkEvents::Trigger(owner, TopDown::FrameworkEventType::TogglePause);
      }) {
    if (control == HeroControl::Keys)
        world.Service<TopDown::PilotService>().SetPlayerPilot(std::make_shared<AxesPilot>(world));
}

PlayControls::~PlayControls() {
    if (control == HeroControl::Keys)
        world.Service<TopDown::PilotService>().SetPlayerPilot(nullptr);
}

} // namespace Controls
