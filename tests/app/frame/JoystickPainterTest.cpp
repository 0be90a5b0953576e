/*
 * Checks how a held touch joystick appears in the description of a frame. The fixture builds a
 * world that can be described, the tests move the joystick service of that world, and Describe
 * then reads the result. Touches count y from the bottom of the screen and frame items from the
 * top, so expected heights are flipped.
 */
#include "action/character/Character.hpp"
#include "action/managers/LevelManager.hpp"
#include "app/controls/TouchJoystick.hpp"
#include "app/frame/DescribeFrame.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Screen.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <variant>

namespace {

/// A level with a hero and nothing else on a screen of 1000 x 500 pixels, where the joystick reaches 70.
class JoystickPainterTest : public ::testing::Test {
protected:
    JoystickPainterTest() {
        world.Service<Engine::Screen>().SetSize({1000, 500});
        Engine::GameObject& hero = world.CreateObject("Hero");
        hero.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::Player;
        Engine::GameObject& level = world.CreateObject("Level");
        // Inactive while the character list is filled, so the level already has its hero when it
        // becomes active.
        level.SetActive(false);
        level.AddComponent<TopDown::LevelManager>().sceneCharacters = {
            hero.GetComponent<TopDown::Character>()};
        level.SetActive(true);
        world.Tick(0.05f);
    }
    Frame::FrameDescription Describe() { return Frame::DescribeFrame(world, {1000, 500}, {}); }

    Engine::World world;
    // Fetched from the world, so it must stay declared after it.
    Controls::TouchJoystick& joystick = world.Service<Controls::TouchJoystick>();
};

TEST_F(JoystickPainterTest, TheRingSitsWhereTheThumbLandedAndTheKnobUnderTheThumbOverAll) {
    // The baseline lets the test count just what the joystick adds, whatever else the frame holds.
    const std::size_t without = Describe().items.size();
    joystick.Down({300, 100}); // 400 pixels from the frame's top
    // The thumb is 300 pixels above the landing point but the knob may go only 70, so it is
    // expected at 400 - 70 = 330 from the top.
    joystick.Move({300, 400}); // far above: the knob stops at the rim
    const Frame::FrameDescription frame = Describe();
    ASSERT_EQ(frame.items.size(), without + 2);
    // Later items lie over earlier ones, so the knob has to come last.
    const Frame::Item& ring = frame.items[frame.items.size() - 2];
    const Frame::Item& knob = frame.items.back();
    EXPECT_EQ(ring.layer, Frame::Layer::Ui);
    const auto& outline = std::get<Frame::Polygon>(ring.shape);
    ASSERT_FALSE(outline.points.empty());
    EXPECT_TRUE(outline.outline.has_value());
    for (const Frame::Point& p : outline.points)
        EXPECT_NEAR(std::hypot(p.x - 300, p.y - 400), 70, 1e-3f);
    const auto& disc = std::get<Frame::Disc>(knob.shape);
    EXPECT_NEAR(disc.center.x, 300, 1e-3f);
    EXPECT_NEAR(disc.center.y, 330, 1e-3f);
    EXPECT_GT(disc.radius, 10);
    EXPECT_LT(disc.radius, 70);

    joystick.Up();
    EXPECT_EQ(Describe().items.size(), without) << "gone when the thumb lifts";
}

} // namespace
