#pragma once

#include "action/managers/LoadingSceneManager.hpp"
#include "action/managers/LoadingScreen.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/reflect/Registry.hpp"
#include "engine/system/Folders.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvent.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/battle/ui/BattleUiTypes.hpp"
#include "game/data/ConfigData.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/PlayerProfile.hpp"
#include "sdk/Analytics.hpp"
#include "tests/game/support/SceneQueries.hpp"
#include "tests/sdk/AnalyticsTestSupport.hpp"

#include <any>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace BattleUiTests {

using Tessivar::Configs::ConfigData;
using Tessivar::Configs::EElementType;
using Tessivar::Profiles::PlayerProfile;

/// The count-down's and the loading bar's step: with it every frame is one tick of theirs.
constexpr float Tick = 0.03f;

/// The configuration the screens are shown with. Three dungeons: the cave pays 120 coins, 30 xp and
/// two Fire and one Ice card; the tower 200 coins, 45 xp and three Ice cards; the crypt (the last row)
/// 75 coins, 10 xp and one Sand card (Sand has no row in the element table, so no icon).
inline ConfigData ScreenConfig() {
    using namespace Tessivar::Configs;
    using Row = ConfigElements::Element;
    using Dungeon = ConfigDungeons::Dungeon;
    using Reward = Dungeon::ElementReward;
    std::vector<Row> elements = {
        Row({.type = EElementType::Fire, .icon = "icon_fire", .title = "Fire", .startedCount = 3}),
        Row({.type = EElementType::Ice, .icon = "icon_ice", .title = "Ice", .startedCount = 2}),
        Row({.type = EElementType::Water, .icon = "icon_water", .title = "Water"}),
    };
    std::vector<Dungeon> dungeons = {
        Dungeon({.scene = "Cave",
                 .coinsReward = 120,
                 .xpReward = 30,
                 .enemyType = EElementType::Water,
                 .elementRewards = {Reward{EElementType::Fire, 2}, Reward{EElementType::Ice, 1}}}),
        Dungeon({.scene = "Tower",
                 .coinsReward = 200,
                 .xpReward = 45,
                 .enemyType = EElementType::Fire,
                 .elementRewards = {Reward{EElementType::Ice, 3}}}),
        Dungeon({.scene = "Crypt",
                 .coinsReward = 75,
                 .xpReward = 10,
                 .enemyType = EElementType::Ice,
                 .elementRewards = {Reward{EElementType::Sand, 1}}}),
    };
    return ConfigData({.elements = ConfigElements(std::move(elements)),
                       .levels = ConfigLevels({ConfigLevels::Level{}}),
                       .accountLevels = ConfigAccountLevels({ConfigAccountLevels::Level{}}),
                       .dungeons = ConfigDungeons(std::move(dungeons)),
                       .startedCoins = 100});
}

using Sdk::Testing::ReadLines;

/// A dungeon scene made in code: a fresh data folder and analytics run, a captured log, the battle
/// screens' types, the game container with `ScreenConfig()` (its new profile: 3 Fire, 2 Ice, 100 coins),
/// and the scenes "LoadingScreen" (up for 0.3 s) and "Main" to leave for. Fails the test on an error
/// line that it did not expect.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        Tessivar::RegisterBattleUiTypes();
        Sdk::Analytics::Reset();
        Engine::GameObject& holder = world.CreateObject("Container");
        holder.SetActive(false);
        container = &holder.AddComponent<Tessivar::Common::DependencyContainer>();
        container->Config = std::make_shared<const ConfigData>(ScreenConfig());
        holder.SetActive(true);
        world.RegisterScene("LoadingScreen", [](Engine::World& w, Engine::Scene&) {
            w.CreateObject("Loading").AddComponent<TopDown::LoadingScreen>().minimumDuration = 0.3f;
        });
        world.RegisterScene("Main", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Menu"); });
    }
    ~ScreenTest() override { Sdk::Analytics::Reset(); }

    void TearDown() override {
        for (const std::string& line : log.Messages(Engine::LogLevel::Error)) {
            bool expected = false;
            for (const std::string& part : expectedErrors)
                expected = expected || line.find(part) != std::string::npos;
            if (!expected)
                ADD_FAILURE() << "unexpected error: " << line;
        }
    }

    /// Lets error lines that contain `part` pass the tear-down check.
    void ExpectErrorsWith(std::string part) { expectedErrors.push_back(std::move(part)); }
    /// The error lines that contain `part`.
    std::vector<std::string> ErrorsWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& line : log.Messages(Engine::LogLevel::Error))
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }

    void Frames(int count, float step = Tick) {
        for (int i = 0; i < count; ++i)
            world.Tick(step);
    }

    PlayerProfile& Profile() { return *container->PlayerProfile; }

    /// A new object carrying a T, under `parent` if given.
    template <class T> T& Make(const std::string& name, Engine::GameObject* parent = nullptr) {
        return world.CreateObject(name, parent).AddComponent<T>();
    }
    /// A screen component on a new inactive object (its authored fields are set before it first shows).
    template <class T> T& Screen(const std::string& name) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }
    /// A silent source, playing from the start when `playing`.
    Engine::AudioSource& Music(const std::string& name, bool playing) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        auto& source = object.AddComponent<Engine::AudioSource>();
        source.clip = name;
        source.clipLength = 600;
        source.loop = true;
        source.playOnEnable = playing;
        object.SetActive(true);
        return source;
    }

    /// Sets an authored field the way content loading does (the screens keep them private).
    template <class C, class V> static void Set(C& component, const std::string& field, V value) {
        const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(C));
        if (!type)
            throw std::logic_error("type not registered");
        const auto* info = type->FindField(field);
        if (!info)
            throw std::logic_error("no field " + field);
        info->set(&component, std::any(std::move(value)));
    }
    template <class C, class T> static void SetRef(C& component, const std::string& field, T& target) {
        Set(component, field, Engine::Ref<T>(&target));
    }

    /// A click as the pointer delivers it (nothing while the button is not interactable).
    static void Click(Engine::Button& button) { button.OnPointerClick(Engine::PointerEvent{}); }

    /// The profile as the save file holds it, or null when there is none.
    std::shared_ptr<PlayerProfile> Saved() { return SceneTests::SavedProfile(); }
    /// The analytics events file's lines as they are on disk now.
    std::vector<std::string> EventLines() const {
        return ReadLines(data.Path() / Sdk::Analytics::EventsFileName);
    }
    /// The analytics provider's log lines, in order.
    std::vector<std::string> ProviderLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Messages(Engine::LogLevel::Info))
            if (line.rfind("GAAnalyticsProvider: ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    /// Frames until the active scene is `name` (at most `limit` frames); whether it got there.
    bool RunUntilScene(const std::string& name, int limit = 200) {
        for (int i = 0; i < limit && world.ActiveScene().Name() != name; ++i)
            world.Tick(Tick);
        return world.ActiveScene().Name() == name;
    }

    Engine::ScopedDataFolder data;
    Engine::CaptureLog log;
    Engine::World world;
    Tessivar::Common::DependencyContainer* container = nullptr;

private:
    std::vector<std::string> expectedErrors;
};

/// The cards of `kind` in `profile`, 0 without an entry.
inline int Cards(const PlayerProfile& profile, EElementType kind) {
    for (const auto& entry : profile.elements)
        if (entry->type == kind)
            return entry->count;
    return 0;
}

} // namespace BattleUiTests
