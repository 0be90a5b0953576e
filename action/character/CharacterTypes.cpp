#include "action/character/CharacterTypes.hpp"

#include "action/character/Character.hpp"
#include "action/character/CharacterMovement.hpp"
#include "action/health/HealthTypes.hpp"
#include "engine/reflect/Describe.hpp"

namespace TopDown {

void RegisterCharacterTypes() {
    using Engine::Reflect::RegisterClass;
    using Engine::Reflect::RegisterEnum;
    RegisterHealthTypes();
    RegisterEnum<CharacterType>("TopDown.CharacterType");
    RegisterEnum<FacingDirection>("TopDown.FacingDirection");
    RegisterEnum<MovementStates>("TopDown.MovementStates");
    RegisterEnum<CharacterConditions>("TopDown.CharacterConditions");
    RegisterEnum<Gait>("TopDown.Gait");
    RegisterEnum<MovementFacing>("TopDown.MovementFacing");
    RegisterClass<Character>("TopDown.Character");
    RegisterClass<CharacterAbility>("TopDown.CharacterAbility");
    RegisterClass<CharacterMovement>("TopDown.CharacterMovement");
}

} // namespace TopDown
