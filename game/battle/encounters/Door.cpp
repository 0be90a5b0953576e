#include "game/battle/encounters/Door.hpp"

#include "engine/core/World.hpp"
#include "engine/timer/TimerObservable.hpp"
#include "game/battle/encounters/BoundHandler.hpp"

#include <algorithm>
#include <stdexcept>

namespace Tessivar::Battle {

namespace {
constexpr float ArrowDelaySeconds = 0.2f;
} // namespace

void Door::OnCreate() {
    animator = Owner().GetComponent<Engine::Animator>();
    for (const auto& enemy : enemies)
        enemy.Value().OnDeath.Subscribe(*this, BindHandler(*this, &Door::OnEnemyDeath, "an enemy's death"));
    for (const auto& spawner : spawners)
        spawner.Value().OnComplete.Subscribe(*this,
                                             BindHandler(*this, &Door::OpenCheck, "a spawner's completion"));
    if (TopDown::TriggerRelay* area = closingTrigger.Get())
        area->onStay.AddListener(*this, BindHandler(*this, &Door::CloseAttempt, "the closing area's stay"));
}

void Door::OnEnemyDeath() {
    ++countDestroyed;
    OpenCheck();
}

void Door::OpenCheck() {
    if (countDestroyed < static_cast<std::int32_t>(enemies.size()))
        return;
    const bool spawnersComplete = std::all_of(
        spawners.begin(), spawners.end(), [](const auto& spawner) { return spawner.Value().IsComplete(); });
    if (spawnersComplete)
        Open();
}

void Door::Open() {
    isOpened = true;
    Engine::Timer(GetWorld(), ArrowDelaySeconds)
        .Subscribe(*this, [show = BindHandler(*this, &Door::ShowArrow, "showing the arrow")] { show(); });
    if (Engine::Animator* doorAnimator = animator.Get())
        doorAnimator->Play(OpenState);
    else
        throw std::runtime_error("the door has no animator to play \"open\"");
}

void Door::ShowArrow() {
    if (Engine::GameObject* pointer = arrow.Get())
        pointer->SetActive(true);
}

void Door::CloseAttempt() {
    // Once only: a door that had not opened by now never closes.
    closingTrigger.Value().onStay.RemoveAllListeners();
    if (!isOpened)
        return;
    if (Engine::GameObject* pointer = arrow.Get())
        pointer->SetActive(false);
    if (Engine::Animator* doorAnimator = animator.Get())
        doorAnimator->Play(CloseState);
    else
        throw std::runtime_error("the door has no animator to play \"close\"");
}

std::vector<Engine::Reflect::ContentRule> Door::ContentRules() {
    // An empty entry would keep the door shut for ever: it never dies nor completes.
    return {Engine::Reflect::Required("enemies/*"), Engine::Reflect::Required("spawners/*")};
}

} // namespace Tessivar::Battle
