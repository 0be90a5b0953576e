#include "engine/ui/WideLayout.hpp"

#include "UiFixture.hpp"

#include <string>

using namespace Engine;
using namespace EngineUiTests;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

/// A canvas authored at 1000 x 2000 with a card in the middle column and a band along the bottom, each with
/// a second placement for a wide window: the card in the upper left corner, the band on the right half.
class WideLayoutTest : public UiFixture {
protected:
    void Build() {
        canvasObject = &world.CreateObject("Canvas");
        canvasObject->SetActive(
            false); // as a scene file is read: every field is set before the canvas starts
        canvasObject->AddComponent<RectTransform>();
        card = &MakeRect(*canvasObject, "Card", {-300, -600}, {100, 100});
        SetWide(*card, {0, 1}, {0, 1}, {200, -150});
        band = &MakeRect(*canvasObject, "Band", {0, 0}, {0, 100});
        auto& bandRect = *band->GetComponent<RectTransform>();
        bandRect.SetAnchorMin({0, 0});
        bandRect.SetAnchorMax({1, 0});
        bandRect.SetPivot({0.5f, 0});
        band->transform.SetLocalPosition({0, -980, 0}); // 20 units above the bottom edge
        SetWide(*band, {0.5f, 0}, {1, 0}, {0, 20});
        end = &MakeRect(*band, "End", {0, 0}, {20, 20});
        end->GetComponent<RectTransform>()->SetAnchor({1, 0.5f});
        end->transform.SetLocalPosition({490, 50, 0}); // 10 units in from the band's right end
        auto& canvas = canvasObject->AddComponent<Canvas>();
        canvas.SetReferenceSize({1000, 2000});
        canvas.SetScaleMode(CanvasScaleMode::Expand);
        canvasObject->SetActive(true);
    }
    static void SetWide(GameObject& object, Vector2 min, Vector2 max, Vector2 position) {
        object.AddComponent<WideLayout>().SetPlacement(min, max, position);
    }
    void Show(Vector2 screen) {
        world.Service<Screen>().SetSize(screen);
        Canvas::LayOutAll(world);
    }
    /// One unit is half a pixel at both shapes used (2000 units tall on 1000 pixels).
    void ExpectTall(const std::string& when) {
        ExpectNear(Rect(*card).Center(), {100, 200}, when + ": the card in the column");
        ExpectNear(Rect(*band).min, {0, 10}, when + ": the band's left end");
        ExpectNear(Rect(*band).Max(), {500, 60}, when + ": the band's right end");
        ExpectNear(Rect(*end).Center(), {495, 35}, when + ": inside the band");
        EXPECT_FALSE(card->GetComponent<WideLayout>()->Wide()) << when;
    }
    void ExpectWide(const std::string& when) {
        ExpectNear(Rect(*card).Center(), {100, 925}, when + ": the card in the corner");
        ExpectNear(Rect(*band).min, {1000, 10}, when + ": the band from the middle");
        ExpectNear(Rect(*band).Max(), {2000, 60}, when + ": to the right edge");
        ExpectNear(Rect(*end).Center(), {1995, 35}, when + ": its child follows its right end");
        EXPECT_TRUE(card->GetComponent<WideLayout>()->Wide()) << when;
    }
    static Engine::Rect Rect(const GameObject& object) {
        return object.GetComponent<RectTransform>()->ScreenRect();
    }

    GameObject* canvasObject = nullptr;
    GameObject* card = nullptr;
    GameObject* band = nullptr;
    GameObject* end = nullptr;
};

TEST_F(WideLayoutTest, ElementsTakeTheirWidePlacementWhileTheCanvasIsWiderThanTallAndComeBackExactly) {
    Build();
    ExpectTall("at the reference shape");
    const Vector3 authored = card->transform.LocalPosition();
    Show({2000, 1000});
    ExpectWide("turned wide");
    Show({2400, 1000});
    ExpectNear(Rect(*card).Center(), {100, 925}, "wider still: the corner keeps its offset");
    ExpectNear(Rect(*band).Max(), {2400, 60}, "wider still: the band reaches the edge");
    Show({500, 1000});
    ExpectTall("turned back");
    EXPECT_EQ(card->transform.LocalPosition(), authored)
        << "the authored place, not one drifted by the turns";
    Show({1000, 1000});
    EXPECT_FALSE(card->GetComponent<WideLayout>()->Wide()) << "a square window is not wider than tall";
}

TEST_F(WideLayoutTest, ACanvasFirstLaidOutOnAWideScreenStartsWide) {
    world.Service<Screen>().SetSize({2000, 1000});
    Build();
    ExpectWide("at the first layout");
    Show({500, 1000});
    ExpectTall("turned");
}

} // namespace
