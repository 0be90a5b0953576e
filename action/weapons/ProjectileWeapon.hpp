#pragma once

#include "action/weapons/Weapon.hpp"
#include "engine/core/Math.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace TopDown {

class Projectile;

/// A weapon that fires projectiles ("TopDown.ProjectileWeapon"): each use makes `projectilesPerShot`
/// copies of `projectileTemplate` at the weapon (moved by `spawnOffset` in the weapon's frame), as roots
/// of the scene, and launches them along the aim, fanned evenly over `spread` degrees.
class ProjectileWeapon : public Weapon {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// A template whose root carries a `Projectile` (and usually a trigger and a `DamageOnTouch`).
    Engine::Ref<Engine::GameObject> projectileTemplate;
    Engine::Vector3 spawnOffset;
    int projectilesPerShot = 1;
    float spread = 0;

    /// Raised for every projectile fired, after its launch.
    Engine::Event<Projectile&> OnProjectileFired;

protected:
    void WeaponUse() override;

    BOOST_DESCRIBE_CLASS(ProjectileWeapon, (Weapon),
                         (projectileTemplate, spawnOffset, projectilesPerShot, spread), (), ())
};

} // namespace TopDown
