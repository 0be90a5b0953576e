#include "engine/ui/ScrollView.hpp"

#include "UiFixture.hpp"
#include "engine/ui/Draggable.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UiRaycast.hpp"

using namespace Engine;
using namespace EngineUiTests;

namespace {

/// A list 600 units wide and 300 high at (0, -700), its content's first card at (-250, -700): cards of
/// 100 x 100 every 120 units to the right, each draggable.
class ScrollViewTest : public UiFixture {
protected:
    ScrollViewTest() {
        MakeEventSystem();
        canvas = &MakeCanvas();
        list = &MakeImage(*canvas, "List", {0, -700}, {600, 300});
        list->AddComponent<RectMask>();
        view = &list->AddComponent<ScrollView>();
        content = &MakeRect(*list, "Content", {-250, 0}, {10, 10});
        view->SetContent(content->GetComponent<RectTransform>());
        view->SetStep(100);
    }
    void AddCards(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& card = MakeImage(*content, fmt::format("Card{}", cards.size()),
                                         {120.0f * static_cast<float>(cards.size()), 0});
            card.AddComponent<Draggable>();
            cards.push_back(&card);
        }
        Frame();
    }
    float ContentX() const { return content->transform.LocalPosition().x; }

    GameObject* canvas = nullptr;
    GameObject* list = nullptr;
    GameObject* content = nullptr;
    ScrollView* view = nullptr;
    std::vector<GameObject*> cards;
};

// Eight cards reach from -300 to 640 at rest: 340 units lie beyond the right edge at 300.
TEST_F(ScrollViewTest, StepsScrollUpToTheFarEndAndBackToTheStartButNoFurther) {
    AddCards(8);
    struct Case {
        Vector2 steps;
        float offset;
    } cases[] = {
        {{1, 0}, -100}, {{2, 0}, -300},  {{1, 0}, -340},
        {{5, 0}, -340}, {{-1, 0}, -240}, {{0, -1}, -140}, // a sideways list takes the wheel's usual axis too
        {{-10, 0}, 0},  {{-1, 0}, 0},    {{0, 3}, -300},
    };
    for (const Case& c : cases) {
        view->ScrollBy(c.steps);
        EXPECT_FLOAT_EQ(view->Offset().x, c.offset) << c.steps.x << ", " << c.steps.y;
        EXPECT_FLOAT_EQ(ContentX(), -250 + c.offset);
        EXPECT_FLOAT_EQ(view->Offset().y, 0) << "the list does not scroll upright";
    }
}

TEST_F(ScrollViewTest, ContentThatFitsNeverMovesAndLeavesSidewaysDragsToItsCards) {
    AddCards(4);
    view->ScrollBy({3, 0});
    DragAlong({200, -800}, {-100, -800}); // on the list, below the cards
    EXPECT_FLOAT_EQ(ContentX(), -250);
    DragAlong({-250, -700}, {-400, -700});
    EXPECT_FLOAT_EQ(ContentX(), -250);
    EXPECT_FLOAT_EQ(cards[0]->transform.LocalPosition().x, -150) << "the card itself was dragged";
}

TEST_F(ScrollViewTest, DragsScrollTheListSidewaysAndLiftCardsUpwards) {
    AddCards(8);
    // On the list's own ground, below the cards.
    DragAlong({200, -800}, {0, -800});
    EXPECT_FLOAT_EQ(view->Offset().x, -200);
    // Sideways on a card: the list takes the drag, the card stays in its cell.
    DragAlong({-210, -700}, {-310, -700});
    EXPECT_FLOAT_EQ(view->Offset().x, -300);
    EXPECT_EQ(cards[2]->transform.LocalPosition(), (Vector3{240, 0, 0}));
    // Upwards on a card: the card goes with the pointer, the list stays.
    const Vector2 card3{-190, -700};
    DragAlong(card3, card3 + Vector2{0, 400});
    EXPECT_FLOAT_EQ(view->Offset().x, -300);
    EXPECT_EQ(cards[3]->transform.LocalPosition(), (Vector3{360, 400, 0}));
    // Past the end, the list stops.
    DragAlong({250, -800}, {-450, -800});
    EXPECT_FLOAT_EQ(view->Offset().x, -340);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheListUnderThePointerAndKeysEveryListThatShows) {
    AddCards(8);
    input.Wheel(ToScreen({0, -700}), {0, 1});
    Frame();
    EXPECT_FLOAT_EQ(view->Offset().x, -100);
    input.Wheel(ToScreen({0, 500}), {0, 1});
    Frame();
    EXPECT_FLOAT_EQ(view->Offset().x, -100) << "a wheel away from the list";
    input.Scroll({2, 0});
    Frame();
    EXPECT_FLOAT_EQ(view->Offset().x, -300);
    list->SetActive(false);
    input.Scroll({-2, 0});
    Frame();
    list->SetActive(true);
    EXPECT_FLOAT_EQ(view->Offset().x, -300) << "a hidden list";
}

TEST_F(ScrollViewTest, OutsideTheMaskThePointerFindsNothingOfTheList) {
    AddCards(8);
    // Card 5 covers 300 to 400, its left edge on the list's right edge; card 4 covers 180 to 280.
    EXPECT_EQ(RaycastTop(world, ToScreen({350, -700})), nullptr);
    EXPECT_EQ(RaycastTop(world, ToScreen({250, -700})), cards[4]);
    view->ScrollBy({1, 0});
    EXPECT_EQ(RaycastTop(world, ToScreen({250, -700})), cards[5]);
}

TEST_F(ScrollViewTest, ShowingACardScrollsAsLittleAsNeededAndLosingCardsScrollsBack) {
    AddCards(8);
    view->ShowInView(*cards[7]->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(view->Offset().x, -340);
    view->ShowInView(*cards[6]->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(view->Offset().x, -340) << "already in sight";
    view->ShowInView(*cards[1]->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(view->Offset().x, -120);
    view->ScrollBy({9, 0});
    for (int i = 4; i < 8; ++i)
        cards[static_cast<std::size_t>(i)]->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(view->Offset().x, 0) << "four cards fit: back to the start";
    EXPECT_FLOAT_EQ(ContentX(), -250);
}

} // namespace
