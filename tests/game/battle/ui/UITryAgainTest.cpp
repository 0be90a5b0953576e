#include "game/battle/ui/UITryAgain.hpp"

#include "ScreenFixture.hpp"
#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "action/managers/GUIManager.hpp"
#include "action/managers/LevelManager.hpp"
#include "game/battle/ui/UILose.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace BattleUiTests;
using Tessivar::Battle::UI::UILose;
using Tessivar::Battle::UI::UITryAgain;

namespace {

/// A dungeon after the level started: the hero (placed in the scene, facing North at (3, 0, 4)) as the
/// level manager's first player, the GUI manager with the second chance as its death screen (shown
/// 10 ticks after a death), and the defeat screen, both inactive.
class UITryAgainTest : public ScreenTest {
protected:
    static constexpr int DeathScreenTicks = 10;

    UITryAgainTest() {
        Engine::GameObject& heroObject = world.CreateObject("Hero");
        heroObject.SetActive(false);
        hero = &heroObject.AddComponent<TopDown::Character>();
        hero->characterType = TopDown::CharacterType::Player;
        health = &heroObject.AddComponent<TopDown::Health>();
        health->initialHealth = 50;
        health->maximumHealth = 80;
        heroObject.SetActive(true);
        hero->RespawnAt(Engine::Vector3{3, 0, 4}, TopDown::FacingDirection::North);

        Engine::GameObject& levelObject = world.CreateObject("Level");
        levelObject.SetActive(false);
        levelObject.AddComponent<TopDown::LevelManager>().sceneCharacters = {hero};
        levelObject.SetActive(true);

        battleMusic = &Music("BattleMusic", true);
        lose = &Screen<UILose>("Lose");
        loseButton = &Make<Engine::Button>("Continue", &lose->Owner());
        SetRef(*lose, "continueBtn", *loseButton);
        SetRef(*lose, "battleMusic", *battleMusic);

        offer = &Screen<UITryAgain>("TryAgain");
        fill = &Make<Engine::Image>("Fill", &offer->Owner());
        seconds = &Make<Engine::TextLabel>("Seconds", &offer->Owner());
        resurrect = &Make<Engine::Button>("Resurrect", &offer->Owner());
        SetRef(*offer, "fill", *fill);
        SetRef(*offer, "seconds", *seconds);
        SetRef(*offer, "resurrectBtn", *resurrect);
        SetRef(*offer, "losePanel", *lose);

        gui = &Make<TopDown::GUIManager>("GUI");
        gui->screens = {{TopDown::GUIManager::DeathScreen, &offer->Owner()}};
        gui->deathScreenDelay = DeathScreenTicks * Tick;
        Frames(1);
    }

    /// The hero dies; the framework shows its death screen after its delay.
    void Die() {
        health->Kill();
        Frames(DeathScreenTicks);
    }
    bool OfferShown() const { return offer->Owner().ActiveInHierarchy(); }
    bool DefeatShown() const { return lose->Owner().ActiveInHierarchy(); }

    TopDown::Character* hero = nullptr;
    TopDown::Health* health = nullptr;
    Engine::AudioSource* battleMusic = nullptr;
    UILose* lose = nullptr;
    Engine::Button* loseButton = nullptr;
    UITryAgain* offer = nullptr;
    Engine::Image* fill = nullptr;
    Engine::TextLabel* seconds = nullptr;
    Engine::Button* resurrect = nullptr;
    TopDown::GUIManager* gui = nullptr;
};

TEST_F(UITryAgainTest, CountsDownFiveSecondsInTicksOfThreeHundredthsThenShowsTheDefeat) {
    Die();
    ASSERT_TRUE(OfferShown());
    EXPECT_TRUE(offer->WasResurrect());
    EXPECT_EQ(seconds->Text(), "5");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);

    // Whole seconds left, cut toward zero, after so many ticks (points away from whole-second edges).
    struct Point {
        int tick;
        std::string seconds;
    };
    const Point points[] = {{1, "4"},  {33, "4"},  {34, "3"},  {66, "3"},  {67, "2"},
                            {99, "2"}, {101, "1"}, {133, "1"}, {134, "0"}, {166, "0"}};
    int tick = 0;
    for (const Point& point : points) {
        while (tick < point.tick) {
            Frames(1);
            ++tick;
        }
        SCOPED_TRACE(point.tick);
        EXPECT_EQ(seconds->Text(), point.seconds);
        EXPECT_NEAR(fill->FillAmount(), (5.0f - 0.03f * static_cast<float>(tick)) / 5.0f, 1e-4f);
        EXPECT_TRUE(OfferShown());
        EXPECT_FALSE(DefeatShown());
    }

    // 5 / 0.03 rounded up: the 167th tick ends the offer.
    Frames(1);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(DefeatShown());
    EXPECT_EQ(seconds->Text(), "0");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(Sdk::Analytics::Events().size(), 0u) << "the offer itself reports nothing";

    // The defeat screen does its work on its first frame.
    Frames(1);
    const Sdk::Event failed = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Fail, "0"};
    EXPECT_EQ(Sdk::Analytics::Events(), std::vector<Sdk::Event>{failed});
    EXPECT_TRUE(hero->IsDead());
}

TEST_F(UITryAgainTest, ResurrectBringsTheHeroBackWhereItFellFacingSouthAndEndsTheOffer) {
    hero->Owner().transform.SetPosition({-2, 0, 7});
    Die();
    ASSERT_TRUE(hero->IsDead());
    Frames(50);
    Click(*resurrect);

    EXPECT_FALSE(hero->IsDead());
    EXPECT_TRUE(hero->Owner().ActiveInHierarchy());
    EXPECT_EQ(health->CurrentHealth(), 80);
    EXPECT_EQ(hero->Facing(), TopDown::FacingDirection::South);
    const Engine::Vector3 at = hero->Owner().transform.Position();
    EXPECT_FLOAT_EQ(at.x, -2);
    EXPECT_FLOAT_EQ(at.z, 7);
    const Engine::Vector3 forward = hero->Owner().transform.Forward();
    EXPECT_NEAR(forward.z, -1, 1e-5f);
    EXPECT_FALSE(OfferShown());

    // Long past the offer's end: the count-down was stopped, nothing else shows.
    Frames(300);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(DefeatShown());
    EXPECT_EQ(Sdk::Analytics::Events().size(), 0u);
    EXPECT_EQ(Saved(), nullptr);
}

TEST_F(UITryAgainTest, ASecondDeathInTheSameVisitGoesStraightToTheDefeat) {
    Die();
    Frames(20);
    Click(*resurrect);
    Frames(40);
    Die();
    EXPECT_FALSE(OfferShown()) << "no second offer";
    EXPECT_TRUE(DefeatShown()) << "at once, without a count-down";
    EXPECT_EQ(seconds->Text(), "4") << "the labels keep the first offer's last tick";
    Frames(1);
    EXPECT_EQ(Sdk::Analytics::Events().size(), 1u);
}

TEST_F(UITryAgainTest, TheOfferIsMadeOnceEvenWhenNotTakenBeforeItWasHidden) {
    // Something else hides the screen during the offer; the next time it shows it is the defeat's turn.
    Die();
    Frames(10);
    offer->Owner().SetActive(false);
    Frames(200);
    EXPECT_FALSE(DefeatShown()) << "the hidden offer's count-down ended with it";
    offer->Owner().SetActive(true);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(DefeatShown());
}

TEST_F(UITryAgainTest, AnAuthoredLengthSetsTheLabelAndTheNumberOfTicks) {
    struct Case {
        float time;
        std::string opening;
        int ticks; // until the defeat shows
    };
    // The count-down subtracts 0.03 in floats: after 50 subtractions 1.5 s leaves a tiny remainder above
    // 0, so its offer lasts a 51st tick; an offer of no length ends at the first tick.
    const Case cases[] = {{2.5f, "2.5", 84}, {1.5f, "1.5", 51}, {0.0f, "0", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        world.DestroyNow(offer->Owner());
        offer = &Screen<UITryAgain>("TryAgain");
        fill = &Make<Engine::Image>("Fill", &offer->Owner());
        seconds = &Make<Engine::TextLabel>("Seconds", &offer->Owner());
        resurrect = &Make<Engine::Button>("Resurrect", &offer->Owner());
        SetRef(*offer, "fill", *fill);
        SetRef(*offer, "seconds", *seconds);
        SetRef(*offer, "resurrectBtn", *resurrect);
        SetRef(*offer, "losePanel", *lose);
        Set(*offer, "time", c.time);
        lose->Owner().SetActive(false);

        offer->Owner().SetActive(true);
        EXPECT_EQ(seconds->Text(), c.opening);
        Frames(c.ticks - 1);
        EXPECT_FALSE(DefeatShown());
        Frames(1);
        EXPECT_TRUE(DefeatShown());
        EXPECT_FALSE(std::isnan(fill->FillAmount()));
    }
}

} // namespace
