#pragma once

#include "action/character/Character.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/Weapon.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/reflect/Describe.hpp"
#include "engine/system/Folders.hpp"
#include "game/battle/BattleTypes.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalHealth.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/data/ConfigData.hpp"
#include "game/data/DependencyContainer.hpp"

#include <any>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace BattleTests {

using Tessivar::Configs::ConfigData;
using Tessivar::Configs::EElementType;

/// The fixed step of most tests: ten frames a second, so that seconds read as frame counts.
constexpr float Step = 0.1f;
constexpr float Tolerance = 1e-4f;

constexpr int HeroLayer = 8;
constexpr int EnemyLayer = 9;

/// A weapon that only counts its uses, so that tests see every shot the framework lets leave.
class TestGun : public TopDown::Weapon {
public:
    int uses = 0;

protected:
    void WeaponUse() override { ++uses; }

    BOOST_DESCRIBE_CLASS(TestGun, (TopDown::Weapon), (), (), ())
};

/// The configuration most tests fight with: Fire doubles against Ice; element level 1 deals 1.2 times and
/// level 2 takes half; two account levels of 500 and 800 health; dungeons with Lava and Sand enemies.
inline ConfigData::Def DefaultConfig() {
    using namespace Tessivar::Configs;
    ConfigData::Def def;
    ConfigElements::Element::Def fire;
    fire.type = EElementType::Fire;
    fire.damageToMultiplier = {ConfigElements::Element::Damage{EElementType::Ice, 2.0f}};
    def.elements = ConfigElements({ConfigElements::Element(fire)});
    using Level = ConfigLevels::Level;
    def.levels = ConfigLevels({Level(), Level(Level::Def{.damageMultiplierTo = 1.2f}),
                               Level(Level::Def{.damageMultiplierFrom = 0.5f})});
    using Account = ConfigAccountLevels::Level;
    def.accountLevels =
        ConfigAccountLevels({Account(Account::Def{.health = 500}), Account(Account::Def{.health = 800})});
    using Dungeon = ConfigDungeons::Dungeon;
    def.dungeons = ConfigDungeons({Dungeon(Dungeon::Def{.scene = "D0", .enemyType = EElementType::Lava}),
                                   Dungeon(Dungeon::Def{.scene = "D1", .enemyType = EElementType::Sand})});
    return def;
}

/// What a fighting test character is made of.
struct FighterDef {
    std::string name = "Fighter";
    Engine::Vector3 position;
    TopDown::CharacterType type = TopDown::CharacterType::AI;
    EElementType element = EElementType::Fire;
    int level = 0;
    int health = 100;
    int layer = EnemyLayer;
    /// Without an element the character is a plain framework fighter.
    bool elemental = true;
};

/// A world with the battle's types, a fresh data folder and a captured log; fails the test when a
/// component step logged an error it did not expect.
class BattleTest : public ::testing::Test {
protected:
    BattleTest() {
        Tessivar::RegisterBattleTypes();
        Engine::Reflect::RegisterClass<TestGun>("BattleTests.TestGun");
        world.Service<Engine::PhysicsWorld>();
    }
    ~BattleTest() override {
        if (!errorsExpected)
            for (const auto& message : log.Messages(Engine::LogLevel::Error))
                ADD_FAILURE() << "logged error: " << message;
    }

    void Run(int frames, float step = Step) {
        for (int i = 0; i < frames; ++i)
            world.Tick(step);
    }

    /// The game container with `config`, as the menu scene brings it.
    Tessivar::Common::DependencyContainer& Container(ConfigData::Def def = DefaultConfig()) {
        config = std::make_shared<const ConfigData>(std::move(def));
        Engine::GameObject& object = world.CreateObject("Container");
        object.SetActive(false);
        auto& container = object.AddComponent<Tessivar::Common::DependencyContainer>();
        container.Config = config;
        object.SetActive(true);
        return container;
    }

    /// The game's level manager on an inactive object, configured with `config` (the container's when
    /// none is given); activate its object to run it.
    Tessivar::Battle::LevelManager& InactiveLevelManager(std::shared_ptr<const ConfigData> with = nullptr) {
        Engine::GameObject& object = world.CreateObject("LevelManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<Tessivar::Battle::LevelManager>();
        // The configuration is authored data with no setter; tests write it the way the loader does.
        const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(Tessivar::Battle::LevelManager));
        type->FindField("config")->set(&manager, std::any(with ? with : config));
        return manager;
    }
    Tessivar::Battle::LevelManager& ActiveLevelManager() {
        auto& manager = InactiveLevelManager();
        manager.Owner().SetActive(true);
        return manager;
    }

    /// A character with a body, an element (unless left out) and an elemental health, configured on the
    /// inactive object and then activated (or left inactive, for templates).
    TopDown::Character& Fighter(const FighterDef& def, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = world.CreateObject(def.name, parent);
        object.SetActive(false);
        Configure(object, def);
        object.SetActive(true);
        return *object.GetComponent<TopDown::Character>();
    }
    /// The same as a template.
    TopDown::Character& FighterTemplate(const FighterDef& def) {
        Engine::GameObject& object = world.Templates().Create(def.name);
        Configure(object, def);
        return *object.GetComponent<TopDown::Character>();
    }

    /// A gun template that fires at every press (no time between uses).
    TestGun& GunTemplate(const std::string& name) {
        Engine::GameObject& object = world.Templates().Create(name);
        auto& gun = object.AddComponent<TestGun>();
        gun.weaponName = name;
        gun.triggerMode = TopDown::TriggerMode::SemiAuto;
        gun.timeBetweenUses = 0;
        return gun;
    }

    static Tessivar::Battle::CharacterElementalType& ElementOf(const TopDown::Character& character) {
        return *character.Owner().GetComponent<Tessivar::Battle::CharacterElementalType>();
    }
    static Tessivar::Battle::ElementalHealth& HealthOf(const TopDown::Character& character) {
        return *character.Owner().GetComponent<Tessivar::Battle::ElementalHealth>();
    }

    Engine::CaptureLog log;
    Engine::ScopedDataFolder data;
    Engine::World world;
    std::shared_ptr<const ConfigData> config;
    bool errorsExpected = false;

private:
    static void Configure(Engine::GameObject& object, const FighterDef& def) {
        object.layer = def.layer;
        object.transform.SetPosition(def.position);
        object.AddComponent<Engine::SphereCollider>().radius = 0.5f;
        object.AddComponent<TopDown::Character>().characterType = def.type;
        if (def.elemental) {
            auto& element = object.AddComponent<Tessivar::Battle::CharacterElementalType>();
            element.Type = def.element;
            element.Level = def.level;
        }
        auto& health = object.AddComponent<Tessivar::Battle::ElementalHealth>();
        health.initialHealth = def.health;
        health.maximumHealth = def.health;
        health.removalOnDeath = TopDown::DeathRemoval::Keep;
    }
};

} // namespace BattleTests
