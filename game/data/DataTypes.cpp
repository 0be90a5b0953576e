#include "game/data/DataTypes.hpp"

#include "engine/reflect/Describe.hpp"
#include "engine/system/DateTimeCodec.hpp"
#include "game/data/ConfigAsset.hpp"
#include "game/data/ConfigData.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/utils/collections/EntryListCodec.hpp"

namespace Tessivar {

void RegisterDataTypes() {
    using namespace Configs;
    using Engine::Reflect::RegisterClass;
    using Engine::Reflect::RegisterEnum;
    // The save file's types: the only ones a binary stream may name.
    RegisterEnum<EElementType>("Tessivar.Configs.EElementType").serializable = true;
    RegisterClass<Profiles::PlayerProfile>("Tessivar.Profiles.PlayerProfile").serializable = true;
    RegisterClass<Profiles::PlayerProfile::ElementProfile>("Tessivar.Profiles.PlayerProfile+ElementProfile")
        .serializable = true;

    RegisterEnum<EElementObtainingType>("Tessivar.Configs.EElementObtainingType");
    RegisterClass<ConfigData>("Tessivar.Configs.ConfigData");
    RegisterClass<ConfigElements>("Tessivar.Configs.ConfigElements");
    RegisterClass<ConfigElements::Element>("Tessivar.Configs.ConfigElements+Element");
    RegisterClass<ConfigElements::Element::Damage>("Tessivar.Configs.ConfigElements+Element+Damage");
    RegisterClass<ConfigElements::Receipt>("Tessivar.Configs.ConfigElements+Receipt");
    RegisterClass<ConfigElements::Receipt::Ingredient>("Tessivar.Configs.ConfigElements+Receipt+Ingredient");
    RegisterClass<ConfigLevels>("Tessivar.Configs.ConfigLevels");
    RegisterClass<ConfigLevels::Level>("Tessivar.Configs.ConfigLevels+Level");
    RegisterClass<ConfigAccountLevels>("Tessivar.Configs.ConfigAccountLevels");
    RegisterClass<ConfigAccountLevels::Level>("Tessivar.Configs.ConfigAccountLevels+Level");
    RegisterClass<ConfigDungeons>("Tessivar.Configs.ConfigDungeons");
    RegisterClass<ConfigDungeons::Dungeon>("Tessivar.Configs.ConfigDungeons+Dungeon");
    RegisterClass<ConfigDungeons::Dungeon::ElementReward>(
        "Tessivar.Configs.ConfigDungeons+Dungeon+ElementReward");
    RegisterClass<Common::DependencyContainer>("Tessivar.Common.DependencyContainer");
}

} // namespace Tessivar
