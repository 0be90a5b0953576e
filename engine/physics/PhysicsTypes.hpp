#pragma once

namespace Engine {

/// Registers the physics components ("Engine.SphereCollider", "Engine.BoxCollider",
/// "Engine.CharacterMover", their base "Engine.Collider", and "Engine.LayerCollisionRules") so that
/// content can place and copy them.
void RegisterPhysicsTypes();

} // namespace Engine
