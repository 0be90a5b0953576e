#include "engine/media/PlaybackClock.hpp"

namespace Engine {

void PlaybackClock::Start(double now, float newSpeed) {
    played = 0;
    since = now;
    speed = newSpeed;
    running = true;
}

void PlaybackClock::SetSpeed(double now, float newSpeed) {
    if (running) {
        played = Position(now);
        since = now;
    }
    speed = newSpeed;
}

double PlaybackClock::Position(double now) const {
    if (!running)
        return 0;
    return played + (now - since) * static_cast<double>(speed);
}

} // namespace Engine
