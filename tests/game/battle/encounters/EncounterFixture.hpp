#pragma once

#include "action/character/Character.hpp"
#include "action/managers/TriggerRelay.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/reflect/Registry.hpp"
#include "engine/system/Folders.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalHealth.hpp"
#include "game/battle/ElementalMaterialSwitcher.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/encounters/EncounterTypes.hpp"
#include "game/data/ConfigData.hpp"
#include "game/data/DependencyContainer.hpp"

#include <algorithm>
#include <any>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace EncounterTests {

using Tessivar::Configs::EElementType;

/// Twenty frames a second: 0.1 s checks fall on every other frame, so their cadence is visible.
constexpr float Step = 0.05f;
constexpr int HeroLayer = 8;
constexpr int EnemyLayer = 9;

/// The dungeon's configuration: one level row with neutral factors, one dungeon whose enemies are Lava,
/// and Lava dealing double damage to Water (the other kinds take the default fallbacks, 0.5 for hits on
/// AI characters and 1.0 for hits on the hero).
inline std::shared_ptr<const Tessivar::Configs::ConfigData> DungeonConfig() {
    using namespace Tessivar::Configs;
    ConfigData::Def def;
    ConfigElements::Element::Def lava;
    lava.type = EElementType::Lava;
    lava.damageToMultiplier = {ConfigElements::Element::Damage{EElementType::Water, 2.0f}};
    def.elements = ConfigElements({ConfigElements::Element(lava)});
    def.levels = ConfigLevels({ConfigLevels::Level{}});
    def.accountLevels = ConfigAccountLevels({ConfigAccountLevels::Level{}});
    ConfigDungeons::Dungeon::Def crypt;
    crypt.scene = "Crypt";
    crypt.enemyType = EElementType::Lava;
    def.dungeons = ConfigDungeons({ConfigDungeons::Dungeon(crypt)});
    return std::make_shared<const ConfigData>(std::move(def));
}

/// A dungeon scene made in code: the game container with the configuration and the game's level manager
/// (frozen, as every dungeon starts). `Frames` ticks at the fixed step.
class EncounterTest : public ::testing::Test {
protected:
    EncounterTest() {
        Tessivar::RegisterEncounterTypes();
        Engine::GameObject& holder = world.CreateObject("Container");
        holder.SetActive(false);
        holder.AddComponent<Tessivar::Common::DependencyContainer>().Config = config;
        holder.SetActive(true);
        Engine::GameObject& levelObject = world.CreateObject("Level");
        levelObject.SetActive(false);
        level = &levelObject.AddComponent<Tessivar::Battle::LevelManager>();
        SetField(*level, "config", config);
        levelObject.SetActive(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Tick(Step);
    }
    /// Ticks until the frame counter reads `frame`.
    void RunToFrame(int64_t frame) {
        while (world.Time().frameCount < frame)
            world.Tick(Step);
    }
    int64_t Frame() const { return world.Time().frameCount; }

    /// Sets an authored field that the component keeps private, as content loading does.
    template <class C, class V> static void SetField(C& component, const std::string& field, V value) {
        const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(C));
        ASSERT_NE(type, nullptr);
        const auto* info = type->FindField(field);
        ASSERT_NE(info, nullptr) << field;
        info->set(&component, std::any(std::move(value)));
    }

    /// An enemy template as the dungeon templates author it: an AI character with an element, a look
    /// and an elemental health that deactivates the enemy on death.
    Engine::GameObject& EnemyTemplate(const std::string& name, EElementType type = EElementType::None,
                                      int elementLevel = 2, int health = 10) {
        Engine::GameObject& enemy = world.Templates().Create(name);
        enemy.layer = EnemyLayer;
        enemy.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::AI;
        auto& element = enemy.AddComponent<Tessivar::Battle::CharacterElementalType>();
        element.Type = type;
        element.Level = elementLevel;
        enemy.AddComponent<Tessivar::Battle::ElementalMaterialSwitcher>().character = &element;
        auto& life = enemy.AddComponent<Tessivar::Battle::ElementalHealth>();
        life.initialHealth = health;
        life.maximumHealth = health;
        life.removalOnDeath = TopDown::DeathRemoval::Deactivate;
        return enemy;
    }

    /// A trigger area of `size` at `position` that relays colliders of the hero layer.
    TopDown::TriggerRelay& Area(const std::string& name, Engine::Vector3 position,
                                Engine::Vector3 size = {2, 1, 2}) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        object.transform.SetPosition(position);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.isTrigger = true;
        box.size = size;
        auto& relay = object.AddComponent<TopDown::TriggerRelay>();
        relay.triggerLayers = Engine::LayerMask::Of({HeroLayer});
        object.SetActive(true);
        return relay;
    }

    /// A solid body of the hero's layer, far from everything until moved.
    Engine::GameObject& Walker(const std::string& name) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        object.layer = HeroLayer;
        object.transform.SetPosition({100, 0, 100});
        object.AddComponent<Engine::SphereCollider>().radius = 0.5f;
        object.SetActive(true);
        return object;
    }

    /// The error lines logged so far that contain `text`.
    std::vector<std::string> ErrorsWith(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : log.Messages(Engine::LogLevel::Error))
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

    Engine::ScopedDataFolder data;
    Engine::CaptureLog log;
    std::shared_ptr<const Tessivar::Configs::ConfigData> config = DungeonConfig();
    Engine::World world;
    Tessivar::Battle::LevelManager* level = nullptr;
};

} // namespace EncounterTests
