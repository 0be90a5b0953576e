#include "AiFixture.hpp"
#include "action/ai/AIActionAimAtTarget.hpp"
#include "action/ai/AIActionMoveTowardsTarget.hpp"
#include "action/ai/AIActionShootAtTarget.hpp"
#include "action/character/Character.hpp"
#include "action/character/CharacterMovement.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/MeleeWeapon.hpp"
#include "action/weapons/WeaponAim.hpp"

#include <gtest/gtest.h>

using namespace AiTests;
using TopDown::AIBrain;
using TopDown::AIState;

namespace {

/// An AI character at the origin with a movement (5 units per second), a weapon slot holding a stick
/// with an aim, and a brain whose state "Act" holds the action under test and "Rest" nothing; the
/// target stands at (4, 0, 0).
class ActionsTest : public AiTest {
protected:
    template <class A> A& Enemy() {
        auto& stick = world.Templates().Create("Stick");
        stick.AddComponent<TopDown::MeleeWeapon>().timeBetweenUses = 0.5f;
        stick.AddComponent<TopDown::WeaponAim>();

        enemy = &world.CreateObject("Enemy");
        enemy->SetActive(false);
        character = &enemy->AddComponent<TopDown::Character>();
        movement = &enemy->AddComponent<TopDown::CharacterMovement>();
        movement->walkSpeed = 5;
        slot = &enemy->AddComponent<TopDown::CharacterHandleWeapon>();
        slot->initialWeapon = stick.GetComponent<TopDown::Weapon>();
        auto& mind = world.CreateObject("Brain", enemy);
        brain = &mind.AddComponent<AIBrain>();
        auto& action = mind.AddComponent<A>();
        brain->states = {AIState{"Act", {&action}, {}}, AIState{"Rest", {}, {}}};
        target = &world.CreateObject("Target");
        target->transform.SetPosition({4, 0, 0});
        brain->target = target;
        enemy->SetActive(true);
        return action;
    }
    TopDown::Weapon& CurrentWeapon() { return *slot->CurrentWeapon(); }
    Engine::Vector3 Aim() { return slot->WeaponAimComponent()->CurrentAim(); }

    Engine::GameObject* enemy = nullptr;
    Engine::GameObject* target = nullptr;
    TopDown::Character* character = nullptr;
    TopDown::CharacterMovement* movement = nullptr;
    TopDown::CharacterHandleWeapon* slot = nullptr;
    AIBrain* brain = nullptr;
};

TEST_F(ActionsTest, MovingTowardsTheTargetStopsAtTheMinimumDistanceAndOnLeavingTheState) {
    auto& move = Enemy<TopDown::AIActionMoveTowardsTarget>();
    move.minimumDistance = 1;
    Frames(3);
    const Engine::Vector3 early = enemy->transform.Position();
    EXPECT_GT(early.x, 0.4f);
    EXPECT_NEAR(early.z, 0, 1e-4f);
    Frames(20);
    const float gap = target->transform.Position().x - enemy->transform.Position().x;
    EXPECT_LE(gap, 1.0f + 1e-4f);
    EXPECT_GE(gap, 0.5f - 1e-4f) << "no more than one step past the minimum";
    EXPECT_EQ(movement->CurrentInput(), (Engine::Vector2{0, 0}));

    target->transform.SetPosition({4, 0, -10});
    Frames(2);
    ASSERT_LT(movement->CurrentInput().y, -0.5f) << "it turns after the target";
    brain->TransitionToState("Rest");
    world.Tick(Step);
    EXPECT_EQ(movement->CurrentInput(), (Engine::Vector2{0, 0})) << "leaving the state stops the character";
}

TEST_F(ActionsTest, MovingWithoutATargetStandsStill) {
    Enemy<TopDown::AIActionMoveTowardsTarget>();
    brain->target = nullptr;
    Frames(5);
    EXPECT_EQ(enemy->transform.Position(), Engine::Vector3::Zero());
}

TEST_F(ActionsTest, AimingFollowsTheTarget) {
    Enemy<TopDown::AIActionAimAtTarget>();
    world.Tick(Step);
    world.Tick(Step);
    EXPECT_NEAR(Aim().x, 1, 1e-4f);
    target->transform.SetPosition({0, 0, -3});
    world.Tick(Step);
    EXPECT_NEAR(Aim().z, -1, 1e-4f);
    EXPECT_FALSE(CurrentWeapon().TriggerHeld()) << "aiming does not shoot";
}

TEST_F(ActionsTest, ShootingHoldsTheTriggerWhileThereIsATargetAndReleasesItOnLeaving) {
    struct ShootCase {
        const char* what;
        TopDown::AimAtTarget aim;
        bool withTarget;
        bool held;
        bool aimed;
    };
    const ShootCase cases[] = {
        {"aimed shot", TopDown::AimAtTarget::Yes, true, true, true},
        {"shot without aiming", TopDown::AimAtTarget::No, true, true, false},
        {"no target", TopDown::AimAtTarget::Yes, false, false, false},
    };
    auto& shoot = Enemy<TopDown::AIActionShootAtTarget>();
    world.Tick(Step);
    ASSERT_EQ(shoot.targetHandleWeaponAbility.Get(), slot) << "the character's own slot";
    for (const ShootCase& c : cases) {
        SCOPED_TRACE(c.what);
        slot->WeaponAimComponent()->SetCurrentAim({});
        shoot.aimAtTarget = c.aim;
        brain->target = c.withTarget ? target : nullptr;
        brain->TransitionToState("Act");
        world.Tick(Step);
        EXPECT_EQ(CurrentWeapon().TriggerHeld(), c.held);
        EXPECT_EQ(slot->WeaponAimComponent()->IsAiming(), c.aimed);
        brain->TransitionToState("Rest");
        EXPECT_FALSE(CurrentWeapon().TriggerHeld()) << "leaving the state releases the trigger";
        EXPECT_FALSE(shoot.actionInProgress);
    }
}

} // namespace
