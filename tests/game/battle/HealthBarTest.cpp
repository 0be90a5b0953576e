#include "BattleFixture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "game/battle/UIHealthBarProgress.hpp"

using namespace BattleTests;
using Engine::Vector2;
using Engine::Vector3;
using Tessivar::Battle::ElementalHealth;
using Tessivar::Battle::UIHealthBarProgress;

namespace {

/// The bars move in steps of 0.02 s, a fifth of their 0.1 s move: one frame covers 1 - 0.8² = 36 % of
/// the way with ease out-quad.
constexpr float BarStep = 0.02f;
constexpr float OneFrameOfMove = 0.36f;

class HealthBarTest : public BattleTest {
protected:
    /// A top-down camera over the origin that sees 2 × 5.625 by 2 × 10 world units, a 1080 × 1920 canvas
    /// with the "HealthBar" container at its centre, and a bar template.
    HealthBarTest() {
        Container();
        ActiveLevelManager();
        Engine::GameObject& cameraObject = world.CreateObject("Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.transform.SetPosition({0, 20, 0});
        cameraObject.transform.SetEulerAngles({90, 0, 0});
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.orthographicSize = 10;

        Engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        container = &world.CreateObject("Bars", &canvas);
        container->tag = ElementalHealth::HealthBarTag;
        container->AddComponent<Engine::RectTransform>();

        Engine::GameObject& bar = world.Templates().Create("Bar");
        bar.AddComponent<Engine::RectTransform>();
        bar.AddComponent<Engine::CanvasGroup>();
        barTemplate = &bar.AddComponent<UIHealthBarProgress>();
        Engine::GameObject& fill = world.CreateObject("Fill", &bar);
        barTemplate->fillBar = &fill.AddComponent<Engine::RectTransform>();
        fill.AddComponent<Engine::Image>();
    }

    /// A character with 10 initial and 20 maximum health and a bar 50 units above it.
    TopDown::Character& Character(Vector3 position, bool withBar = true) {
        FighterDef def{"Enemy", position};
        def.health = 10;
        auto& character = Fighter(def);
        auto& health = HealthOf(character);
        health.maximumHealth = 20;
        if (withBar) {
            health.healthBarPrerfab = barTemplate;
            health.healthBarPositionOffset = {0, 50};
        }
        return character;
    }
    static UIHealthBarProgress& Bar(const TopDown::Character& character) {
        UIHealthBarProgress* bar = HealthOf(character).HealthBar();
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    static Vector2 Position(const UIHealthBarProgress& bar) {
        return bar.Owner().GetComponent<Engine::RectTransform>()->AnchoredPosition();
    }
    static float Alpha(const UIHealthBarProgress& bar) {
        return bar.Owner().GetComponent<Engine::CanvasGroup>()->Alpha();
    }
    static float Fill(const UIHealthBarProgress& bar) {
        return bar.fillBar->Owner().GetComponent<Engine::Image>()->FillAmount();
    }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-2f);
        EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    }

    Engine::GameObject* container = nullptr;
    UIHealthBarProgress* barTemplate = nullptr;
};

TEST_F(HealthBarTest, TheBarIsMadeUnderTheContainerAndPlacedAtOnceAboveItsCharacter) {
    // Half way to the right edge and a quarter of the way up from the centre: viewport (0.75, 0.625).
    TopDown::Character& character = Character({2.8125f, 0, 2.5f});
    Run(1, BarStep);
    UIHealthBarProgress& bar = Bar(character);
    EXPECT_EQ(bar.Owner().Parent(), container);
    EXPECT_EQ(bar.Health(), &HealthOf(character));
    EXPECT_EQ(bar.PositionCorrection(), (Vector2{0, 50}));
    ExpectNear(Position(bar), {0.75f * 1080 - 540, 0.625f * 1920 - 960 + 50});
    EXPECT_EQ(container->ChildCount(), 1u);
}

TEST_F(HealthBarTest, OnAWideScreenTheBarIsWhereTheCameraShowsItsCharacter) {
    // A 1920 x 1080 screen shows 2 x 17.78 by 2 x 10 world units: x 8.889 is half way to the right edge.
    world.Service<Engine::Screen>().SetSize({1920, 1080});
    TopDown::Character& character = Character({80.0f / 9.0f, 0, 2.5f});
    Run(1, BarStep);
    const Vector2 canvas = Engine::RectTransform::NearestCanvasRect(*container)->Size();
    ExpectNear(Position(Bar(character)), {0.25f * canvas.x, 0.125f * canvas.y + 50});
}

TEST_F(HealthBarTest, ANewBarCorrectsByTwoHundredUnitsUntilBound) {
    EXPECT_EQ(UIHealthBarProgress().PositionCorrection(), (Vector2{0, 200}));
}

TEST_F(HealthBarTest, TheFillIsCurrentOverInitialHealthAndFullAboveIt) {
    TopDown::Character& character = Character({});
    Run(2, BarStep);
    struct Case {
        int health;
        float fill;
    };
    const Case cases[] = {{10, 1.0f}, {5, 0.5f}, {3, 0.3f}, {1, 0.1f}, {15, 1.0f}, {20, 1.0f}};
    for (const auto& c : cases) {
        HealthOf(character).SetHealth(c.health);
        Run(1, BarStep);
        EXPECT_FLOAT_EQ(Fill(Bar(character)), c.fill) << c.health;
        EXPECT_FLOAT_EQ(Alpha(Bar(character)), 1);
    }
}

TEST_F(HealthBarTest, TheBarTrailsItsCharacterWithAMoveRestartedEveryFrame) {
    TopDown::Character& character = Character({});
    Run(2, BarStep);
    UIHealthBarProgress& bar = Bar(character);
    const Vector2 start = Position(bar);
    ExpectNear(start, {0, 50});
    // 4.5 world units right is 0.4 of the view's width: 432 canvas units.
    character.Owner().transform.SetPosition({4.5f, 0, 0});
    const Vector2 target{432, 50};
    Run(1, BarStep);
    const Vector2 first = Position(bar);
    ExpectNear(first, start + (target - start) * OneFrameOfMove);
    Run(1, BarStep);
    ExpectNear(Position(bar), first + (target - first) * OneFrameOfMove);
    Run(40, BarStep);
    ExpectNear(Position(bar), target);
}

TEST_F(HealthBarTest, AtZeroHealthTheBarHidesAndStaysAndARevivalShowsItAgain) {
    TopDown::Character& character = Character({});
    Run(2, BarStep);
    UIHealthBarProgress& bar = Bar(character);
    HealthOf(character).SetHealth(5);
    character.Owner().transform.SetPosition({4.5f, 0, 0});
    Run(1, BarStep); // a move is under way
    const Vector2 atDeath = Position(bar);
    HealthOf(character).Kill();
    Run(1, BarStep);
    EXPECT_FLOAT_EQ(Alpha(bar), 0);
    ExpectNear(Position(bar), atDeath);
    character.Owner().transform.SetPosition({-4.5f, 0, 0});
    Run(10, BarStep);
    EXPECT_FLOAT_EQ(Alpha(bar), 0);
    ExpectNear(Position(bar), atDeath);
    EXPECT_FLOAT_EQ(Fill(bar), 0.5f);

    HealthOf(character).Revive();
    Run(1, BarStep);
    EXPECT_FLOAT_EQ(Alpha(bar), 1);
    EXPECT_FLOAT_EQ(Fill(bar), 1);
    EXPECT_EQ(container->ChildCount(), 1u);
}

TEST_F(HealthBarTest, WithoutATemplateThereIsNoBarAndDamageWorksTheSame) {
    TopDown::Character& character = Character({}, false);
    auto& attacker = Fighter({"Hero", {}, TopDown::CharacterType::Player, EElementType::Fire, 1});
    Run(2, BarStep);
    EXPECT_EQ(HealthOf(character).HealthBar(), nullptr);
    EXPECT_EQ(container->ChildCount(), 0u);
    HealthOf(character).Damage(5, &attacker.Owner(), 0, 0);
    EXPECT_EQ(HealthOf(character).CurrentHealth(), 7);
}

TEST_F(HealthBarTest, ACharacterDestroyedOnDeathLeavesItsBarHidden) {
    TopDown::Character& character = Character({});
    HealthOf(character).removalOnDeath = TopDown::DeathRemoval::Destroy;
    Run(2, BarStep);
    UIHealthBarProgress* bar = &Bar(character);
    HealthOf(character).Kill();
    Run(3, BarStep);
    ASSERT_EQ(container->ChildCount(), 1u);
    EXPECT_EQ(bar->Health(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(*bar), 0);
}

TEST_F(HealthBarTest, AMissingContainerIsReportedAndTheCharacterFightsOn) {
    container->tag = "Untagged";
    TopDown::Character& character = Character({});
    auto& attacker = Fighter({"Hero", {}, TopDown::CharacterType::Player, EElementType::Fire, 1});
    errorsExpected = true;
    Run(2, BarStep);
    const auto errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"HealthBar\""), std::string::npos) << errors[0];
    EXPECT_EQ(HealthOf(character).HealthBar(), nullptr);
    HealthOf(character).Damage(5, &attacker.Owner(), 0, 0);
    EXPECT_EQ(HealthOf(character).CurrentHealth(), 7);
}

} // namespace
