#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/LayerMaskCodec.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <cstdint>
#include <vector>

namespace Engine {
class Collider;
}

namespace TopDown {

class Health;

/// What a damage source does to itself after it has hit something.
enum class HitConsumption { Remain, DestroySelf };
BOOST_DESCRIBE_ENUM(HitConsumption, Remain, DestroySelf)

/// How often one source may damage the same health.
enum class HitRepeat {
    OncePerActivation, ///< once between being enabled and disabled (a melee swing, a projectile)
    EveryContact,      ///< at every touch, once a frame at most; the victim's invincibility spaces the hits
};
BOOST_DESCRIBE_ENUM(HitRepeat, OncePerActivation, EveryContact)

/// What one touch did.
enum class TouchResult { Ignored, Damaged, Blocked };

/// Damages the healths whose solid colliders touch this object's trigger ("TopDown.DamageOnTouch"), with
/// this object as the instigator. Touches come from trigger reports and from `Touch` (projectile sweeps).
/// Solid colliders on `targetLayerMask` whose object or a parent of it has a live health are damaged;
/// solid colliders on `obstacleLayerMask` block. Triggers, ignored objects (and their descendants) and
/// dead healths are passed through.
class DamageOnTouch : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    Engine::LayerMask targetLayerMask = Engine::LayerMask::None();
    Engine::LayerMask obstacleLayerMask = Engine::LayerMask::None();
    int damageCaused = 10;
    float flickerDuration = 0.5f;
    float invincibilityDuration = 0.5f;
    /// After a hit (damage or block): stay, or destroy this object and take no more touches.
    HitConsumption consumption = HitConsumption::Remain;
    HitRepeat repeat = HitRepeat::OncePerActivation;

    /// Deals with one collider touching the source.
    TouchResult Touch(Engine::Collider& other);
    /// Never touches `object` or its descendants (a projectile's owner, a weapon's character).
    void IgnoreObject(Engine::GameObject& object);
    void ClearIgnoredObjects() { ignored.clear(); }
    /// True once the source destroyed itself after a hit.
    bool Consumed() const { return consumed; }

    /// Raised after each damage dealt, with the victim.
    Engine::Event<Health&> OnHitDamageable;
    /// Raised when an obstacle blocked the source, with the obstacle's object.
    Engine::Event<Engine::GameObject&> OnHitObstacle;

protected:
    void OnEnable() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;

private:
    bool IsIgnored(const Engine::GameObject& object) const;
    void Consume();

    std::vector<Engine::Ref<Engine::GameObject>> ignored;
    struct HitRecord {
        Engine::Ref<Health> health;
        int64_t frame = 0;
    };
    std::vector<HitRecord> alreadyHit;
    bool consumed = false;

    BOOST_DESCRIBE_CLASS(DamageOnTouch, (Engine::Component),
                         (targetLayerMask, obstacleLayerMask, damageCaused, flickerDuration,
                          invincibilityDuration, consumption, repeat),
                         (), ())
};

} // namespace TopDown
