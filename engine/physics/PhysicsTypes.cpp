#include "engine/physics/PhysicsTypes.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CharacterMover.hpp"
#include "engine/physics/LayerCollisionRules.hpp"
#include "engine/physics/LayerMaskCodec.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/reflect/Describe.hpp"

namespace Engine {

void RegisterPhysicsTypes() {
    Reflect::RegisterClass<Collider>("Engine.Collider");
    Reflect::RegisterClass<SphereCollider>("Engine.SphereCollider");
    Reflect::RegisterClass<BoxCollider>("Engine.BoxCollider");
    Reflect::RegisterClass<CharacterMover>("Engine.CharacterMover");
    Reflect::RegisterClass<LayerCollisionRules>("Engine.LayerCollisionRules");
}

} // namespace Engine
