#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/system/Folders.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiInput.hpp"
#include "game/data/ConfigData.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/menu/MenuTypes.hpp"
#include "sdk/Analytics.hpp"
#include "tests/game/support/SceneQueries.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace MenuTests {

using Tessivar::Configs::ConfigData;
using Tessivar::Configs::ConfigElements;
using Tessivar::Configs::ConfigLevels;
using Tessivar::Configs::EElementObtainingType;
using Tessivar::Configs::EElementType;
using Tessivar::Profiles::PlayerProfile;

/// One recipe of the listed ingredients, one card each.
inline ConfigElements::Receipt Recipe(std::vector<EElementType> kinds) {
    std::vector<ConfigElements::Receipt::Ingredient> rows;
    for (EElementType kind : kinds)
        rows.emplace_back(kind, 1);
    return ConfigElements::Receipt(std::move(rows));
}

/// The configuration the menu tests share. Damage lists name one victim each (first entries matter):
/// Fire hits Ice, Water hits Fire, Ice hits Water, Lava hits Air, Stone hits Soil, Air hits nobody.
/// Water is crafted from Fire and Ice; Lava's first recipe has one ingredient; Stone is crafted but has
/// no recipe; Ice is looted although it lists a recipe.
inline ConfigData MenuConfig() {
    using Row = ConfigElements::Element;
    using Damage = Row::Damage;
    const auto loot = EElementObtainingType::Loot;
    const auto craft = EElementObtainingType::Craft;
    std::vector<Row> rows = {
        Row({.type = EElementType::Fire,
             .icon = "icon_fire",
             .title = "Fire",
             .obtainingType = loot,
             .damageToMultiplier = {Damage{EElementType::Ice, 1.5f}},
             .baseDamageMultiplierTo = 0.75f,
             .baseDamageMultiplierFrom = 1.2f,
             .startedCount = 3}),
        Row({.type = EElementType::Water,
             .icon = "icon_water",
             .title = "Water",
             .obtainingType = craft,
             .receipts = {Recipe({EElementType::Fire, EElementType::Ice})},
             .damageToMultiplier = {Damage{EElementType::Fire, 1.25f}},
             .baseDamageMultiplierTo = 0.5f,
             .baseDamageMultiplierFrom = 1.0f}),
        Row({.type = EElementType::Ice,
             .icon = "icon_ice",
             .title = "Ice",
             .obtainingType = loot,
             .receipts = {Recipe({EElementType::Water, EElementType::Air})},
             .damageToMultiplier = {Damage{EElementType::Water, 0.5f}},
             .baseDamageMultiplierTo = 0.6f,
             .baseDamageMultiplierFrom = 0.8f,
             .startedCount = 2}),
        Row({.type = EElementType::Air,
             .icon = "icon_air",
             .title = "Air",
             .obtainingType = loot,
             .baseDamageMultiplierTo = 0.5f,
             .baseDamageMultiplierFrom = 1.1f}),
        Row({.type = EElementType::Lava,
             .icon = "icon_lava",
             .title = "Lava",
             .obtainingType = craft,
             .receipts = {Recipe({EElementType::Fire}), Recipe({EElementType::Ice, EElementType::Air})},
             .damageToMultiplier = {Damage{EElementType::Air, 2.0f}}}),
        Row({.type = EElementType::Stone,
             .icon = "icon_stone",
             .title = "Stone",
             .obtainingType = craft,
             .damageToMultiplier = {Damage{EElementType::Soil, 1.0f}}}),
    };
    std::vector<ConfigLevels::Level> levels = {
        ConfigLevels::Level({.costUpgrade = 100, .cardAmount = 5}),
        ConfigLevels::Level(
            {.costUpgrade = 150, .cardAmount = 10, .damageMultiplierTo = 1.1f, .damageMultiplierFrom = 0.9f}),
        ConfigLevels::Level({.costUpgrade = 200,
                             .cardAmount = 20,
                             .damageMultiplierTo = 1.25f,
                             .damageMultiplierFrom = 0.8f}),
    };
    // Dungeon 0 sends Water enemies, dungeon 1 Ice ones.
    std::vector<Tessivar::Configs::ConfigDungeons::Dungeon> dungeons = {
        Tessivar::Configs::ConfigDungeons::Dungeon({.scene = "Dungeon1", .enemyType = EElementType::Water}),
        Tessivar::Configs::ConfigDungeons::Dungeon({.scene = "Dungeon2", .enemyType = EElementType::Ice}),
    };
    return ConfigData({.elements = ConfigElements(std::move(rows)),
                       .levels = ConfigLevels(std::move(levels)),
                       .dungeons = Tessivar::Configs::ConfigDungeons(std::move(dungeons))});
}

/// A world with the menu's types, a 1000 x 2000 pixel screen, a fresh data folder and a started game
/// container holding `MenuConfig()` and an empty profile (the one it started with is kept in `newProfile`).
/// The fixture scenes' canvases are 1000 x 2000 units centred on the origin, so canvas point (x, y) is screen
/// pixel (x + 500, y + 1000); the cards' canvas is scaled by 0.01, so there it is also world point (x / 100,
/// y / 100).
class MenuFixture : public ::testing::Test {
protected:
    static constexpr float Step = 1.0f / 60;

    MenuFixture() {
        Tessivar::RegisterMenuTypes();
        Sdk::Analytics::Reset();
        world.SetContentRoot(std::filesystem::path(ELEMENTS_TEST_FIXTURES) / "menu");
        world.Service<Engine::Screen>().SetSize({1000, 2000});
        // As the scene authors it: the configuration is there before the container starts.
        Engine::GameObject& holder = world.CreateObject("Container");
        holder.SetActive(false);
        container = &holder.AddComponent<Tessivar::Common::DependencyContainer>();
        container->Config = std::make_shared<const ConfigData>(MenuConfig());
        holder.SetActive(true);
        newProfile = container->PlayerProfile;
        container->PlayerProfile = std::make_shared<PlayerProfile>();
    }

    PlayerProfile& Profile() { return *container->PlayerProfile; }
    /// Gives the profile an entry of `type` with that level and card count.
    void Own(EElementType type, int level, int count) {
        Profile().AddElement(type, count);
        Profile().GetElement(type)->level = level;
    }

    /// The object at a path of names from a root of the active scene ("Canvas/Card/Body").
    Engine::GameObject& Find(const std::string& path) { return SceneTests::FindByPath(world, path); }
    template <class T> T& Get(const std::string& path) { return SceneTests::GetByPath<T>(world, path); }

    void Frame() { world.Tick(Step); }
    static Engine::Vector2 ToScreen(Engine::Vector2 canvas) { return {canvas.x + 500, canvas.y + 1000}; }
    /// Down and up at one canvas point, handed out in one frame.
    void Tap(Engine::Vector2 canvas) {
        input.PointerDown(ToScreen(canvas));
        input.PointerUp(ToScreen(canvas));
        Frame();
    }

    /// The profile as the save file holds it, or null when there is none.
    std::shared_ptr<PlayerProfile> Saved() { return SceneTests::SavedProfile(); }

    Engine::ScopedDataFolder data;
    Engine::World world;
    Engine::UiInput& input = world.Service<Engine::UiInput>();
    Tessivar::Common::DependencyContainer* container = nullptr;
    /// The profile the container made at start from the configuration, as a first run has it.
    std::shared_ptr<PlayerProfile> newProfile;
};

} // namespace MenuTests
