#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe.hpp>

namespace TopDown {

class Character;

/// The base of what a character can do (move, handle a weapon, ...). An ability acts only while it is
/// authorised: permitted, enabled on an active object, and its character (the nearest one on its object
/// or above) alive. Death and respawn reach it through the two hooks below, so dying never touches the
/// enabled flags that other code (weapon switching) owns.
class CharacterAbility : public Engine::Component {
public:
    /// Switches the ability off without disabling the component.
    bool abilityPermitted = true;

    /// Whether the ability may act now.
    bool AbilityAuthorized() const;
    /// The character this ability belongs to, or null.
    Character* OwnerCharacter() const;

protected:
    CharacterAbility() = default;
    friend class Character;
    /// The character has just died: stop what the ability is doing.
    virtual void OnCharacterDeath() {}
    /// The character has just been respawned.
    virtual void OnCharacterRespawn() {}

private:
    mutable Engine::Ref<Character> ownerCharacter;

    BOOST_DESCRIBE_CLASS(CharacterAbility, (Engine::Component), (abilityPermitted), (), ())
};

} // namespace TopDown
