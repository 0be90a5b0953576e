#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// Base of the UI elements that draw something (images, text labels): a colour, and whether the pointer
/// can hit the element. Only graphics are hit by the pointer; a hit is then handed up the parent chain
/// to the nearest object that handles it.
class Graphic : public Component {
public:
    /// The tint, alpha included.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    /// False lets the pointer pass through to what lies beneath.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

protected:
    Graphic() = default;

private:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    BOOST_DESCRIBE_CLASS(Graphic, (Component), (), (), (color, raycastTarget))
};

} // namespace Engine
