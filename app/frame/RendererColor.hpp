#pragma once

#include "engine/core/Math.hpp"

#include <optional>

namespace Engine {
class Renderer;
}

namespace Frame {

/// The base colour ("_BaseColor") of the material a renderer draws with; none without one.
std::optional<Engine::Color> BaseColorOf(const Engine::Renderer& renderer);

} // namespace Frame
