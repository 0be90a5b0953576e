#pragma once

namespace Engine {

struct TimeState;

/// Where in the frame a service steps.
enum class FramePhase {
    BeforeUpdate, ///< physics and its trigger reports
    AfterUpdate,  ///< after the every-frame steps and sequences: tweens, timers
    Late,         ///< after the late steps: cameras, UI layout
};

/// A service that the frame loop steps once per frame (tweens, timers, physics, ...).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(const TimeState& time) = 0;
};

} // namespace Engine
