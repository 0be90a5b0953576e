#include "action/weapons/MeleeWeapon.hpp"

#include "action/health/DamageOnTouch.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace TopDown {

void MeleeWeapon::OnCreate() {
    if (damageArea)
        return;
    Engine::GameObject& area = GetWorld().CreateObject("MeleeDamageArea", &Owner());
    area.SetActive(false);
    area.layer = Owner().layer;
    area.transform.SetLocalPosition(areaOffset);
    auto& sphere = area.AddComponent<Engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = areaRadius;
    auto& damage = area.AddComponent<DamageOnTouch>();
    damage.targetLayerMask = targetLayerMask;
    damage.damageCaused = damageCaused;
    damage.flickerDuration = flickerDuration;
    damage.invincibilityDuration = invincibilityDuration;
    damage.repeat = HitRepeat::OncePerActivation;
    damageArea = &damage;
    // An owner set before creation (equipped under an inactive slot) is ignored by the new area too.
    if (WeaponOwner())
        OnOwnerChanged();
}

bool MeleeWeapon::AreaActive() const {
    const DamageOnTouch* area = damageArea.Get();
    return area && area->Owner().ActiveSelf();
}

void MeleeWeapon::SetAreaActive(bool active) {
    if (DamageOnTouch* area = damageArea.Get())
        area->Owner().SetActive(active);
}

void MeleeWeapon::WeaponUse() {
    StopSequence(swing);
    SetAreaActive(false);
    swing = StartSequence(Swing());
}

Engine::Sequence MeleeWeapon::Swing() {
    if (initialDelay > 0)
        co_await Engine::Wait::Seconds(initialDelay);
    // Switched on afresh for each use, so that each health is hit once per swing.
    SetAreaActive(true);
    co_await Engine::Wait::Seconds(activeDuration);
    SetAreaActive(false);
}

void MeleeWeapon::OnTurnOff() {
    StopSequence(swing);
    SetAreaActive(false);
}

void MeleeWeapon::OnOwnerChanged() {
    if (DamageOnTouch* area = damageArea.Get()) {
        area->ClearIgnoredObjects();
        area->IgnoreObject(UserObject());
    }
}

std::vector<Engine::Reflect::ContentRule> MeleeWeapon::ContentRules() {
    return {Engine::Reflect::AtLeast("damageCaused", 0)};
}

} // namespace TopDown
