#pragma once

namespace Engine {

/// Registers the physics components ("Engine.SphereCollider", "Engine.BoxCollider",
/// "Engine.CharacterMover" and their base "Engine.Collider") so that content can place and copy them.
void RegisterPhysicsTypes();

} // namespace Engine
