#pragma once

namespace Frame {

/// Turns readings of a real, monotonic clock into frame steps for `World::Tick`: the time since the
/// previous frame, but never more than a cap, so that a stall (a dragged window, a debugger, a slow
/// disk) does not make the game leap ahead.
class FrameClock {
public:
    /// The cap of every front-end: a frame after a stall steps by at most this many seconds.
    static constexpr float DefaultMaxStep = 0.1f;
    /// What the first frame steps by: there is no previous frame to measure from.
    static constexpr float FirstStep = 1.0f / 60;

    /// Throws `std::invalid_argument` unless `maxStep` is finite and above zero.
    explicit FrameClock(float maxStep);

    /// The step of a frame that begins at `seconds`. A clock that went backwards gives 0.
    float Next(double seconds);
    /// The uncapped time between the last two readings (0 before the second).
    double LastInterval() const { return lastInterval; }

private:
    float maxStep;
    double previous = 0;
    double lastInterval = 0;
    bool started = false;
};

} // namespace Frame
