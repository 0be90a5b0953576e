#include "action/health/Health.hpp"

#include "action/health/HealthListener.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

namespace TopDown {

double Health::Now() const {
    return GetWorld().Time().time;
}

void Health::OnCreate() {
    currentHealth = std::clamp(initialHealth, 0, std::max(maximumHealth, 0));
    dead = false;
    invulnerableUntil = 0;
    flickerUntil = 0;
    lastInstigator = nullptr;
}

bool Health::IsInvulnerable() const {
    return invulnerable || Now() < invulnerableUntil;
}

void Health::MakeInvulnerableFor(float seconds) {
    if (seconds > 0)
        invulnerableUntil = std::max(invulnerableUntil, Now() + seconds);
}

bool Health::IsFlickering() const {
    return Now() < flickerUntil;
}

void Health::Damage(int damage, Engine::GameObject* instigator, float flickerDuration,
                    float invincibilityDuration, Engine::Vector3 damageDirection) {
    // A hit that takes nothing (or would heal) is no hit: no event, no invincibility that could shield the
    // victim from a real one.
    if (dead || damage <= 0 || IsInvulnerable())
        return;
    DamageReport report;
    report.damage = damage;
    report.healthBefore = currentHealth;
    currentHealth = std::max(0, currentHealth - damage);
    report.healthAfter = currentHealth;
    report.instigator = instigator;
    report.direction = damageDirection;
    lastInstigator = instigator;
    MakeInvulnerableFor(invincibilityDuration);
    if (flickerDuration > 0) {
        flickerStart = Now();
        flickerUntil = Now() + flickerDuration;
    }
    if (Engine::AudioSource* sound = damageSound.Get())
        sound->Play();
    OnDamage.Invoke(report);
    if (currentHealth <= 0)
        Kill();
}

void Health::Kill() {
    if (dead)
        return;
    currentHealth = 0;
    dead = true;
    flickerUntil = 0;
    ShowModel(true);
    // Handlers may destroy this or revive it; either ends the death here.
    Engine::Ref<Health> self(this);
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i)
        if (auto* listener = dynamic_cast<HealthListener*>(&Owner().ComponentAt(i)))
            listener->OnHealthDeath(*this);
    if (!self || !dead)
        return;
    OnDeath.Invoke();
    if (!self || !dead)
        return;
    if (removalOnDeath == DeathRemoval::Keep || !Owner().ActiveInHierarchy())
        return;
    if (delayBeforeRemoval <= 0) {
        Remove();
        return;
    }
    StartSequence([](Health& health, float delay) -> Engine::Sequence {
        co_await Engine::Wait::Seconds(delay);
        // Revived in the meantime: it stays.
        if (health.dead)
            health.Remove();
    }(*this, delayBeforeRemoval));
}

void Health::Remove() {
    if (removalOnDeath == DeathRemoval::Deactivate)
        Owner().SetActive(false);
    else if (removalOnDeath == DeathRemoval::Destroy)
        GetWorld().Destroy(Owner());
}

void Health::SetHealth(int value) {
    if (dead)
        return;
    currentHealth = std::clamp(value, 0, std::max(maximumHealth, 0));
}

void Health::ResetHealthToMaxHealth() {
    currentHealth = std::max(maximumHealth, 0);
}

void Health::Revive() {
    dead = false;
    invulnerableUntil = 0;
    flickerUntil = 0;
    ShowModel(true);
    ResetHealthToMaxHealth();
    OnRevive.Invoke();
}

void Health::OnUpdate() {
    if (!IsFlickering()) {
        ShowModel(true);
        return;
    }
    // Shown for one interval, hidden for the next, counted from the hit.
    const double interval = std::max(flickerInterval, 1e-3f);
    const auto phase = static_cast<long long>(std::floor((Now() - flickerStart) / interval));
    ShowModel(phase % 2 == 0);
}

void Health::ShowModel(bool shown) {
    Engine::GameObject* target = model.Get();
    if (!target || modelHidden == !shown)
        return;
    modelHidden = !shown;
    for (Engine::Renderer* renderer :
         target->GetComponentsInChildren<Engine::Renderer>(Engine::Include::Inactive))
        renderer->SetEnabled(shown);
}

std::vector<Engine::Reflect::ContentRule> Health::ContentRules() {
    return {Engine::Reflect::Above("initialHealth", 0), Engine::Reflect::Above("maximumHealth", 0)};
}

} // namespace TopDown
