#include "app/session/GameTypes.hpp"

#include "action/ai/AiTypes.hpp"
#include "action/managers/ManagersTypes.hpp"
#include "engine/reflect/Describe.hpp"
#include "game/battle/BattleTypes.hpp"
#include "game/battle/encounters/EncounterTypes.hpp"
#include "game/battle/ui/BattleUiTypes.hpp"
#include "game/data/DataTypes.hpp"
#include "game/menu/MenuTypes.hpp"

namespace App {

void RegisterGameTypes() {
    // Each registration brings the layers below it.
    TopDown::RegisterManagersTypes();
    TopDown::RegisterAiTypes();
    Tessivar::RegisterDataTypes();
    Tessivar::RegisterMenuTypes();
    Tessivar::RegisterBattleTypes();
    Tessivar::RegisterEncounterTypes();
    Tessivar::RegisterBattleUiTypes();
}

} // namespace App
