#pragma once

#include "app/headless/DungeonTrial.hpp"
#include "game/data/ConfigData.hpp"

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Balance {

/// How the damage tables set an element against a dungeon's enemy element, at level 0: the factor on the
/// hero's hits divided by the factor on the enemies' hits is above 1, exactly 1, or below.
enum class Matchup { Strong, Neutral, Weak };

/// The plays of one element in one dungeon, summed up.
struct Cell {
    Tessivar::Configs::EElementType element{};
    Matchup matchup = Matchup::Neutral;
    int plays = 0;
    int wins = 0;
    /// Medians over the plays: seconds to the victory or defeat screen, and the hero's lowest health.
    double medianSeconds = 0;
    int medianLowestHealth = 0;
    int maximumHealth = 0;
    /// Means over the plays of the hits taken from shots and from explosions.
    double shotsTaken = 0;
    double explosionsTaken = 0;
    /// Why some plays did not end on a victory or defeat screen, and the engine's errors, each once.
    std::vector<std::string> problems;

    double WinShare() const { return plays ? static_cast<double>(wins) / plays : 0; }
};

/// One dungeon row and its cells, best counter first: most wins, then the highest lowest health, then the
/// quickest.
struct DungeonRow {
    int index = 0;
    std::string scene;
    Tessivar::Configs::EElementType enemy{};
    std::vector<Cell> cells;
};

/// The whole report.
struct Report {
    int seeds = 0;
    std::vector<DungeonRow> dungeons;
};

/// One play's place in the report.
struct Played {
    int dungeon = 0;
    Tessivar::Configs::EElementType element{};
    Headless::TrialResult result;
};

/// Sums the plays up by dungeon and element.
Report Summarise(const Tessivar::Configs::ConfigData& config, int seeds, const std::vector<Played>& plays);

/// The table for a reader: one line per dungeon and element, then which elements counter which dungeon and
/// which elements counter none.
void PrintReport(const Report& report, std::ostream& out);

/// The same for tools.
nlohmann::json ReportJson(const Report& report);

} // namespace Balance
