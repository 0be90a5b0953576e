#include "game/battle/BattleTypes.hpp"

#include "action/managers/ManagersTypes.hpp"
#include "action/weapons/ProjectileWeapon.hpp"
#include "action/weapons/WeaponsTypes.hpp"
#include "engine/reflect/Describe.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/battle/AttackSpeedByState.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalHealth.hpp"
#include "game/battle/ElementalMaterialSwitcher.hpp"
#include "game/battle/ElementalWeaponSwitcher.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/PlayerAutoAttack.hpp"
#include "game/battle/UIHealthBarProgress.hpp"
#include "game/data/ConfigAsset.hpp"
#include "game/data/DataTypes.hpp"

namespace Tessivar {

void RegisterBattleTypes() {
    using namespace Battle;
    using Engine::Reflect::RegisterClass;
    Engine::RegisterRenderTypes();
    Engine::RegisterUiTypes();
    TopDown::RegisterWeaponsTypes();
    TopDown::RegisterManagersTypes();
    RegisterDataTypes();

    RegisterClass<LevelManager>("Tessivar.Battle.LevelManager");
    RegisterClass<CharacterElementalType>("Tessivar.Battle.CharacterElementalType");
    RegisterClass<ElementalWeaponSwitcher>("Tessivar.Battle.ElementalWeaponSwitcher");
    RegisterClass<ElementalWeaponSwitcher::WeaponByType>(
        "Tessivar.Battle.ElementalWeaponSwitcher+WeaponByType");
    RegisterClass<ElementalWeaponSwitcher::WeaponByType::WeaponByLevel>(
        "Tessivar.Battle.ElementalWeaponSwitcher+WeaponByType+WeaponByLevel");
    RegisterClass<ElementalMaterialSwitcher>("Tessivar.Battle.ElementalMaterialSwitcher");
    RegisterClass<ElementalMaterialSwitcher::MaterialByType>(
        "Tessivar.Battle.ElementalMaterialSwitcher+MaterialByType");
    RegisterClass<PlayerAutoAttack>("Tessivar.PlayerAutoAttack");
    RegisterClass<AttackSpeedByState>("Tessivar.Battle.AttackSpeedByState");
    RegisterClass<AttackSpeedByState::TimeByState>("Tessivar.Battle.AttackSpeedByState+TimeByState");
    RegisterClass<ElementalHealth>("Tessivar.Battle.ElementalHealth");
    RegisterClass<UIHealthBarProgress>("Tessivar.Battle.UIHealthBarProgress");
    // The framework's weapons cannot name the game's element, which every hit is scaled by.
    Engine::Reflect::Registry::Instance().AddRule(
        typeid(TopDown::ProjectileWeapon),
        Engine::Reflect::Carries<CharacterElementalType>(
            "projectileTemplate", "its shots, which hit with the element of whoever fired them"));
}

} // namespace Tessivar
