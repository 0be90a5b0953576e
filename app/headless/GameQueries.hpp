#pragma once

#include "action/character/Character.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/data/DependencyContainer.hpp"

#include <string>

namespace Headless {

/// The game container if the game made one (never makes one, unlike `DependencyContainer::Instance`).
Tessivar::Common::DependencyContainer* FindContainer(Engine::World& world);

/// The container's profile, or null.
Tessivar::Profiles::PlayerProfile* FindProfile(Engine::World& world);

/// The hero of the loaded dungeon (the level manager's first player), or null.
TopDown::Character* FindHero(Engine::World& world);

/// Whether a character fights against the hero: an AI character, active and not dead.
bool IsLivingEnemy(const TopDown::Character& character);

/// An object's name for the log, without the suffix that copying from a template adds.
std::string DisplayName(const Engine::GameObject& object);

/// "Fire", the element a character carries, or "no element".
std::string ElementOf(const Engine::GameObject& object);

/// "85/100": the current and the maximum health of a character, or "no health".
std::string HealthOf(const TopDown::Character& character);

} // namespace Headless
