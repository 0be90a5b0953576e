#include "app/frame/SceneFrameStats.hpp"

#include <algorithm>

namespace Frame {

void SceneFrameStats::Add(const std::string& scene, double interval, double work) {
    // A game shows a handful of scenes, so a list beats a map.
    auto found = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.first == scene; });
    if (found == scenes.end())
        found = scenes.insert(scenes.end(), {scene, FrameStats{}});
    found->second.Add(interval, work);
}

std::vector<std::string> SceneFrameStats::Lines() const {
    std::vector<std::string> lines;
    for (const auto& [scene, stats] : scenes)
        lines.push_back(scene + ": " + stats.Summary());
    return lines;
}

} // namespace Frame
