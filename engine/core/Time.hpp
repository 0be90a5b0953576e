#pragma once

#include <cstdint>

namespace Engine {

/// The frame clock. The driver chooses each frame's delta: a fixed step in headless runs and tests,
/// real time in the desktop front-end. Scaled values stop while the time scale is 0.
struct TimeState {
    /// Scaled seconds since the world started (double, so that long runs keep frame precision).
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    /// Frames begun so far; the first `Tick` is frame 1.
    int64_t frameCount = 0;
};

} // namespace Engine
