#include "app/headless/TripRecord.hpp"

#include "app/headless/Counted.hpp"
#include "game/analytics/ElementName.hpp"

#include <fmt/format.h>

namespace Headless {

using Tessivar::Analytics::ElementName;

std::string TripSummary(const TripRecord& trip, const std::string& profileText) {
    std::string outcome = "no outcome";
    if (trip.outcome == Outcome::Victory)
        outcome = "victory (" + trip.rewards + ")";
    else if (trip.outcome == Outcome::Defeat)
        outcome = "defeat";
    const std::string tutorial = trip.tutorialSteps.empty() ? "none" : trip.tutorialSteps;
    return fmt::format(
        "round trip {}: tutorial steps {}; {} against {} in {} (dungeon {}): {} after {:.2f} s; {} "
        "spawned, {} killed, {}, {}, {}, {}; profile now: {}",
        trip.number, tutorial, trip.equipped ? ElementName(*trip.equipped) : std::string("no element"),
        ElementName(trip.enemy), trip.dungeonScene.empty() ? std::string("no dungeon") : trip.dungeonScene,
        trip.dungeonIndex, outcome, trip.endedAt - trip.startedAt, trip.spawns, trip.kills,
        Counted(trip.doorsOpened, "door opened", "doors opened"), Counted(trip.deaths, "death", "deaths"),
        Counted(trip.revivals, "revival", "revivals"), Counted(trip.saves, "save", "saves"), profileText);
}

} // namespace Headless
