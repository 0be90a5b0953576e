#pragma once

#include "action/managers/TriggerRelay.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "game/data/ElementTypes.hpp"

#include <boost/describe.hpp>
#include <cstdint>
#include <vector>

namespace Tessivar::Battle {

class ElementalHealth;

/// Releases a list of enemies at a spawn point, one after another, with delays or each after the death
/// of the one before, once the battle is no longer frozen; reports when everything it spawned is gone.
class Spawner : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// An entry that waits for the death of the enemy before it needs an enemy before it.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// What starts the spawn sequence.
    enum class SpawnType : std::int32_t {
        Start = 0,                ///< at once, when the spawner is first active
        Trigger = 1,              ///< the first time something enters `trigger`
        AnotherSpawnComplete = 2, ///< every time `anotherSpawner` completes
    };
    BOOST_DESCRIBE_NESTED_ENUM(SpawnType, Start, Trigger, AnotherSpawnComplete)

    /// One entry of the list.
    struct SpawnObject {
        /// Seconds to wait before the object appears; negative: after the enemy spawned before it has
        /// died, plus 0.5 s.
        float delay = 0;
        /// The enemy to create; when empty the entry spawns nothing, but its wait still happens.
        Engine::Ref<Engine::GameObject> objectTemplate;
        /// Element given to the created enemy; None stands for the current dungeon's enemy element.
        Configs::EElementType type = Configs::EElementType::None;

        BOOST_DESCRIBE_CLASS(SpawnObject, (), (delay, objectTemplate, type), (), ())
    };

    /// What to spawn, in order.
    std::vector<SpawnObject> objects;
    SpawnType spawnType = SpawnType::Start;
    /// Parent and centre of everything spawned.
    Engine::Ref<Engine::GameObject> spawnPoint;
    /// Half the side of the square around the spawn point in which objects appear.
    float spawnPointRadius = 0;
    /// For `AnotherSpawnComplete`: the spawner whose completion starts this one.
    Engine::Ref<Spawner> anotherSpawner;
    /// Effect template created at each spawned object's place.
    Engine::Ref<Engine::GameObject> spawnEffect;
    /// For `Trigger`: the area whose enter event starts this spawner.
    Engine::Ref<TopDown::TriggerRelay> trigger;

    /// True once a spawn sequence has seen everything this spawner created gone; false while one runs.
    bool IsComplete() const { return isComplete; }
    /// Every object this spawner created, in creation order (never cleared; destroyed ones read empty).
    const std::vector<Engine::Ref<Engine::GameObject>>& SpawnedObjects() const { return spawnedObject; }

    /// Raised once per finished spawn sequence.
    Engine::Event<> OnComplete;

protected:
    /// Wires the start condition of `spawnType`.
    void OnStart() override;

private:
    void StartSpawn();
    void OnTriggerEntered();
    Engine::Sequence SpawnSequence();
    bool IsFrozen() const;
    /// Creates one entry's enemy and its effect; returns the enemy's health.
    ElementalHealth* Spawn(const SpawnObject& entry);

    bool isComplete = false;
    /// A missing effect is said once, not at every spawn.
    bool toldNoEffect = false;
    std::vector<Engine::Ref<Engine::GameObject>> spawnedObject;
    /// This spawner's listener on `trigger`.
    Engine::Subscription entered;

    BOOST_DESCRIBE_CLASS(Spawner, (Engine::Component),
                         (objects, spawnType, spawnPoint, spawnPointRadius, anotherSpawner, spawnEffect,
                          trigger),
                         (), (isComplete, spawnedObject))
};

} // namespace Tessivar::Battle
