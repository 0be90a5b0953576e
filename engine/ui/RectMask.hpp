#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// Cuts what lies below its object to its object's rectangle: outside it nothing below is drawn and the
/// pointer finds nothing below. The object's own graphics are not cut. Something below that the pointer
/// is dragging leaves the mask for the length of the drag, so that a card lifted out of a scrolling list
/// stays in sight.
class RectMask : public Component {
public:
    /// Whether the screen point is inside the mask (always, for a mask without a rectangle).
    bool Shows(Vector2 screen) const;

private:
    BOOST_DESCRIBE_CLASS(RectMask, (Component), (), (), ())
};

} // namespace Engine
