#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Frame {

/// Frame times of a run, for the one line that reports how smooth it was.
class FrameStats {
public:
    /// Adds one frame: the real time since the previous frame began and the time spent on this one's
    /// work (input, game step, drawing; not the wait for the display), both in seconds.
    void Add(double interval, double work);
    std::size_t Count() const { return intervals.size(); }
    /// The middle value (the mean of the two middle ones for an even count); 0 without frames.
    double MedianInterval() const;
    double WorstInterval() const;
    double MedianWork() const;
    double WorstWork() const;
    /// "<n> frames; frame time median <a> ms, worst <b> ms; work median <c> ms, worst <d> ms".
    std::string Summary() const;

private:
    std::vector<double> intervals;
    std::vector<double> works;
};

} // namespace Frame
