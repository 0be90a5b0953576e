#include "app/headless/Bot.hpp"

#include "action/character/PilotService.hpp"
#include "app/headless/BotPilot.hpp"
#include "app/headless/GameWatcher.hpp"

#include <fmt/format.h>

namespace Headless {

Bot::Bot(Engine::World& owner, EventLog& events, std::optional<Tessivar::Configs::EElementType> element)
    : world(owner), log(events), wanted(element), pointer(owner),
      sceneLoaded(owner.SceneLoaded += [this](Engine::Scene&) { OnSceneLoaded(); }) {
    world.Service<TopDown::PilotService>().SetPlayerPilot(std::make_shared<BotPilot>(wish));
}

Bot::~Bot() {
    world.Service<TopDown::PilotService>().SetPlayerPilot(nullptr);
}

void Bot::OnSceneLoaded() {
    sceneChanged = true;
}

std::optional<std::string> Bot::Act() {
    if (sceneChanged) {
        sceneChanged = false;
        pointer.Cancel();
        *wish = {};
        menu.reset();
        dungeon.reset();
        sceneSince = world.Time().unscaledTime;
        switch (KindOf(world)) {
        case SceneKind::Menu:
            menu.emplace(world, log, pointer, wanted);
            break;
        case SceneKind::Dungeon:
            dungeon.emplace(world, log, pointer, wish);
            break;
        case SceneKind::Other:
            break;
        }
    }
    std::optional<std::string> stuck;
    if (menu)
        stuck = menu->Act();
    else if (dungeon)
        stuck = dungeon->Act();
    else if (world.Time().unscaledTime - sceneSince > OtherSceneLimit)
        stuck = fmt::format("the scene \"{}\" did not change in {:.0f} s", world.ActiveScene().Name(),
                            OtherSceneLimit);
    pointer.Step();
    return stuck;
}

} // namespace Headless
