#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <boost/describe/class.hpp>
#include <vector>

namespace App {

/// The way the headless bot walks the hero through a dungeon: waypoints in order, one or more per room.
/// The bot moves to each in turn and waits at a waypoint marked as a room's centre until the room is calm.
class BotRoute : public Engine::Component {
public:
    /// World positions in walking order.
    std::vector<Engine::Vector3> waypoints;
    /// Indexes into `waypoints` where the bot waits for the fight to end before going on.
    std::vector<int> holdPoints;

    BOOST_DESCRIBE_CLASS(BotRoute, (Engine::Component), (waypoints, holdPoints), (), ())
};

} // namespace App
