#include "game/battle/encounters/HealthBox.hpp"

#include "EncounterFixture.hpp"
#include "action/health/Health.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace EncounterTests;
using Tessivar::Battle::HealthBox;

namespace {

class HealthBoxTest : public EncounterTest {
protected:
    /// The level's hero: a player character placed in the scene with the given health.
    TopDown::Health& PlaceHero(int initial, int maximum) {
        Engine::GameObject& object = world.CreateObject("Hero");
        object.SetActive(false);
        object.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::Player;
        auto& health = object.AddComponent<TopDown::Health>();
        health.initialHealth = initial;
        health.maximumHealth = maximum;
        object.SetActive(true);
        // Placed in the scene, it becomes the hero at the level manager's first frame; later cases of a
        // table replace the hero in the list the manager filled then.
        level->sceneCharacters = {object.GetComponent<TopDown::Character>()};
        level->players = level->sceneCharacters;
        return health;
    }
    HealthBox& PlaceBox(float amount) {
        Engine::GameObject& object = world.CreateObject("Box");
        object.SetActive(false);
        effect = &world.CreateObject("Sparkle");
        effect->SetActive(false);
        auto& box = object.AddComponent<HealthBox>();
        box.health = amount;
        box.effect = effect;
        object.SetActive(true);
        return box;
    }
    Engine::GameObject* effect = nullptr;
};

TEST_F(HealthBoxTest, TheBoxHealsUpToTheInitialHealthCutToAWholeNumber) {
    struct Case {
        const char* name;
        float amount;
        int initial, maximum, current;
        int expected;
    };
    const Case cases[] = {
        {"capped at the initial health", 50, 100, 100, 80, 100},
        {"fully added below it", 50, 100, 100, 30, 80},
        {"the initial health caps, not the maximum", 50, 100, 150, 80, 100},
        {"a fraction is cut off", 10.9f, 100, 100, 30, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TopDown::Health& hero = PlaceHero(c.initial, c.maximum);
        HealthBox& box = PlaceBox(c.amount);
        Frames(1);
        hero.SetHealth(c.current);
        box.OnHealth();
        EXPECT_TRUE(box.IsUsed());
        Frames(4);
        EXPECT_EQ(hero.CurrentHealth(), c.expected);
        for (Engine::GameObject* object : {&hero.Owner(), &box.Owner(), effect})
            world.DestroyNow(*object);
    }
}

TEST_F(HealthBoxTest, TheBoxHealsAfterTwoTenthsOfASecondThenVanishesASecondLaterAndHealsOnlyOnce) {
    TopDown::Health& hero = PlaceHero(100, 100);
    HealthBox& box = PlaceBox(50);
    Frames(2);
    hero.SetHealth(30);
    box.OnHealth(); // between frames 2 and 3

    RunToFrame(5);
    EXPECT_EQ(hero.CurrentHealth(), 30);
    EXPECT_FALSE(effect->ActiveSelf());
    RunToFrame(6);
    EXPECT_EQ(hero.CurrentHealth(), 80);
    EXPECT_TRUE(effect->ActiveSelf());

    hero.SetHealth(30);
    box.OnHealth();
    RunToFrame(25);
    EXPECT_TRUE(box.Owner().ActiveSelf());
    RunToFrame(26);
    EXPECT_FALSE(box.Owner().ActiveSelf()) << "gone 1.2 s after the touch";
    EXPECT_EQ(hero.CurrentHealth(), 30) << "the second touch healed nothing";
}

TEST_F(HealthBoxTest, ABoxWithoutAHeroLogsItsErrorAndDoesNotVanish) {
    HealthBox& box = PlaceBox(50);
    Frames(1);
    box.OnHealth();
    Frames(30);
    EXPECT_THAT(ErrorsWith("Tessivar.Battle.HealthBox on 'Box'"),
                ::testing::ElementsAre(::testing::HasSubstr("no hero")));
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_TRUE(box.Owner().ActiveSelf());
}

} // namespace
