#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace Bench {

/// The console's report, followed by how many times its floor each room's frame costs: a room
/// "RoomFrame/<room>/<enemies>" over "RoomFloor/<room>/<enemies>", medians when the runs were repeated.
class FloorRatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    /// Prints the ratio of every room whose floor ran too.
    void PrintRatios();

private:
    // CPU time per frame, by "<room>/<enemies>".
    std::map<std::string, double> rooms;
    std::map<std::string, double> floors;
};

} // namespace Bench
