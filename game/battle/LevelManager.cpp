#include "game/battle/LevelManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Ease.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalHealth.hpp"
#include "game/battle/ElementalMaterialSwitcher.hpp"
#include "game/data/DependencyContainer.hpp"

#include <string>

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
            Engine::Log::Error("LevelManager: there is no configuration; the hero keeps its authored health");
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

} // namespace Tessivar::Battle
