#include "BattleFixture.hpp"
#include "game/battle/AttackSpeedByState.hpp"

using namespace BattleTests;
using Tessivar::Battle::AttackSpeedByState;
using TopDown::MovementStates;

namespace {

class AttackSpeedTest : public BattleTest {
protected:
    /// A hero holding an automatic gun that starts at one use a second, with times for idle and walking.
    AttackSpeedTest() {
        TestGun& gunTemplate = GunTemplate("Gun");
        gunTemplate.triggerMode = TopDown::TriggerMode::Auto;
        gunTemplate.timeBetweenUses = 1;
        auto& speed = gunTemplate.Owner().AddComponent<AttackSpeedByState>();
        speed.weapon = &gunTemplate;
        speed.timeByStates = {{MovementStates::Idle, 0.3f}, {MovementStates::Walking, 0.5f}};
        Engine::GameObject& object = world.CreateObject("Hero");
        object.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::Player;
        hero = object.GetComponent<TopDown::Character>();
        slot = &object.AddComponent<TopDown::CharacterHandleWeapon>();
        slot->initialWeapon = &gunTemplate;
    }

    TestGun& Gun() const { return *static_cast<TestGun*>(slot->CurrentWeapon()); }
    AttackSpeedByState& Speed() const { return *Gun().Owner().GetComponent<AttackSpeedByState>(); }
    void Enter(MovementStates state) const { hero->MovementState().ChangeState(state); }

    /// The frames, counted from now, at which the gun is used during `frames` frames.
    std::vector<int> UseFrames(int frames) {
        std::vector<int> out;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = Gun().uses;
            Run(1);
            if (Gun().uses != before)
                out.push_back(frame);
        }
        return out;
    }

    TopDown::Character* hero = nullptr;
    TopDown::CharacterHandleWeapon* slot = nullptr;
};

TEST_F(AttackSpeedTest, TheTimeBetweenUsesFollowsTheOwnersStateAndStaysForAStateWithoutEntry) {
    Run(2);
    // The owner starts idle.
    EXPECT_FLOAT_EQ(Gun().timeBetweenUses, 0.3f);
    struct Step {
        MovementStates state;
        float expected;
    };
    const Step steps[] = {
        {MovementStates::Walking, 0.5f}, {MovementStates::Idle, 0.3f},      {MovementStates::Dashing, 0.3f},
        {MovementStates::Walking, 0.5f}, {MovementStates::Attacking, 0.5f}, {MovementStates::Idle, 0.3f},
    };
    for (const auto& step : steps) {
        Enter(step.state);
        EXPECT_FLOAT_EQ(Gun().timeBetweenUses, step.expected) << static_cast<int>(step.state);
    }
}

TEST_F(AttackSpeedTest, AWalkingOwnersWeaponFiresEveryHalfSecondAndFasterOnceItStops) {
    Run(2);
    Enter(MovementStates::Walking);
    slot->ShootStart(); // the first press uses the gun at once
    EXPECT_EQ(UseFrames(11), (std::vector<int>{5, 10}));
    // The last use was one frame before the stop: the next one is due 0.3 s after it.
    Enter(MovementStates::Idle);
    EXPECT_EQ(UseFrames(9), (std::vector<int>{2, 5, 8}));
}

TEST_F(AttackSpeedTest, ADisabledComponentNoLongerHearsTheOwnerAndAppliesTheStateWhenEnabledAgain) {
    Run(2);
    Speed().SetEnabled(false);
    Enter(MovementStates::Walking);
    Run(2);
    EXPECT_FLOAT_EQ(Gun().timeBetweenUses, 0.3f);
    Speed().SetEnabled(true);
    EXPECT_FLOAT_EQ(Gun().timeBetweenUses, 0.5f);
    // One subscription again, not two: a change applies the new time once, and correctly.
    Enter(MovementStates::Idle);
    EXPECT_FLOAT_EQ(Gun().timeBetweenUses, 0.3f);
    EXPECT_EQ(hero->MovementState().OnStateChange.Count(), 1u);
}

TEST_F(AttackSpeedTest, ComponentDisabledBeforeTheWeaponHasAnOwnerNeverSubscribes) {
    // Turned off while still waiting for its owner (the slot has not equipped it to anyone yet).
    Engine::GameObject& loose = world.CreateObject("LooseGun");
    auto& gun = loose.AddComponent<TestGun>();
    auto& speed = loose.AddComponent<AttackSpeedByState>();
    speed.weapon = &gun;
    speed.timeByStates = {{MovementStates::Walking, 0.5f}};
    speed.SetEnabled(false);
    gun.SetOwner(hero, nullptr);
    Run(2);
    Enter(MovementStates::Walking);
    EXPECT_FLOAT_EQ(gun.timeBetweenUses, 1.0f);
}

} // namespace
