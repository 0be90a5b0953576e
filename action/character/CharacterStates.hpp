#pragma once

#include <boost/describe.hpp>

namespace TopDown {

/// What a character is doing with its body; abilities change it and peers listen to its change event.
enum class MovementStates { Null, Idle, Walking, Running, Dashing, Attacking };
BOOST_DESCRIBE_ENUM(MovementStates, Null, Idle, Walking, Running, Dashing, Attacking)

/// Whether a character can act at all.
enum class CharacterConditions { Normal, Dead };
BOOST_DESCRIBE_ENUM(CharacterConditions, Normal, Dead)

} // namespace TopDown
