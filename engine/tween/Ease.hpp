#pragma once

#include <boost/describe/enum.hpp>

namespace Engine {

/// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
};
BOOST_DESCRIBE_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic)

/// The eased progress for a linear progress `t`; `t` is clamped to [0, 1], and the ends map to exactly 0
/// and 1.
float EaseValue(Ease ease, float t);

} // namespace Engine
