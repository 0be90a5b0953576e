/*
 * Picks the one hit that shakes hardest at `now` and swings the world by its strength and age;
 * hits are not added up.
 */
#include "app/frame/ScreenShake.hpp"

#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>

namespace Frame::ScreenShake {

Point Offset(const std::vector<HitMarks::Mark>& marks, double now, float width, float height) {
    float strength = 0;
    double age = 0;
    for (const HitMarks::Mark& mark : marks) {
        const double since = now - mark.when;
        if (!mark.onPlayer || mark.change >= 0 || mark.share < HeavyShare || since < 0 || since >= Seconds)
            continue;
        const float left = 1 - static_cast<float>(since / Seconds);
        // Squaring `left` makes the shake fade fast at first: a share of 0.06 gives 0.5, and
        // halfway through its time 0.5 * 0.25 = 0.125.
        const float s = std::min(1.0f, mark.share / FullShare) * left * left;
        if (s > strength) {
            strength = s;
            age = since;
        }
    }
    if (!(strength > 0))
        return {};
    // Two unrelated swings, so the picture jitters rather than circles; over √2 keeps the length in reach.
    const auto t = static_cast<float>(age);
    const float reach = Reach * std::min(width, height) * strength / std::sqrt(2.0f);
    return {reach * std::sin(2 * Engine::Pi * 23 * t), reach * std::cos(2 * Engine::Pi * 17 * t)};
}

} // namespace Frame::ScreenShake
