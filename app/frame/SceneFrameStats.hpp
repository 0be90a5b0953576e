#pragma once

#include "app/frame/FrameStats.hpp"

#include <string>
#include <utility>
#include <vector>

namespace Frame {

/// Frame times kept apart by the scene each frame showed (all visits of a scene together), so that a
/// dungeon's smoothness is not averaged with the menu's.
class SceneFrameStats {
public:
    /// Adds one frame of `scene` (see `FrameStats::Add`).
    void Add(const std::string& scene, double interval, double work);
    /// One line per scene, in the order the scenes were first shown: "<scene>: " + its summary.
    std::vector<std::string> Lines() const;

private:
    std::vector<std::pair<std::string, FrameStats>> scenes;
};

} // namespace Frame
