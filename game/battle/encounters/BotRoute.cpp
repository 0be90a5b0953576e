#include "game/battle/encounters/BotRoute.hpp"

#include "engine/core/World.hpp"

#include <fmt/format.h>

namespace Tessivar::Battle {

std::vector<Engine::SetupProblem> BotRoute::CheckSetup() const {
    std::vector<Engine::SetupProblem> problems;
    if (waypoints.empty())
        problems.push_back({"", "waypoints", "the bot route has no waypoints"});
    for (std::size_t i = 0; i < holdPoints.size(); ++i)
        if (holdPoints[i] < 0 || holdPoints[i] >= static_cast<int>(waypoints.size()))
            problems.push_back({"", fmt::format("holdPoints/{}", i),
                                fmt::format("the bot route's hold point {} is not one of its {} waypoints",
                                            holdPoints[i], waypoints.size())});
    // The first route speaks for the scene's routes.
    const auto routes = GetWorld().FindObjectsOfType<BotRoute>(Engine::Include::Inactive);
    if (routes.size() > 1 && routes.front() == this)
        problems.push_back({"", "", fmt::format("{} bot routes; a dungeon has one", routes.size())});
    return problems;
}

} // namespace Tessivar::Battle
