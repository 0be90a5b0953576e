#pragma once

#include "bench/room/RoomPlan.hpp"

#include <filesystem>

namespace Bench {

/// The name of the scene that `WriteRoomContent` writes.
inline constexpr const char* RoomSceneName = "Room";

/// Writes the room of `plan` as content under `folder`: "scenes/Room.json" (level and game manager, the
/// physics set-up in which shots pass through shots, walls, the enemies) and the templates (the hero with an
/// auto-aimed gun, and per faction a grunt whose AI brain looks for opponents, chases and shoots them with an
/// auto-aimed gun). Everyone is invulnerable, so the fight keeps its size for as long as it is measured.
void WriteRoomContent(const std::filesystem::path& folder, const RoomPlan& plan);

} // namespace Bench
