#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <string>
#include <vector>

namespace TopDown {

class Character;
class CharacterHandleWeapon;
class WeaponAim;

/// Whether a held trigger keeps using the weapon.
enum class TriggerMode {
    SemiAuto, ///< one use per press; pressing again before the time between uses has passed does nothing
    Auto,     ///< uses again each time the time between uses has passed while the trigger is held
};
BOOST_DESCRIBE_ENUM(TriggerMode, SemiAuto, Auto)

/// The base of weapons ("TopDown.Weapon"): a trigger, the time between two uses, and the character that
/// holds it. The first press uses the weapon at once; later uses need `timeBetweenUses` scaled seconds
/// since the last one.
class Weapon : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    std::string weaponName;
    TriggerMode triggerMode = TriggerMode::Auto;
    /// Scaled seconds between two uses; may be changed at any time (it applies to the next use).
    float timeBetweenUses = 1;
    /// Played at every use (none: a silent weapon).
    Engine::Ref<Engine::AudioSource> useSound;

    /// Presses the trigger: uses the weapon now if it is ready.
    void WeaponInputStart();
    /// Releases the trigger.
    void WeaponInputStop();
    /// Stops the weapon at once: releases the trigger and cuts a use in progress short.
    void TurnWeaponOff();
    bool TriggerHeld() const { return triggerHeld; }
    /// Whether a press now would use the weapon.
    bool ReadyToUse() const;

    /// The character holding the weapon, or null.
    Character* WeaponOwner() const;
    /// The weapon-handling ability holding the weapon, or null.
    CharacterHandleWeapon* HandleWeapon() const;
    /// Set by the weapon-handling ability that equips the weapon.
    void SetOwner(Character* character, CharacterHandleWeapon* handler);
    /// The object that counts as the user: the owner character's object, else the weapon's own.
    Engine::GameObject& UserObject() const;

    const std::string& WeaponID() const { return weaponID; }
    void SetWeaponID(std::string value) { weaponID = std::move(value); }

    /// The aim component on the weapon's object, or null.
    WeaponAim* Aim() const;
    /// Where a use points: the aim's current direction when it aims, else the weapon's forward axis.
    Engine::Vector3 AimDirection() const;

    /// Raised after every use.
    Engine::Event<> OnWeaponUse;

protected:
    Weapon() = default;
    /// One use of the weapon (a shot, a swing).
    virtual void WeaponUse() = 0;
    /// The weapon was turned off: stop a use in progress.
    virtual void OnTurnOff() {}
    /// The owner changed.
    virtual void OnOwnerChanged() {}
    void OnUpdate() override;

private:
    void TryUse();

    bool triggerHeld = false;
    bool usedOnce = false;
    double lastUseAt = 0;
    std::string weaponID;
    Engine::Ref<Character> owner;
    Engine::Ref<CharacterHandleWeapon> handleWeapon;

    BOOST_DESCRIBE_CLASS(Weapon, (Engine::Component), (weaponName, triggerMode, timeBetweenUses, useSound),
                         (), ())
};

} // namespace TopDown
