#include "bench/room/RoomPlan.hpp"

#include <cmath>

namespace Bench {

namespace {

constexpr float SpreadSpacing = 3.0f;
constexpr float SpreadReach = 8.0f;
constexpr float CrowdHalfSide = 30.0f;
// Clear of the hero's collider, so that nobody starts inside it.
constexpr float HeroClearance = 2.0f;

float SpacingFor(RoomLayout layout, int side) {
    return layout == RoomLayout::Spread ? SpreadSpacing : 2 * CrowdHalfSide / static_cast<float>(side);
}

/// The enemies on a square grid of `side` cells a side, leaving out the cells by the hero; fewer than
/// `enemies` when the grid is too small.
std::vector<EnemyPlacement> FillGrid(int enemies, RoomLayout layout, int side) {
    const float spacing = SpacingFor(layout, side);
    const float middle = static_cast<float>(side - 1) / 2;
    std::vector<EnemyPlacement> placed;
    for (int cell = 0; cell < side * side && static_cast<int>(placed.size()) < enemies; ++cell) {
        const int ix = cell % side;
        const int iz = cell / side;
        const Engine::Vector3 at{(static_cast<float>(ix) - middle) * spacing, 0,
                                 (static_cast<float>(iz) - middle) * spacing};
        if (std::hypot(at.x, at.z) < HeroClearance)
            continue;
        const bool red = layout == RoomLayout::Crowd || (ix + iz) % 2 == 0;
        placed.push_back({red ? "RedGrunt" : "BlueGrunt", at});
    }
    return placed;
}

} // namespace

float GunIntervalSpread::Next() {
    state = state * 1664525u + 1013904223u;
    return 0.8f + 0.4f * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

float CloseInDistance(const RoomPlan& plan) {
    if (plan.motion == RoomMotion::Moving)
        return 0;
    // In the standing crowd nobody moves: they would all pile up on the hero and the room would change
    // as it is measured.
    return plan.layout == RoomLayout::Spread ? 2.5f : 1e4f;
}

RoomPlan PlanRoom(int enemies, RoomLayout layout, RoomKit kit, RoomMotion motion) {
    RoomPlan plan;
    plan.layout = layout;
    plan.kit = kit;
    plan.motion = motion;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(enemies))));
    while (static_cast<int>((plan.enemies = FillGrid(enemies, layout, side)).size()) < enemies)
        ++side;
    const float spacing = SpacingFor(layout, side);
    plan.halfSide =
        layout == RoomLayout::Spread ? spacing * static_cast<float>(side) / 2 + spacing : CrowdHalfSide + 1;
    // From a corner of the crowd the hero is still in reach.
    plan.reach = layout == RoomLayout::Spread ? SpreadReach : CrowdHalfSide * 1.5f;
    return plan;
}

} // namespace Bench
