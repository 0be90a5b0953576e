#include "game/battle/ui/BattleUiTypes.hpp"

#include "action/managers/ManagersTypes.hpp"
#include "engine/media/MediaTypes.hpp"
#include "engine/reflect/Describe.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/battle/encounters/EncounterTypes.hpp"
#include "game/battle/ui/UIBattleStatus.hpp"
#include "game/battle/ui/UILoadingProgress.hpp"
#include "game/battle/ui/UILose.hpp"
#include "game/battle/ui/UIPause.hpp"
#include "game/battle/ui/UIStart.hpp"
#include "game/battle/ui/UITryAgain.hpp"
#include "game/battle/ui/UIVictory.hpp"

namespace Tessivar {

void RegisterBattleUiTypes() {
    using namespace Battle::UI;
    using Engine::Reflect::RegisterClass;
    Engine::RegisterUiTypes();
    Engine::RegisterMediaTypes();
    TopDown::RegisterManagersTypes();
    RegisterEncounterTypes();

    RegisterClass<UIStart>("Tessivar.Battle.UI.UIStart");
    RegisterClass<UIVictory>("Tessivar.Battle.UI.UIVictory");
    RegisterClass<UILose>("Tessivar.Battle.UI.UILose");
    RegisterClass<UITryAgain>("Tessivar.Battle.UI.UITryAgain");
    RegisterClass<UIPause>("Tessivar.Battle.UI.UIPause");
    RegisterClass<UILoadingProgress>("Tessivar.Battle.UI.UILoadingProgress");
    RegisterClass<UIBattleStatus>("Tessivar.Battle.UI.UIBattleStatus");
}

} // namespace Tessivar
