#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace TopDown {

/// The distance between two objects in the ground plane (heights dropped), as the physics measures.
float GroundDistance(const Engine::GameObject& a, const Engine::GameObject& b);
/// Whether `target` can still be fought: active, and neither its character (on it or above) nor its
/// health is dead.
bool IsAliveTarget(const Engine::GameObject& target);
/// The object that stands for a collider's owner as a target: its character's, else its health's, else
/// the collider's own.
Engine::GameObject& TargetObjectOf(Engine::GameObject& colliderObject);

} // namespace TopDown
