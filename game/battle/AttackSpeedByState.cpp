#include "game/battle/AttackSpeedByState.hpp"

namespace Tessivar::Battle {

namespace {
/// The character holding the weapon, or null.
TopDown::Character* OwnerOf(const Engine::Ref<TopDown::Weapon>& weapon) {
    const TopDown::Weapon* held = weapon.Get();
    return held ? held->WeaponOwner() : nullptr;
}
} // namespace

void AttackSpeedByState::OnEnable() {
    subscribing = StartSequence(Subscribe());
    routine = StartSequence(Apply());
}

void AttackSpeedByState::OnDisable() {
    if (TopDown::Character* holder = subscribedOwner.Get())
        holder->MovementState().OnStateChange -= stateChange;
    subscribedOwner = nullptr;
    stateChange = {};
    StopSequence(subscribing);
    StopSequence(routine);
}

void AttackSpeedByState::SetTime() {
    // An earlier run still waiting for an owner goes on; only the handle moves to the new one.
    routine = StartSequence(Apply());
}

Engine::Sequence AttackSpeedByState::Subscribe() {
    while (!OwnerOf(weapon))
        co_await Engine::Wait::Frame();
    TopDown::Character* holder = OwnerOf(weapon);
    subscribedOwner = holder;
    stateChange = holder->MovementState().OnStateChange.Subscribe(*this, [this] { SetTime(); });
}

Engine::Sequence AttackSpeedByState::Apply() {
    while (!OwnerOf(weapon))
        co_await Engine::Wait::Frame();
    const TopDown::MovementStates state = OwnerOf(weapon)->MovementState().CurrentState();
    for (const auto& entry : timeByStates)
        if (entry.state == state) {
            weapon->timeBetweenUses = entry.time;
            break;
        }
}

} // namespace Tessivar::Battle
