#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::Battle {

class ElementalHealth;

/// An on-screen health bar that trails its character ("Tessivar.Battle.UIHealthBarProgress"): shown and
/// filled with current ÷ initial health while the health is above 0, hidden otherwise.
class UIHealthBarProgress : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// Seconds of each move towards the point under the character.
    static constexpr float MoveDuration = 0.1f;

    /// The fill element; the fill amount of its image shows the health fraction.
    Engine::Ref<Engine::RectTransform> fillBar;

    /// Binds the bar to `health_` and puts it at once at its place, moved by `posCorrection`.
    void Init(ElementalHealth& health_, Engine::Vector2 posCorrection);

    /// The health shown, or null.
    ElementalHealth* Health() const;
    /// The offset added to the computed canvas position.
    Engine::Vector2 PositionCorrection() const { return positionCorrection; }
    /// The canvas position of the point under the character, moved by the correction.
    Engine::Vector2 TargetPosition() const;

protected:
    /// Finds the canvas, the bar's rectangle and its canvas group.
    void OnCreate() override;
    /// Shows, fills and moves the bar.
    void OnUpdate() override;

private:
    void RepositionHealthBar();

    Engine::Ref<ElementalHealth> health;
    Engine::Vector2 positionCorrection{0, 200};
    Engine::Ref<Engine::RectTransform> targetCanvas;
    Engine::Ref<Engine::RectTransform> healthBar;
    Engine::Ref<Engine::GameObject> objectToFollow;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Tween tweener;
    bool reportedNoCamera = false;

    BOOST_DESCRIBE_CLASS(UIHealthBarProgress, (Engine::Component), (fillBar, Init), (), (positionCorrection))
};

} // namespace Tessivar::Battle
