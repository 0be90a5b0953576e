#include "WeaponTestSupport.hpp"

#include <vector>

using namespace ActionTests;
using namespace TopDown;

namespace {

/// A weapon that writes down the frame of each use.
class TallyWeapon final : public Weapon {
public:
    std::vector<int64_t> uses;
    int turnOffs = 0;

protected:
    void WeaponUse() override { uses.push_back(GetWorld().Time().frameCount); }
    void OnTurnOff() override { ++turnOffs; }
};

/// How the test presses the trigger.
enum class Press {
    HoldFromTheStart, ///< pressed once before frame 1, held
    EveryFrame,       ///< pressed again before every frame, as an auto attack does
};

struct TimingCase {
    const char* what;
    TriggerMode mode;
    float timeBetweenUses;
    Press press;
    int releaseBeforeFrame; // 0: never released
    std::vector<int64_t> uses;
};

class WeaponTimingTest : public WeaponTest, public ::testing::WithParamInterface<TimingCase> {};

// 16 frames of 0.1 s. A press before frame 1 happens at frame count 0.
TEST_P(WeaponTimingTest, UsesTheWeaponOncePerTimeBetweenUses) {
    const TimingCase& c = GetParam();
    Engine::GameObject& object = world.CreateObject("Gun");
    auto& weapon = object.AddComponent<TallyWeapon>();
    weapon.triggerMode = c.mode;
    weapon.timeBetweenUses = c.timeBetweenUses;
    for (int frame = 0; frame < 16; ++frame) {
        if (c.releaseBeforeFrame != 0 && frame + 1 >= c.releaseBeforeFrame)
            weapon.WeaponInputStop();
        else if (frame == 0 || c.press == Press::EveryFrame)
            weapon.WeaponInputStart();
        world.Tick(Step);
    }
    EXPECT_EQ(weapon.uses, c.uses);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WeaponTimingTest,
    ::testing::Values(
        TimingCase{
            "AutoHeldEveryHalfSecond", TriggerMode::Auto, 0.5f, Press::HoldFromTheStart, 0, {0, 5, 10, 15}},
        TimingCase{"AutoHeldEveryThreeFrames",
                   TriggerMode::Auto,
                   0.3f,
                   Press::HoldFromTheStart,
                   0,
                   {0, 3, 6, 9, 12, 15}},
        TimingCase{
            "AutoWithNoWaitFiresEveryFrame", TriggerMode::Auto, 0, Press::HoldFromTheStart, 4, {0, 1, 2, 3}},
        TimingCase{"AutoReleasedStops", TriggerMode::Auto, 0.5f, Press::HoldFromTheStart, 8, {0, 5}},
        TimingCase{"SemiAutoHeldFiresOnce", TriggerMode::SemiAuto, 0.5f, Press::HoldFromTheStart, 0, {0}},
        TimingCase{
            "SemiAutoPressedEveryFrame", TriggerMode::SemiAuto, 0.5f, Press::EveryFrame, 0, {0, 5, 10, 15}},
        TimingCase{"AutoPressedEveryFrameDoesNotFireFaster",
                   TriggerMode::Auto,
                   0.5f,
                   Press::EveryFrame,
                   0,
                   {0, 5, 10, 15}}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(WeaponTest, ANewTimeBetweenUsesAppliesToTheNextUse) {
    Engine::GameObject& object = world.CreateObject("Gun");
    auto& weapon = object.AddComponent<TallyWeapon>();
    weapon.timeBetweenUses = 0.5f;
    weapon.WeaponInputStart();
    Run(5); // uses at 0 and 5
    weapon.timeBetweenUses = 0.2f;
    Run(5);
    EXPECT_EQ(weapon.uses, (std::vector<int64_t>{0, 5, 7, 9}));
}

TEST_F(WeaponTest, APausedGameDoesNotUseTheWeapon) {
    Engine::GameObject& object = world.CreateObject("Gun");
    auto& weapon = object.AddComponent<TallyWeapon>();
    weapon.timeBetweenUses = 0.5f;
    weapon.WeaponInputStart();
    world.SetTimeScale(0);
    Run(20);
    EXPECT_EQ(weapon.uses.size(), 1u);
    world.SetTimeScale(1);
    Run(5);
    EXPECT_EQ(weapon.uses, (std::vector<int64_t>{0, 25}));
}

TEST_F(WeaponTest, TurningOffReleasesTheTriggerButKeepsTheWait) {
    Engine::GameObject& object = world.CreateObject("Gun");
    auto& weapon = object.AddComponent<TallyWeapon>();
    weapon.timeBetweenUses = 0.5f;
    weapon.WeaponInputStart();
    Run(2);
    weapon.TurnWeaponOff();
    EXPECT_FALSE(weapon.TriggerHeld());
    EXPECT_EQ(weapon.turnOffs, 1);
    weapon.WeaponInputStart(); // too early
    Run(2);
    EXPECT_EQ(weapon.uses, (std::vector<int64_t>{0}));
    Run(1);
    EXPECT_EQ(weapon.uses, (std::vector<int64_t>{0, 5}));
}

TEST_F(WeaponTest, AnInactiveWeaponIsNotUsed) {
    Engine::GameObject& object = world.CreateObject("Gun");
    auto& weapon = object.AddComponent<TallyWeapon>();
    object.SetActive(false);
    weapon.WeaponInputStart();
    EXPECT_TRUE(weapon.uses.empty());
}

} // namespace
