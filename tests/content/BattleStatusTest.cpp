/*
 * Plays the first room of the shipped first dungeon and holds three accounts of the fight against
 * each other: the BattleStatus computed from the world, the texts and bar the HUD shows, and the
 * test's own count of kills. The status read after the start button is the baseline for the one
 * read once the door has opened, so nothing may die between the baseline and the loop that counts.
 */
#include "ContentWorld.hpp"
#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/battle/encounters/Door.hpp"
#include "game/battle/ui/UIBattleStatus.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace ContentTests {

namespace {

using Tessivar::Battle::UI::BattleStatus;

// A path that leads nowhere gives "(missing)", so the comparison fails with a readable text. An
// object that is found must carry a TextLabel.
std::string TextAt(ContentWorld& game, std::string_view path) {
    const Engine::GameObject* object = game.Find(path);
    return object ? std::string(object->GetComponent<Engine::TextLabel>()->Text()) : "(missing)";
}

/// The first dungeon of the shipped content, from its start screen through its first room.
TEST(BattleStatusTest, TheHudShowsTheHerosHealthTheEnemiesLeftAndTheRoomsClearedAsTheFightGoes) {
    ContentWorld game;
    game.Load("Main");
    game.Load("Dungeon1");
    game.Frames(5);
    game.Tap(*game.Find("Hud/StartScreen/Plate/StartButton"));
    game.Frames(60);
    Engine::World& world = game.World();

    const BattleStatus start = BattleStatus::Of(world);
    EXPECT_GT(start.maximumHealth, 0) << "the hero is there";
    EXPECT_EQ(start.health, start.maximumHealth);
    EXPECT_GT(start.enemiesLeft, 0);
    EXPECT_EQ(start.rooms, 2) << "one door and the finish";
    EXPECT_EQ(start.roomsCleared, 0);
    EXPECT_EQ(TextAt(game, "Hud/Status/HealthBack/Fill/Health"),
              fmt::format("{}/{}", start.maximumHealth, start.maximumHealth));
    EXPECT_EQ(TextAt(game, "Hud/Status/EnemiesLeft"), fmt::format("Enemies left {}", start.enemiesLeft));
    EXPECT_EQ(TextAt(game, "Hud/Status/RoomsCleared"), "Rooms cleared 0/2");
    EXPECT_FLOAT_EQ(game.Find("Hud/Status/HealthBack/Fill")->GetComponent<Engine::Image>()->FillAmount(), 1);

    // Every enemy of the first room falls as it comes, until its door opens.
    const auto* door = world.FindObjectOfType<Tessivar::Battle::Door>();
    ASSERT_NE(door, nullptr);
    int killed = 0;
    // The bound of 3600 frames turns a door that never opens into a failed assertion below instead
    // of an endless loop.
    for (int frame = 0; frame < 60 * 60 && !door->IsOpened(); ++frame) {
        // The characters are looked up anew each frame because enemies arrive over time. Skipping
        // the dead keeps a body that is still in the world from being counted twice in killed.
        for (TopDown::Character* character : world.FindObjectsOfType<TopDown::Character>())
            if (auto* health = character->Owner().GetComponent<TopDown::Health>();
                character->characterType == TopDown::CharacterType::AI && health && !health->IsDead()) {
                health->Kill();
                ++killed;
            }
        game.Frames(1);
    }
    ASSERT_TRUE(door->IsOpened());
    // Gives the HUD one whole frame with the door already open before its texts are read.
    game.Frames(1);
    const BattleStatus cleared = BattleStatus::Of(world);
    EXPECT_EQ(cleared.roomsCleared, 1);
    EXPECT_EQ(cleared.enemiesLeft, start.enemiesLeft - killed) << "the next room's enemies are still to come";
    EXPECT_EQ(TextAt(game, "Hud/Status/RoomsCleared"), "Rooms cleared 1/2");
    EXPECT_EQ(TextAt(game, "Hud/Status/EnemiesLeft"), fmt::format("Enemies left {}", cleared.enemiesLeft));
}

} // namespace

} // namespace ContentTests
