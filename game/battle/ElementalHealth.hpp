#pragma once

#include "action/health/Health.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::Battle {

class UIHealthBarProgress;

/// The framework's health with every incoming hit rescaled by the elements of the two characters
/// involved ("Tessivar.Battle.ElementalHealth"); also creates the character's on-screen health bar.
class ElementalHealth : public TopDown::Health {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// The tag of the scene object under which health bars are created.
    static constexpr const char* HealthBarTag = "HealthBar";

    /// The bar template to create for this character; empty: no bar.
    Engine::Ref<UIHealthBarProgress> healthBarPrerfab;
    /// The bar's offset from the point under the character, in canvas units.
    Engine::Vector2 healthBarPositionOffset;

    /// Scales `damage` by the victim's and the attacker's elements (the attacker found from `instigator`)
    /// and passes the result to the framework's damage. A hit without both elements, or outside a scene
    /// run by the game's level manager, is ignored.
    void Damage(int damage, Engine::GameObject* instigator, float flickerDuration,
                float invincibilityDuration, Engine::Vector3 damageDirection = {}) override;

    /// The bar created for this character, or null.
    UIHealthBarProgress* HealthBar() const;

protected:
    /// Creates the health bar.
    void OnStart() override;

private:
    Engine::Ref<UIHealthBarProgress> healthBar;

    BOOST_DESCRIBE_CLASS(ElementalHealth, (TopDown::Health), (healthBarPrerfab, healthBarPositionOffset), (),
                         ())
};

} // namespace Tessivar::Battle
