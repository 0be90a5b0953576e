#include "game/battle/encounters/Spawner.hpp"

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalHealth.hpp"
#include "game/battle/ElementalMaterialSwitcher.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/encounters/BoundHandler.hpp"
#include "game/data/DependencyContainer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tessivar::Battle {

namespace {
constexpr float DeathFollowUpSeconds = 0.5f;
constexpr float WatchIntervalSeconds = 0.1f;
} // namespace

void Spawner::OnStart() {
    switch (spawnType) {
    case SpawnType::Start:
        StartSpawn();
        break;
    case SpawnType::Trigger:
        // Without an area the spawner never spawns (the failure names the field): a door or finish
        // waiting for it stays shut.
        entered = trigger->onEnter.AddListener(
            *this, BindHandler(*this, &Spawner::OnTriggerEntered, "the trigger's enter"));
        break;
    case SpawnType::AnotherSpawnComplete:
        anotherSpawner->OnComplete.Subscribe(
            *this, BindHandler(*this, &Spawner::StartSpawn, "the other spawner's completion"));
        break;
    }
}

void Spawner::OnTriggerEntered() {
    // Its own listener only, so the area starts this spawner once and others listening to it still start.
    if (TopDown::TriggerRelay* area = trigger.Get())
        area->onEnter.RemoveListener(entered);
    StartSpawn();
}

void Spawner::StartSpawn() {
    StartSequence(SpawnSequence());
}

bool Spawner::IsFrozen() const {
    LevelManager* manager = LevelManager::Instance(GetWorld());
    if (!manager)
        throw std::runtime_error("the scene has no game level manager, whose freeze flag spawners wait for");
    return manager->IsFreeze;
}

Engine::Sequence Spawner::SpawnSequence() {
    co_await Engine::Wait::Until([this] { return !IsFrozen(); });
    isComplete = false;
    Engine::Ref<ElementalHealth> previousEnemy;
    bool hasPreviousEnemy = false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // A copy: the list is authored data, but the entry must not change under a running wait.
        const SpawnObject entry = objects[i];
        if (entry.delay < 0) {
            if (hasPreviousEnemy) {
                // A destroyed enemy is as dead as one at 0.
                co_await Engine::Wait::Until([previousEnemy] {
                    const ElementalHealth* enemy = previousEnemy.Get();
                    return !enemy || enemy->CurrentHealth() <= 0;
                });
            } else {
                Engine::Log::Error(
                    "Spawner on '" + Owner().name + "': entry " + std::to_string(i) +
                    " waits for the death of the enemy spawned before it, but no earlier entry "
                    "spawned one; it waits the 0.5 s only");
            }
            co_await Engine::Wait::Seconds(DeathFollowUpSeconds);
        } else {
            co_await Engine::Wait::Seconds(entry.delay);
        }
        if (entry.objectTemplate) {
            previousEnemy = Spawn(entry);
            hasPreviousEnemy = static_cast<bool>(previousEnemy);
        }
    }
    for (;;) {
        co_await Engine::Wait::Seconds(WatchIntervalSeconds);
        // Objects destroyed meanwhile read empty and count as gone. The own flag decides, so that an enemy
        // left alive under a deactivated room still holds the spawner.
        const bool anyActive = std::any_of(spawnedObject.begin(), spawnedObject.end(), [](const auto& ref) {
            const Engine::GameObject* object = ref.Get();
            return object && object->ActiveSelf();
        });
        if (!anyActive)
            break;
    }
    isComplete = true;
    OnComplete.Invoke();
}

ElementalHealth* Spawner::Spawn(const SpawnObject& entry) {
    Engine::GameObject& point = spawnPoint.Value();
    Engine::Random& random = Engine::Random::Shared();
    const float x = random.Range(-spawnPointRadius, spawnPointRadius);
    const float z = random.Range(-spawnPointRadius, spawnPointRadius);
    const Engine::Vector3 place{x, 0, z};

    Engine::GameObject& enemy = GetWorld().Instantiate(entry.objectTemplate.Value(), {.parent = &point});
    enemy.transform.SetLocalPosition(place);
    spawnedObject.emplace_back(enemy);

    const auto missing = [&](const char* component) {
        Engine::Log::Error("Spawner on '" + Owner().name + "': the spawned '" + enemy.name + "' has no " +
                           component + "; that part of its set-up was skipped");
    };
    if (auto* element = enemy.GetComponent<CharacterElementalType>()) {
        element->Type = entry.type == Configs::EElementType::None
                            ? Common::DependencyContainer::Instance().LevelType()
                            : entry.type;
        element->SetWeapon();
    } else {
        missing("CharacterElementalType");
    }
    if (auto* looks = enemy.GetComponent<ElementalMaterialSwitcher>())
        looks->SwitchMaterial();
    else
        missing("ElementalMaterialSwitcher");
    auto* health = enemy.GetComponent<ElementalHealth>();
    if (!health)
        missing("ElementalHealth");

    if (const Engine::GameObject* effectTemplate = spawnEffect.Get()) {
        Engine::GameObject& effect = GetWorld().Instantiate(*effectTemplate, {.parent = &point});
        effect.transform.SetLocalPosition(place);
    } else if (!toldNoEffect) {
        toldNoEffect = true;
        Engine::Log::Error(Engine::Lifecycle::DescribeFailure(
            "The spawn effect", this, "the field spawnEffect is empty; the enemies appear without it"));
    }
    return health;
}

std::vector<Engine::Reflect::ContentRule> Spawner::ContentRules() {
    return {Engine::Reflect::Carries<CharacterElementalType, ElementalMaterialSwitcher, ElementalHealth>(
        "objects/*/objectTemplate", "the enemies it spawns")};
}

std::vector<Engine::SetupProblem> Spawner::CheckSetup() const {
    std::vector<Engine::SetupProblem> problems;
    bool spawnedBefore = false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].delay < 0 && !spawnedBefore)
            problems.push_back({"", "objects/" + std::to_string(i) + "/delay",
                                "a negative delay waits for the death of the enemy spawned before it, but no "
                                "entry before it spawns one"});
        spawnedBefore = spawnedBefore || objects[i].objectTemplate;
    }
    return problems;
}

} // namespace Tessivar::Battle
