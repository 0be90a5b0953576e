#pragma once

#include "app/frame/FrameDescription.hpp"
#include "app/frame/PaintOptions.hpp"
#include "engine/core/Math.hpp"

namespace Engine {
class World;
}

namespace Frame {

/// What the loaded scenes show on a target of `size` pixels, which should be what the world's
/// `Engine::Screen` holds: the world from above (`PaintWorld`), then the UI over it (`UiPainter`), then the
/// touch joystick where one shows.
FrameDescription DescribeFrame(Engine::World& world, Engine::Vector2 size, const PaintOptions& options);

} // namespace Frame
