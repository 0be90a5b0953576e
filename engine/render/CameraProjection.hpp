#pragma once

#include <boost/describe.hpp>

namespace Engine {

/// How a camera maps the world onto its view.
enum class CameraProjection {
    Orthographic, ///< parallel: the view covers a fixed height in world units
    Perspective,  ///< a view cone of a vertical field of view
};
BOOST_DESCRIBE_ENUM(CameraProjection, Orthographic, Perspective)

} // namespace Engine
