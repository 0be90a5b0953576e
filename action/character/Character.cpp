#include "action/character/Character.hpp"

#include "action/character/CharacterAbility.hpp"
#include "action/character/CharacterEvents.hpp"
#include "action/character/CharacterRegistry.hpp"
#include "action/health/Health.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace TopDown {

Engine::Vector3 FacingVector(FacingDirection facing) {
    switch (facing) {
    case FacingDirection::West:
        return {-1, 0, 0};
    case FacingDirection::East:
        return {1, 0, 0};
    case FacingDirection::North:
        return {0, 0, 1};
    case FacingDirection::South:
        break;
    }
    return {0, 0, -1};
}

Health* Character::CharacterHealth() const {
    return Owner().GetComponent<Health>();
}

std::vector<CharacterAbility*> Character::Abilities() const {
    std::vector<CharacterAbility*> out;
    for (CharacterAbility* ability :
         Owner().GetComponentsInChildren<CharacterAbility>(Engine::Include::Inactive))
        if (ability->OwnerCharacter() == this)
            out.push_back(ability);
    return out;
}

void Character::OnEnable() {
    GetWorld().Service<CharacterRegistry>().Add(*this);
}

void Character::OnDisable() {
    GetWorld().Service<CharacterRegistry>().Remove(*this);
}

void Character::OnHealthDeath(Health&) {
    if (IsDead())
        return;
    conditionState.ChangeState(CharacterConditions::Dead);
    movementState.ChangeState(MovementStates::Idle);
    for (CharacterAbility* ability : Abilities())
        ability->OnCharacterDeath();
    OnDeath.Invoke();
    if (characterType == CharacterType::Player)
        GetWorld().Service<CharacterEvents>().PlayerDeath.Invoke(*this);
}

void Character::RespawnAt(const Engine::Transform& spawnPoint, FacingDirection newFacing) {
    RespawnAt(spawnPoint.Position(), newFacing);
}

void Character::RespawnAt(Engine::Vector3 position, FacingDirection newFacing) {
    Engine::GameObject& object = Owner();
    if (!object.ActiveSelf())
        object.SetActive(true);
    object.transform.SetPosition(position);
    object.transform.SetRotation(Engine::Quaternion::LookRotation(FacingVector(newFacing)));
    facing = newFacing;
    if (auto* physics = GetWorld().FindService<Engine::PhysicsWorld>())
        physics->SyncTransforms();
    if (Health* health = CharacterHealth())
        health->Revive();
    conditionState.ChangeState(CharacterConditions::Normal);
    movementState.ChangeState(MovementStates::Idle);
    for (CharacterAbility* ability : Abilities())
        ability->OnCharacterRespawn();
    OnRespawn.Invoke();
    if (characterType == CharacterType::Player)
        GetWorld().Service<CharacterEvents>().PlayerRespawn.Invoke(*this);
}

} // namespace TopDown
