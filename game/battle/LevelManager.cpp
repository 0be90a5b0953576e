#include "game/battle/LevelManager.hpp"

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Registry.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalHealth.hpp"
#include "game/battle/ElementalMaterialSwitcher.hpp"
#include "game/data/DependencyContainer.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <utility>

namespace Tessivar::Battle {

namespace {
/// Logs the clear error of a hero template that lacks a component the set-up needs.
void ReportMissing(const TopDown::Character& hero, const char* component) {
    Engine::Log::Error("LevelManager: the playable character '" + hero.Owner().name + "' has no " +
                       component + "; that part of its set-up was skipped");
}
} // namespace

LevelManager* LevelManager::Instance(Engine::World& world) {
    return dynamic_cast<LevelManager*>(TopDown::LevelManager::Instance(world));
}

void LevelManager::OnCreate() {
    TopDown::LevelManager::OnCreate();
    zoomCamera = GetWorld().FindObjectOfType<TopDown::FollowCameraZoom>();
}

void LevelManager::ReportNoConfig() const {
    if (std::exchange(toldNoConfig, true))
        return;
    Engine::Log::Error(Engine::Lifecycle::DescribeFailure(
        "The battle", this,
        "the field config is empty: there is no configuration; the hero keeps its authored health and hits "
        "are ignored"));
}

void LevelManager::OnPlayableCharactersSpawned() {
    if (TopDown::FollowCameraZoom* zoom = zoomCamera.Get())
        zoom->TweenWidth(StartZoomWidth, StartZoomDuration).SetEase(Engine::Ease::OutQuad);
}

void LevelManager::SetUpPlayableCharacter(TopDown::Character& hero) {
    Common::DependencyContainer& container = Common::DependencyContainer::Instance();
    const Profiles::PlayerProfile& profile = *container.PlayerProfile;
    Engine::GameObject& object = hero.Owner();

    auto* element = object.GetComponent<CharacterElementalType>();
    if (element) {
        element->Type = container.ElementalType;
        element->Level = profile.GetElement(container.ElementalType)->level;
    } else {
        ReportMissing(hero, "CharacterElementalType");
    }

    if (auto* health = object.GetComponent<ElementalHealth>()) {
        if (config) {
            const int accountHealth = config->AccountLevels().GetLevel(profile.accountLevel).Health();
            health->initialHealth = accountHealth;
            health->maximumHealth = accountHealth;
            health->ResetHealthToMaxHealth();
        } else {
            ReportNoConfig();
        }
    } else {
        ReportMissing(hero, "ElementalHealth");
    }

    if (auto* looks = object.GetComponent<ElementalMaterialSwitcher>())
        looks->SwitchMaterial();
    else
        ReportMissing(hero, "ElementalMaterialSwitcher");
    if (element)
        element->SetWeapon();
}

std::vector<Engine::Reflect::ContentRule> LevelManager::ContentRules() {
    // Without a hero, from a template or placed in the scene, the battle could never end.
    return {Engine::Reflect::OneOfRequired("playableCharacters/0", {"sceneCharacters/0"}),
            Engine::Reflect::Carries<CharacterElementalType, ElementalHealth, ElementalMaterialSwitcher>(
                "playableCharacters/*", "the hero it sets up")};
}

std::vector<Engine::SetupProblem> LevelManager::CheckSetup() const {
    std::vector<Engine::SetupProblem> problems = TopDown::LevelManager::CheckSetup();
    Engine::World& world = GetWorld();
    const auto containers = world.FindObjectsWithTag(ElementalHealth::HealthBarTag);
    if (std::none_of(containers.begin(), containers.end(), [](const Engine::GameObject* container) {
            return container->ActiveInHierarchy() && Engine::Canvas::NearestOf(*container);
        }))
        problems.push_back({"", "",
                            fmt::format("no active object tagged \"{}\" inside a canvas, under which the "
                                        "characters' health bars are made",
                                        ElementalHealth::HealthBarTag)});
    if (!world.FindObjectOfType<TopDown::FollowCameraZoom>())
        problems.push_back({"", "",
                            "no active follow-camera zoom (" +
                                Engine::Reflect::RegisteredName<TopDown::FollowCameraZoom>() +
                                "), which the start screen and the level manager zoom"});
    return problems;
}

} // namespace Tessivar::Battle
