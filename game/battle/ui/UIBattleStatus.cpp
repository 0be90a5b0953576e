#include "game/battle/ui/UIBattleStatus.hpp"

#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "engine/core/World.hpp"
#include "game/battle/encounters/Door.hpp"
#include "game/battle/encounters/Finish.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace Tessivar::Battle::UI {

BattleStatus BattleStatus::Of(Engine::World& world) {
    BattleStatus status;
    bool finish = false;
    // One walk over the scene for everything counted.
    world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& object) {
        if (const auto* character = object.GetComponent<TopDown::Character>()) {
            const auto* life = object.GetComponent<TopDown::Health>();
            if (character->characterType == TopDown::CharacterType::Player && life) {
                status.health = life->CurrentHealth();
                status.maximumHealth = life->MaximumHealth();
            } else if (character->characterType == TopDown::CharacterType::AI && life && !life->IsDead()) {
                ++status.enemiesLeft;
            }
        }
        if (const auto* spawner = object.GetComponent<Spawner>()) {
            const auto waiting = std::count_if(
                spawner->objects.begin(), spawner->objects.end(),
                [](const Spawner::SpawnObject& entry) { return entry.objectTemplate.Get() != nullptr; });
            status.enemiesLeft +=
                std::max(0, static_cast<int>(waiting) - static_cast<int>(spawner->SpawnedObjects().size()));
        }
        if (const auto* door = object.GetComponent<Door>()) {
            ++status.rooms;
            status.roomsCleared += door->IsOpened() ? 1 : 0;
        }
        finish = finish || object.GetComponent<Finish>() != nullptr;
        return true;
    });
    status.rooms += finish ? 1 : 0;
    return status;
}

void UIBattleStatus::OnUpdate() {
    const BattleStatus status = BattleStatus::Of(Owner().GetWorld());
    if (Engine::Image* fill = healthFill.Get())
        fill->SetFillAmount(status.maximumHealth > 0
                                ? static_cast<float>(status.health) / static_cast<float>(status.maximumHealth)
                                : 0.0f);
    if (Engine::TextLabel* text = healthText.Get())
        text->SetText(fmt::format("{}/{}", std::max(0, status.health), status.maximumHealth));
    if (Engine::TextLabel* text = enemiesText.Get())
        text->SetText(fmt::format("Enemies left {}", status.enemiesLeft));
    if (Engine::TextLabel* text = roomsText.Get())
        text->SetText(fmt::format("Rooms cleared {}/{}", status.roomsCleared, status.rooms));
}

} // namespace Tessivar::Battle::UI
