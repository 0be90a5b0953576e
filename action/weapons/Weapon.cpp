#include "action/weapons/Weapon.hpp"

#include "action/character/Character.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/WeaponAim.hpp"
#include "engine/core/World.hpp"

namespace TopDown {

namespace {
// Fixed steps that add up to the time between uses land a hair short of it in floating point; a use
// that is due within this much counts as due.
constexpr double TimingSlack = 1e-5;
} // namespace

bool Weapon::ReadyToUse() const {
    return !usedOnce ||
           GetWorld().Time().time - lastUseAt >= static_cast<double>(timeBetweenUses) - TimingSlack;
}

void Weapon::WeaponInputStart() {
    triggerHeld = true;
    TryUse();
}

void Weapon::WeaponInputStop() {
    triggerHeld = false;
}

void Weapon::TurnWeaponOff() {
    triggerHeld = false;
    OnTurnOff();
}

void Weapon::OnUpdate() {
    if (triggerHeld && triggerMode == TriggerMode::Auto)
        TryUse();
}

void Weapon::TryUse() {
    if (!IsActiveAndEnabled() || !ReadyToUse())
        return;
    usedOnce = true;
    lastUseAt = GetWorld().Time().time;
    WeaponUse();
    if (Engine::AudioSource* sound = useSound.Get())
        sound->Play();
    OnWeaponUse.Invoke();
}

void Weapon::SetOwner(Character* character, CharacterHandleWeapon* handler) {
    owner = character;
    handleWeapon = handler;
    OnOwnerChanged();
}

Character* Weapon::WeaponOwner() const {
    return owner.Get();
}

CharacterHandleWeapon* Weapon::HandleWeapon() const {
    return handleWeapon.Get();
}

Engine::GameObject& Weapon::UserObject() const {
    if (Character* character = owner.Get())
        return character->Owner();
    return Owner();
}

WeaponAim* Weapon::Aim() const {
    return Owner().GetComponent<WeaponAim>();
}

Engine::Vector3 Weapon::AimDirection() const {
    if (const WeaponAim* aim = Aim(); aim && aim->IsAiming())
        return aim->CurrentAim();
    Engine::Vector3 forward = Owner().transform.Forward();
    forward.y = 0;
    forward = forward.Normalized();
    return forward == Engine::Vector3{} ? Engine::Vector3::Forward() : forward;
}

std::vector<Engine::Reflect::ContentRule> Weapon::ContentRules() {
    return {Engine::Reflect::AtLeast("timeBetweenUses", 0)};
}

} // namespace TopDown
