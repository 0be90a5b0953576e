#pragma once

#include "engine/core/Math.hpp"

#include <vector>

namespace Frame {

/// One filled shape of a drawing: its outline in the drawing's square, from (-1, -1) at the lower left
/// to (1, 1) at the upper right, and its colour. Every point of the outline sees the outline's centre.
struct DrawingShape {
    std::vector<Engine::Vector2> outline;
    Engine::Color color;
};

/// A picture made of shapes, later ones over earlier ones.
using Drawing = std::vector<DrawingShape>;

/// How a drawing lies on the footprint of what wears it in the world.
enum class ArtFit {
    Square,  ///< the largest square in the middle, upright on the screen (icons, characters)
    Stretch, ///< the whole footprint, turning with it (doors, arrows, crates)
    Tile,    ///< square tiles as wide as the footprint's shorter side, along its longer one (walls)
};

/// A drawing that a world object wears instead of its plain footprint.
struct WorldArt {
    Drawing drawing;
    ArtFit fit = ArtFit::Square;
};

} // namespace Frame
