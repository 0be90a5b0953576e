#pragma once

#include "action/health/DamageOnTouch.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/MeleeWeapon.hpp"
#include "action/weapons/Projectile.hpp"
#include "action/weapons/ProjectileWeapon.hpp"
#include "action/weapons/WeaponAim.hpp"
#include "action/weapons/WeaponAutoAim3D.hpp"
#include "action/weapons/WeaponsTypes.hpp"
#include "tests/action/character/ActionTestSupport.hpp"

namespace ActionTests {

/// A world with the weapon types registered as well.
class WeaponTest : public ActionTest {
protected:
    WeaponTest() { TopDown::RegisterWeaponsTypes(); }

    /// A bullet template: a small trigger that flies at `speed` and hurts the enemy layer by 4, stopped by
    /// walls, consumed by its first hit.
    Engine::GameObject& BulletTemplate(float speed = 20, float lifeTime = 2) {
        Engine::GameObject& bullet = world.Templates().Create("Bullet");
        auto& sphere = bullet.AddComponent<Engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.2f;
        auto& projectile = bullet.AddComponent<TopDown::Projectile>();
        projectile.speed = speed;
        projectile.lifeTime = lifeTime;
        auto& damage = bullet.AddComponent<TopDown::DamageOnTouch>();
        damage.targetLayerMask = Engine::LayerMask::Of({EnemyLayer});
        damage.obstacleLayerMask = Engine::LayerMask::Of({WallLayer});
        damage.damageCaused = 4;
        damage.invincibilityDuration = 0;
        damage.flickerDuration = 0;
        damage.consumption = TopDown::HitConsumption::DestroySelf;
        return bullet;
    }

    /// A projectile weapon template with an aim, firing `bullet`.
    TopDown::ProjectileWeapon& BlasterTemplate(Engine::GameObject& bullet, float timeBetweenUses = 0.5f) {
        Engine::GameObject& blaster = world.Templates().Create("Blaster");
        auto& weapon = blaster.AddComponent<TopDown::ProjectileWeapon>();
        weapon.weaponName = "Blaster";
        weapon.projectileTemplate = &bullet;
        weapon.timeBetweenUses = timeBetweenUses;
        weapon.spawnOffset = {0, 0, 0.8f};
        blaster.AddComponent<TopDown::WeaponAim>();
        return weapon;
    }

    /// A character with a weapon slot; the slot equips `weapon` (a template) at once when given.
    TopDown::CharacterHandleWeapon& ArmedCharacter(const CharacterDef& def, TopDown::Weapon* weapon) {
        TopDown::Character& character = AddCharacter(world, def);
        auto& slot = character.Owner().AddComponent<TopDown::CharacterHandleWeapon>();
        if (weapon)
            slot.ChangeWeapon(weapon, weapon->weaponName);
        return slot;
    }

    static CharacterDef Enemy(std::string name, Engine::Vector3 position, int layer = EnemyLayer) {
        CharacterDef def{std::move(name), position};
        def.layer = layer;
        return def;
    }
};

} // namespace ActionTests
