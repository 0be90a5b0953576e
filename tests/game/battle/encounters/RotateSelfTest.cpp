#include "EncounterFixture.hpp"
#include "game/battle/encounters/Rotate_self.hpp"

#include <gtest/gtest.h>

using namespace EncounterTests;

namespace {

TEST_F(EncounterTest, RotateSelfTurnsByItsSpeedAndRestartsAtZeroPast360) {
    Engine::GameObject& parent = world.CreateObject("Turned room");
    parent.transform.SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    Engine::GameObject& object = world.CreateObject("Crystal", &parent);
    auto& spin = object.AddComponent<Rotate_self>();
    spin.speed = 100;
    spin.x = 20;
    spin.z = 10;
    // 50, 100, ..., 350, then 400 is past 360 and restarts at 0 (not 40), then counts up again.
    const float expected[] = {50, 100, 150, 200, 250, 300, 350, 0, 50, 100};
    for (float angle : expected) {
        world.Tick(0.5f);
        SCOPED_TRACE("frame " + std::to_string(world.Time().frameCount));
        EXPECT_FLOAT_EQ(spin.num, angle);
        // The world rotation, not the local one, is set, whatever the parent's turn.
        const Engine::Quaternion want = Engine::Quaternion::Euler(20, angle, 10);
        const Engine::Quaternion got = object.transform.Rotation();
        const float dot = want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w;
        EXPECT_NEAR(std::abs(dot), 1.0f, 1e-5f);
    }
}

} // namespace
