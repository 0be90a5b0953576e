#pragma once

#include "action/character/Character.hpp"
#include "action/character/CharacterStates.hpp"
#include "action/weapons/Weapon.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::Battle {

/// Sets a weapon's time between uses from its owner's movement state ("Tessivar.Battle.AttackSpeedByState"),
/// placed on a weapon template.
class AttackSpeedByState : public Engine::Component {
public:
    /// The time between uses for one movement state.
    class TimeByState {
    public:
        TopDown::MovementStates state = TopDown::MovementStates::Walking;
        /// Seconds between two uses of the weapon.
        float time = 0.5f;

        BOOST_DESCRIBE_CLASS(TimeByState, (), (state, time), (), ())
    };

    /// The weapon whose time between uses is set.
    Engine::Ref<TopDown::Weapon> weapon;
    /// Time between uses per movement state; the first entry of a state is used.
    std::vector<TimeByState> timeByStates;

    /// Hears every change of the owner's movement state: starts a new apply run.
    void SetTime();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Waits for an owner, then subscribes `SetTime` to its state changes.
    Engine::Sequence Subscribe();
    /// Waits for an owner, then applies the time of its current state.
    Engine::Sequence Apply();

    Engine::SequenceHandle routine;
    /// The run waiting to subscribe; stopped on disable so that a disabled component never subscribes.
    Engine::SequenceHandle subscribing;
    Engine::Ref<TopDown::Character> subscribedOwner;
    Engine::Subscription stateChange;

    BOOST_DESCRIBE_CLASS(AttackSpeedByState, (Engine::Component), (weapon, timeByStates, SetTime), (), ())
};

} // namespace Tessivar::Battle
