#pragma once

#include "action/weapons/Weapon.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace TopDown {

/// A shot in flight ("TopDown.Projectile"): flies straight at `speed` along its direction and is
/// destroyed after `lifeTime` scaled seconds. Each frame it sweeps its path, so that a fast shot cannot
/// pass through what its `DamageOnTouch` (on the same object) would hit; the touch decides the rest.
class Projectile : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    float speed = 10;
    /// Seconds before it is destroyed; 0 or less: it lives until it hits something.
    float lifeTime = 2;

    /// Sends it off along `direction` (flattened to the ground plane; zero keeps its forward axis) for
    /// `owner` (the object that fired it, never hit by it) from `weapon` (may be null).
    void Launch(Engine::Vector3 direction, Engine::GameObject* owner, Weapon* weapon);
    /// The object that fired it (the character, or the weapon without one), or null.
    Engine::GameObject* ProjectileOwner() const { return owner.Get(); }
    void SetProjectileOwner(Engine::GameObject* value);
    /// The weapon that fired it, or null.
    Weapon* SourceWeapon() const { return weapon.Get(); }
    Engine::Vector3 Direction() const { return direction; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Vector3 direction{0, 0, 1};
    Engine::Ref<Engine::GameObject> owner;
    Engine::Ref<Weapon> weapon;
    float age = 0;

    BOOST_DESCRIBE_CLASS(Projectile, (Engine::Component), (speed, lifeTime), (), ())
};

} // namespace TopDown
