#pragma once

#include "engine/core/Component.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// Fades, locks or lets the pointer through a whole UI subtree: its object and everything below it.
/// A disabled group has no effect.
class CanvasGroup : public Component {
public:
    /// Opacity multiplier for the subtree, held in [0, 1]; it does not change hit testing.
    float Alpha() const;
    void SetAlpha(float value);
    /// False makes buttons and input fields of the subtree ignore the pointer.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// False takes the subtree's graphics out of hit testing, so the pointer reaches what lies beneath.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    /// The product of the alphas of the enabled groups on `object` and its parents.
    static float EffectiveAlpha(const GameObject& object);
    /// False when an enabled group on `object` or its parents is not interactable.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    BOOST_DESCRIBE_CLASS(CanvasGroup, (Component), (SetAlpha, SetInteractable, SetBlocksRaycasts), (),
                         (alpha, interactable, blocksRaycasts))
};

} // namespace Engine
