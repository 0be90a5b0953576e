#include "bench/room/FloorRatioReporter.hpp"

#include <fmt/format.h>
#include <string_view>

namespace Bench {

namespace {
constexpr std::string_view RoomPrefix = "RoomFrame/";
constexpr std::string_view FloorPrefix = "RoomFloor/";
} // namespace

void FloorRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // One run when not repeated; of repeated ones, the median.
        const bool wanted =
            run.run_type == Run::RT_Iteration ? run.repetitions <= 1 : run.aggregate_name == "median";
        if (!wanted)
            continue;
        const std::string name = run.run_name.str();
        const double perFrame = run.GetAdjustedCPUTime();
        if (name.starts_with(RoomPrefix))
            rooms[name.substr(RoomPrefix.size())] = perFrame;
        else if (name.starts_with(FloorPrefix))
            floors[name.substr(FloorPrefix.size())] = perFrame;
    }
}

void FloorRatioReporter::PrintRatios() {
    for (const auto& [room, perFrame] : rooms)
        if (auto floor = floors.find(room); floor != floors.end() && floor->second > 0)
            GetOutputStream() << fmt::format("{}{} costs {:.1f} times its floor\n", RoomPrefix, room,
                                             perFrame / floor->second);
}

} // namespace Bench
