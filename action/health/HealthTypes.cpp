#include "action/health/HealthTypes.hpp"

#include "action/health/DamageOnTouch.hpp"
#include "action/health/Health.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/reflect/Describe.hpp"

namespace TopDown {

void RegisterHealthTypes() {
    using Engine::Reflect::RegisterClass;
    using Engine::Reflect::RegisterEnum;
    Engine::RegisterPhysicsTypes();
    RegisterEnum<DeathRemoval>("TopDown.DeathRemoval");
    RegisterEnum<HitConsumption>("TopDown.HitConsumption");
    RegisterEnum<HitRepeat>("TopDown.HitRepeat");
    RegisterClass<Health>("TopDown.Health");
    RegisterClass<DamageOnTouch>("TopDown.DamageOnTouch");
}

} // namespace TopDown
