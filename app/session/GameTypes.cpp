#include "app/session/GameTypes.hpp"

#include "action/ai/AiTypes.hpp"
#include "app/session/BotRoute.hpp"
#include "engine/reflect/Describe.hpp"
#include "action/managers/ManagersTypes.hpp"
#include "game/data/DataTypes.hpp"
#include "game/menu/MenuTypes.hpp"

namespace App {

void RegisterGameTypes() {
    // Each registration brings the layers below it.
    TopDown::RegisterManagersTypes();
    TopDown::RegisterAiTypes();
    Tessivar::RegisterDataTypes();
    Tessivar::RegisterMenuTypes();
    Engine::Reflect::RegisterClass<BotRoute>("App.BotRoute");
}

} // namespace App
