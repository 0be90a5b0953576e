#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRaycast.hpp"

using namespace Engine;
using namespace EngineUiTests;

namespace {

class RaycastTest : public UiFixture {
protected:
    RaycastTest() {
        // Made first but sorted above the main canvas.
        GameObject& overlay = MakeCanvas("Overlay");
        overlay.GetComponent<Canvas>()->SetSortOrder(1);
        MakeImage(overlay, "Banner", {0, 600});

        GameObject& main = MakeCanvas("Main");
        GameObject& back = MakeImage(main, "Back", {0, 0}, {900, 1800});
        MakeImage(back, "Child", {-300, 0});
        MakeImage(main, "Left", {300, 0});
        MakeImage(main, "Right", {350, 0});
        MakeImage(main, "Ghost", {-300, 300}).GetComponent<Image>()->SetRaycastTarget(false);
        GameObject& through = MakeRect(main, "Through", {300, 300}, {200, 200});
        through.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        MakeImage(through, "Behind glass", {0, 0});
        MakeImage(main, "Hidden", {-300, -300}).SetActive(false);
        MakeImage(main, "Switched off", {300, -300}).GetComponent<Image>()->SetEnabled(false);
        MakeRect(main, "Label", {0, -600}).AddComponent<TextLabel>().SetText("Lv.1");
        MakeRect(main, "Bare", {0, 300}); // a rectangle without a graphic is not hit
        MakeImage(main, "Top", {0, 600});
    }
};

TEST_F(RaycastTest, PicksTheTopmostGraphicUnderThePoint) {
    struct Case {
        Vector2 units;
        const char* expected; // null: nothing
    } cases[] = {
        {{-300, 0}, "Child"},   // a child covers its parent
        {{0, 0}, "Back"},       // the parent where no child is
        {{280, 0}, "Left"},     // only the earlier sibling is here
        {{325, 0}, "Right"},    // the later sibling covers the earlier one
        {{-300, 300}, "Back"},  // not a raycast target: the pointer reaches what is beneath
        {{300, 300}, "Back"},   // a group that does not block raycasts lets the pointer through
        {{-300, -300}, "Back"}, // inactive
        {{300, -300}, "Back"},  // graphic disabled
        {{0, -600}, "Label"},   // text labels are graphics too
        {{0, 300}, "Back"},     // a rectangle alone is not hit
        {{0, 600}, "Banner"},   // the canvas with the higher sort order is on top
        {{480, 980}, nullptr},  // outside everything
    };
    for (const Case& c : cases) {
        GameObject* hit = RaycastTop(world, ToScreen(c.units));
        EXPECT_EQ(hit ? hit->name : std::string("nothing"), c.expected ? c.expected : "nothing")
            << "at " << c.units.x << ", " << c.units.y;
    }
}

TEST_F(RaycastTest, ADisabledCanvasOrALowerSortOrderUncoversWhatLiesBeneath) {
    Canvas& overlay = *world.ActiveScene().FindRoot("Overlay")->GetComponent<Canvas>();
    overlay.SetSortOrder(-1);
    EXPECT_EQ(RaycastTop(world, ToScreen({0, 600}))->name, "Top");
    overlay.SetSortOrder(0); // equal orders: the later canvas in the hierarchy is on top
    EXPECT_EQ(RaycastTop(world, ToScreen({0, 600}))->name, "Top");
    overlay.SetSortOrder(5);
    overlay.SetEnabled(false);
    EXPECT_EQ(RaycastTop(world, ToScreen({0, 600}))->name, "Top");
}

} // namespace
