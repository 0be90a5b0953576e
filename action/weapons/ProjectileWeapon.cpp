#include "action/weapons/ProjectileWeapon.hpp"

#include "action/health/DamageOnTouch.hpp"
#include "action/weapons/Projectile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace TopDown {

void ProjectileWeapon::WeaponUse() {
    Engine::GameObject* original = projectileTemplate.Get();
    if (!original) {
        Engine::Log::Warning("ProjectileWeapon '" + Owner().name + "' has no projectile template");
        return;
    }
    const Engine::Vector3 aim = AimDirection();
    const Engine::Vector3 origin = Owner().transform.TransformPoint(spawnOffset);
    const int count = projectilesPerShot < 1 ? 1 : projectilesPerShot;
    for (int i = 0; i < count; ++i) {
        // Evenly over the fan, centred on the aim.
        const float angle = count == 1 ? 0.0f : -spread / 2 + spread * static_cast<float>(i) / (count - 1);
        const Engine::Vector3 direction = Engine::Quaternion::AngleAxis(angle, Engine::Vector3::Up()) * aim;
        Engine::GameObject& shot =
            GetWorld().Instantiate(*original, {nullptr, origin, Engine::Quaternion::LookRotation(direction)});
        auto* projectile = shot.GetComponent<Projectile>();
        if (!projectile) {
            Engine::Log::Warning("ProjectileWeapon '" + Owner().name + "': the template '" + original->name +
                                 "' has no Projectile");
            continue;
        }
        projectile->Launch(direction, &UserObject(), this);
        OnProjectileFired.Invoke(*projectile);
    }
}

std::vector<Engine::Reflect::ContentRule> ProjectileWeapon::ContentRules() {
    return {Engine::Reflect::Required("projectileTemplate"),
            Engine::Reflect::Carries<Projectile, DamageOnTouch>("projectileTemplate", "its shots")};
}

} // namespace TopDown
