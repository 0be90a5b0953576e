#pragma once

#include "action/character/Character.hpp"
#include "action/character/CharacterMovement.hpp"
#include "action/character/CharacterTypes.hpp"
#include "action/health/Health.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"

#include <gtest/gtest.h>
#include <string>

namespace ActionTests {

/// The fixed step of every test: ten frames a second, so that seconds read as frame counts.
constexpr float Step = 0.1f;
constexpr float Tolerance = 1e-3f;

/// Layers of the test scenes.
constexpr int HeroLayer = 8;
constexpr int EnemyLayer = 9;
constexpr int WallLayer = 10;
constexpr int BystanderLayer = 11;

/// What a test character is made of.
struct CharacterDef {
    std::string name = "Hero";
    Engine::Vector3 position;
    TopDown::CharacterType type = TopDown::CharacterType::AI;
    int layer = HeroLayer;
    int health = 10;
    TopDown::DeathRemoval removal = TopDown::DeathRemoval::Keep;
    bool withMovement = true;
};

/// A character as content would place it: a unit-wide body, a character, a health and a movement,
/// configured on the inactive object and then activated.
inline TopDown::Character& AddCharacter(Engine::World& world, const CharacterDef& def,
                                        Engine::GameObject* parent = nullptr) {
    Engine::GameObject& object = world.CreateObject(def.name, parent);
    object.SetActive(false);
    object.layer = def.layer;
    object.transform.SetPosition(def.position);
    object.AddComponent<Engine::SphereCollider>().radius = 0.5f;
    auto& character = object.AddComponent<TopDown::Character>();
    character.characterType = def.type;
    auto& health = object.AddComponent<TopDown::Health>();
    health.initialHealth = def.health;
    health.maximumHealth = def.health;
    health.removalOnDeath = def.removal;
    if (def.withMovement)
        object.AddComponent<TopDown::CharacterMovement>();
    object.SetActive(true);
    return character;
}

/// A solid box at `position` on the wall layer.
inline Engine::BoxCollider& AddWall(Engine::World& world, const std::string& name, Engine::Vector3 position,
                                    Engine::Vector3 size) {
    Engine::GameObject& object = world.CreateObject(name);
    object.SetActive(false);
    object.layer = WallLayer;
    object.transform.SetPosition(position);
    object.AddComponent<Engine::BoxCollider>().size = size;
    object.SetActive(true);
    return *object.GetComponent<Engine::BoxCollider>();
}

/// A world with the framework's types registered, stepped at `Step`; fails the test when a component step
/// logged an error.
class ActionTest : public ::testing::Test {
protected:
    ActionTest() {
        TopDown::RegisterCharacterTypes();
        world.Service<Engine::PhysicsWorld>();
    }
    ~ActionTest() override {
        for (const auto& message : log.Messages(Engine::LogLevel::Error))
            ADD_FAILURE() << "logged error: " << message;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Tick(Step);
    }

    Engine::CaptureLog log;
    Engine::World world;
};

} // namespace ActionTests
