#pragma once

#include "engine/core/Component.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/LayerMaskCodec.hpp"
#include "engine/physics/MoveAndSlide.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// Moves a character by displacements, blocked by walls and sliding along them. The body is the first
/// enabled solid collider on the mover's object; without one the object moves freely.
class CharacterMover final : public Component {
public:
    /// The layers whose solid colliders stop the character.
    LayerMask collisionMask = LayerMask::All();

    /// Moves by `displacement` (see `MoveAndSlide`) and says what happened.
    MoveResult Move(Vector3 displacement);

    BOOST_DESCRIBE_CLASS(CharacterMover, (Component), (collisionMask), (), ())
};

} // namespace Engine
