#pragma once

namespace Engine {

/// How far something that plays at a changeable speed has got, read from the world clock when asked
/// rather than stepped per frame, so that every reader in a frame sees the same value whatever the
/// order of the components.
class PlaybackClock {
public:
    /// Starts from position 0 at clock reading `now`.
    void Start(double now, float speed);
    void Stop() { running = false; }
    bool Running() const { return running; }
    /// Changes the speed from `now` on; what has played so far stays.
    void SetSpeed(double now, float newSpeed);
    float Speed() const { return speed; }
    /// The position at clock reading `now`: seconds of content played (0 when not running).
    double Position(double now) const;

private:
    double played = 0; // position when the speed last changed
    double since = 0;  // clock reading of that change
    float speed = 1;
    bool running = false;
};

} // namespace Engine
