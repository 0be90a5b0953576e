#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <boost/describe/class.hpp>
#include <vector>

namespace Tessivar::Battle {

/// The way through a dungeon as its author means it to be walked: waypoints in order, one or more per room,
/// some of them marked as a room's centre, where whoever walks it waits until the room is calm. The game
/// itself never reads it; the bot that plays the game headless walks it.
class BotRoute : public Engine::Component {
public:
    /// Waypoints to walk, hold points among them, and one route in the scene.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// World positions in walking order.
    std::vector<Engine::Vector3> waypoints;
    /// Indexes into `waypoints` where the bot waits for the fight to end before going on.
    std::vector<int> holdPoints;

    BOOST_DESCRIBE_CLASS(BotRoute, (Engine::Component), (waypoints, holdPoints), (), ())
};

} // namespace Tessivar::Battle
