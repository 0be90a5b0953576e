#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <cmath>
#include <limits>

using namespace Engine;
using namespace EngineUiTests;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

struct UnitCase {
    float given;
    float expected;
};
const UnitCase unitCases[] = {
    {0.25f, 0.25f}, {0, 0},         {1, 1},   {-0.5f, 0}, {1.5f, 1},
    {Infinity, 1},  {-Infinity, 0}, {NAN, 0}, // a 0 / 0 fraction (a bar with no initial health) shows as
                                              // empty
};

TEST(ImageTest, TheFillAmountIsHeldBetweenZeroAndOne) {
    World world;
    auto& image = world.CreateObject("Bar").AddComponent<Image>();
    EXPECT_EQ(image.FillAmount(), 1) << "a new image is full";
    for (const UnitCase& c : unitCases) {
        image.SetFillAmount(c.given);
        EXPECT_EQ(image.FillAmount(), c.expected) << "given " << c.given;
    }
}

TEST(CanvasGroupTest, TheAlphaIsHeldBetweenZeroAndOne) {
    World world;
    auto& group = world.CreateObject("Panel").AddComponent<CanvasGroup>();
    for (const UnitCase& c : unitCases) {
        group.SetAlpha(c.given);
        EXPECT_EQ(group.Alpha(), c.expected) << "given " << c.given;
    }
}

TEST(CanvasGroupTest, EnabledGroupsUpTheChainMultiplyAlphaAndLockInteraction) {
    World world;
    GameObject& outer = world.CreateObject("Outer");
    GameObject& middle = world.CreateObject("Middle", &outer);
    GameObject& leaf = world.CreateObject("Leaf", &middle);
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    auto& middleGroup = middle.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    middleGroup.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(outer), 0.5f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));

    outerGroup.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    outerGroup.SetEnabled(false); // a disabled group has no effect at all
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
}

} // namespace
