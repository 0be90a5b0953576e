/*
 * Collects two parallel lists, one entry each per frame, and works out medians and worst values
 * only when asked, with a pass over the whole list.
 */
#include "app/frame/FrameStats.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace Frame {

namespace {
// Takes its values by copy because `nth_element` reorders them, and the lists must keep their
// order.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    // Everything before `middle` is now no larger than `upper`, so its largest is the lower middle
    // value: 4, 1, 3, 2 give 3 and 2, a median of 2.5.
    const double lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}
} // namespace

void FrameStats::Add(double interval, double work) {
    intervals.push_back(interval);
    works.push_back(work);
}

double FrameStats::MedianInterval() const {
    return Median(intervals);
}

double FrameStats::WorstInterval() const {
    return Worst(intervals);
}

double FrameStats::MedianWork() const {
    return Median(works);
}

double FrameStats::WorstWork() const {
    return Worst(works);
}

std::string FrameStats::Summary() const {
    return fmt::format("{} frames; frame time median {:.1f} ms, worst {:.1f} ms; work median {:.1f} ms, "
                       "worst {:.1f} ms",
                       Count(), MedianInterval() * 1000, WorstInterval() * 1000, MedianWork() * 1000,
                       WorstWork() * 1000);
}

} // namespace Frame
