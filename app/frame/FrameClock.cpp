/*
 * Each step is the gap between two readings, held between 0 and the cap.
 */
#include "app/frame/FrameClock.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Frame {

FrameClock::FrameClock(float cap) : maxStep(cap) {
    if (!std::isfinite(cap) || cap <= 0)
        throw std::invalid_argument("The longest frame step must be a finite number of seconds above 0");
}

float FrameClock::Next(double seconds) {
    if (!started) {
        started = true;
        previous = seconds;
        return std::min(FirstStep, maxStep);
    }
    lastInterval = std::max(0.0, seconds - previous);
    // Keeps the highest reading, so after 10, 9 and 10.5 the steps measure 0 and 0.5, not 1.5.
    previous = std::max(previous, seconds);
    return static_cast<float>(std::min(lastInterval, static_cast<double>(maxStep)));
}

} // namespace Frame
