#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace TopDown {

/// What happens to the object of a health that died.
enum class DeathRemoval { Keep, Deactivate, Destroy };
BOOST_DESCRIBE_ENUM(DeathRemoval, Keep, Deactivate, Destroy)

/// One hit that a health took.
struct DamageReport {
    int damage = 0; ///< the damage applied
    int healthBefore = 0;
    int healthAfter = 0;
    Engine::Ref<Engine::GameObject> instigator; ///< the object that dealt it (a projectile, an area, ...)
    Engine::Vector3 direction;
};

/// The hit points of a character or any other object that can be hurt ("TopDown.Health"): current,
/// initial and maximum health, damage with flicker and invincibility times, kill, revival, and the
/// damage and death events. Current health starts at the initial health when the component is created.
/// A dead health ignores damage until it is revived.
class Health : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// Current health at creation and the reference of "full" for health bars.
    int initialHealth = 10;
    /// The ceiling of current health (set-health and resets never go above it).
    int maximumHealth = 10;
    /// Blocks all damage while set.
    bool invulnerable = false;
    /// What happens to the object after death, `delayBeforeRemoval` scaled seconds later.
    DeathRemoval removalOnDeath = DeathRemoval::Deactivate;
    float delayBeforeRemoval = 0;
    /// The object whose renderers blink while the health flickers after a hit (none: nothing blinks).
    Engine::Ref<Engine::GameObject> model;
    /// Seconds the model spends shown, then hidden, in turn while flickering.
    float flickerInterval = 0.1f;
    /// Played at every hit that is applied (none: hits are silent).
    Engine::Ref<Engine::AudioSource> damageSound;

    /// The damage entry point of every source (weapons, areas, explosions); derived healths may rescale
    /// `damage` and then call this one. Nothing happens when the health is dead, invulnerable or the
    /// damage is not positive. Otherwise the health drops by `damage` (not below 0), `OnDamage` is raised,
    /// the model flickers for `flickerDuration` and further damage is blocked for `invincibilityDuration`
    /// scaled seconds; at 0 the health is killed.
    virtual void Damage(int damage, Engine::GameObject* instigator, float flickerDuration,
                        float invincibilityDuration, Engine::Vector3 damageDirection = {});
    /// Dies now: current health 0, the object's `HealthListener`s, `OnDeath`, then the removal. Nothing when
    /// dead already.
    void Kill();
    /// Sets current health, limited to 0 to the maximum; it neither kills nor revives, and is ignored
    /// while dead.
    void SetHealth(int value);
    /// Current health = maximum health (also while dead: the health stays dead until revived).
    void ResetHealthToMaxHealth();
    /// Comes back from death with the maximum health and no invincibility left; raises `OnRevive`.
    void Revive();

    int CurrentHealth() const { return currentHealth; }
    int InitialHealth() const { return initialHealth; }
    int MaximumHealth() const { return maximumHealth; }
    bool IsDead() const { return dead; }
    /// Whether damage is blocked now (the flag or the time after a hit).
    bool IsInvulnerable() const;
    /// Blocks damage for `seconds` of scaled time from now (on top of the flag).
    void MakeInvulnerableFor(float seconds);
    /// Whether the model is flickering now.
    bool IsFlickering() const;
    /// The object that dealt the last hit, or null.
    Engine::GameObject* LastInstigator() const { return lastInstigator.Get(); }

    /// Raised after each hit that was applied (not blocked), with what it did.
    Engine::Event<const DamageReport&> OnDamage;
    /// Raised once per death, before the removal.
    Engine::Event<> OnDeath;
    /// Raised by `Revive`.
    Engine::Event<> OnRevive;

protected:
    /// Sets current health to the initial health and clears the state of earlier lives.
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Remove();
    void ShowModel(bool shown);
    double Now() const;

    int currentHealth = 0;
    bool dead = false;
    double invulnerableUntil = 0;
    double flickerStart = 0;
    double flickerUntil = 0;
    bool modelHidden = false;
    Engine::Ref<Engine::GameObject> lastInstigator;

    BOOST_DESCRIBE_CLASS(Health, (Engine::Component),
                         (initialHealth, maximumHealth, invulnerable, removalOnDeath, delayBeforeRemoval,
                          model, flickerInterval, damageSound),
                         (), ())
};

} // namespace TopDown
