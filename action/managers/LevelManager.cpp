#include "action/managers/LevelManager.hpp"

#include "action/managers/FollowCamera.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "action/managers/GUIManager.hpp"
#include "action/managers/GameManager.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Registry.hpp"

#include <fmt/format.h>

namespace TopDown {

LevelManager* LevelManager::Instance(Engine::World& world) {
    return world.FindObjectOfType<LevelManager>();
}

Character* LevelManager::Hero() const {
    return players.empty() ? nullptr : players.front().Get();
}

void LevelManager::OnCreate() {
    initialSpawnPointPosition =
        initialSpawnPoint ? initialSpawnPoint->transform.Position() : Engine::Vector3::Zero();
}

void LevelManager::OnStart() {
    InstantiatePlayableCharacters();
    Initialization();
}

Character& LevelManager::SpawnCharacter(const Character& characterTemplate) {
    Engine::InstantiateDef where;
    where.position = initialSpawnPointPosition;
    where.rotation = Engine::Quaternion::Identity();
    Engine::GameObject& copy = GetWorld().Instantiate(characterTemplate.Owner(), where);
    copy.name = characterTemplate.Owner().name;
    return *copy.GetComponent<Character>();
}

void LevelManager::InstantiatePlayableCharacters() {
    players = {};
    GameManager* game = GameManager::Instance(GetWorld());
    if (Character* stored = game ? game->storedCharacter.Get() : nullptr) {
        players.emplace_back(SpawnCharacter(*stored));
        return;
    }
    if (!sceneCharacters.empty()) {
        for (const auto& placed : sceneCharacters)
            players.push_back(placed);
        return;
    }
    if (playableCharacters.empty())
        return;
    for (std::size_t i = 0; i < playableCharacters.size(); ++i) {
        const Character* characterTemplate = playableCharacters[i].Get();
        if (!characterTemplate) {
            Engine::Log::Error(Engine::Lifecycle::DescribeFailure(
                "Making the hero", this,
                fmt::format("the field playableCharacters/{} is empty; it was skipped", i)));
            continue;
        }
        Character& character = SpawnCharacter(*characterTemplate);
        SetUpPlayableCharacter(character);
        players.emplace_back(character);
        if (characterTemplate->characterType != CharacterType::Player)
            Engine::Log::Warning(NotAPlayerWarning);
    }
    OnPlayableCharactersSpawned();
}

void LevelManager::Initialization() {
    Engine::World& world = GetWorld();
    if (Character* hero = Hero())
        if (auto* camera = world.FindObjectOfType<FollowCamera>(); camera && !camera->target) {
            camera->target = &hero->Owner();
            camera->SnapToTarget();
        }
    FrameworkEvents::Trigger(world, FrameworkEventType::LevelStart, Hero() ? &Hero()->Owner() : nullptr);
}

std::vector<Engine::SetupProblem> LevelManager::CheckSetup() const {
    if (GetWorld().FindObjectOfType<GUIManager>(Engine::Include::Inactive))
        return {};
    return {{"", "",
             "no GUI manager (" + Engine::Reflect::RegisteredName<GUIManager>() +
                 ") to show the victory, second-chance and pause screens"}};
}

} // namespace TopDown
