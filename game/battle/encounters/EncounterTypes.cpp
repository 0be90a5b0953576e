#include "game/battle/encounters/EncounterTypes.hpp"

#include "action/ai/AiTypes.hpp"
#include "engine/media/MediaTypes.hpp"
#include "engine/reflect/Describe.hpp"
#include "game/battle/BattleTypes.hpp"
#include "game/battle/encounters/AIActionDeathWithDamage.hpp"
#include "game/battle/encounters/Bomb.hpp"
#include "game/battle/encounters/BotRoute.hpp"
#include "game/battle/encounters/Door.hpp"
#include "game/battle/encounters/Finish.hpp"
#include "game/battle/encounters/HealthBox.hpp"
#include "game/battle/encounters/Rotate_self.hpp"
#include "game/battle/encounters/SceneListPopupFieldAttribute.hpp"
#include "game/battle/encounters/Spawner.hpp"

namespace Tessivar {

void RegisterEncounterTypes() {
    using Engine::Reflect::RegisterClass;
    using Engine::Reflect::RegisterEnum;
    using namespace Battle;
    RegisterBattleTypes();
    TopDown::RegisterAiTypes();
    Engine::RegisterMediaTypes();
    RegisterEnum<Spawner::SpawnType>("Tessivar.Battle.Spawner+SpawnType");
    RegisterClass<Spawner::SpawnObject>("Tessivar.Battle.Spawner+SpawnObject");
    RegisterClass<Spawner>("Tessivar.Battle.Spawner");
    RegisterClass<Door>("Tessivar.Battle.Door");
    RegisterClass<Finish>("Tessivar.Battle.Finish");
    RegisterClass<HealthBox>("Tessivar.Battle.HealthBox");
    RegisterClass<Bomb>("Tessivar.Battle.Bomb");
    RegisterClass<::Rotate_self>("Rotate_self");
    RegisterClass<BotRoute>("Tessivar.Battle.BotRoute");
    RegisterClass<AIActionDeathWithDamage>("Tessivar.Battle.AIActionDeathWithDamage");
    Attributes::SceneListPopupFieldAttribute::Mark("Tessivar.Configs.ConfigDungeons+Dungeon", "scene");
}

} // namespace Tessivar
