#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::Battle {

/// A box that heals the hero once: 0.2 s after the touch the hero gains `health` (up to its initial
/// health) and the effect shows; 1 s later the box goes away.
class HealthBox : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// The amount healed.
    float health = 50;
    /// Shown when the box heals.
    Engine::Ref<Engine::GameObject> effect;

    /// The hero touched the box; bound by the scene to the touch event. Only the first call heals.
    void OnHealth();
    /// Whether the box has been touched.
    bool IsUsed() const { return isUsed; }

private:
    void Heal();

    bool isUsed = false;

    BOOST_DESCRIBE_CLASS(HealthBox, (Engine::Component), (health, effect, OnHealth), (), (isUsed))
};

} // namespace Tessivar::Battle
