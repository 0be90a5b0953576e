#pragma once

#include "engine/core/Math.hpp"

#include <boost/describe.hpp>

namespace TopDown {

class Character;

/// How fast a character moves: its walking or its running speed.
enum class Gait { Walk, Run };
BOOST_DESCRIBE_ENUM(Gait, Walk, Run)

/// One frame of movement input.
struct PilotInput {
    /// x moves along world x, y along world z (up the screen); longer than 1 is cut to 1.
    Engine::Vector2 movement;
    Gait gait = Gait::Walk;
};

/// The source of a character's movement input: keyboard axes in the desktop front-end, the bot in
/// headless runs, test drivers. Read once per frame by the character's movement ability.
class MovementPilot {
public:
    virtual ~MovementPilot() = default;
    /// The input for `character` this frame.
    virtual PilotInput Read(const Character& character) = 0;
};

} // namespace TopDown
