/*
 * Boils a list of finished plays down to a ranked report and renders it as text or JSON. Summarise
 * groups the plays by dungeon and element, reduces each group to a Cell and sorts the cells of a
 * dungeon with Better. PrintReport and ReportJson work from the Report alone and take the first
 * cell of a row as the best element, so they depend on that sort. Summarise also needs the
 * configuration, for the dungeon rows and the damage factors.
 */
#include "app/balance/BalanceReport.hpp"

#include "game/analytics/ElementName.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>
#include <ostream>
#include <set>

namespace Balance {

namespace {

using Tessivar::Analytics::ElementName;
using Tessivar::Configs::EElementType;

/// A win share of this much or more makes an element a counter of the dungeon.
constexpr double CounterShare = 0.95;

// The text goes into the table and the JSON alike, so changing a word here changes both outputs.
const char* MatchupName(Matchup m) {
    switch (m) {
    case Matchup::Strong:
        return "strong";
    case Matchup::Neutral:
        return "neutral";
    case Matchup::Weak:
        return "weak";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

Matchup MatchupOf(const Tessivar::Configs::ConfigData& config, EElementType element, EElementType enemy) {
    const float dealt = config.GetDamagePlayer(element, enemy, 0, 0);
    const float taken = config.GetDamageEnemy(enemy, element, 0, 0);
    // A zero factor on the enemy's side must not be divided by: an element that still deals damage
    // then gets 2 and ends up Strong, and one that deals none gets 1 and ends up Neutral.
    const float ratio = taken > 0 ? dealt / taken : dealt > 0 ? 2.0f : 1.0f;
    // The tolerance keeps float rounding from turning equal factors into an advantage: 1.00005
    // still counts as Neutral.
    if (std::fabs(ratio - 1.0f) < 1e-4f)
        return Matchup::Neutral;
    return ratio > 1 ? Matchup::Strong : Matchup::Weak;
}

// Takes its own copy because sorting reorders the values. An empty list gives T{}, which is 0 for
// numbers.
template <class T> T Median(std::vector<T> values) {
    if (values.empty())
        return T{};
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    // An even count takes the mean of the two middle values, and for int the division drops the
    // half: 3 and 4 give 3.
    return values.size() % 2 ? values[mid] : static_cast<T>((values[mid - 1] + values[mid]) / 2);
}

// Ordering for the sort in Summarise. It returns false for two cells equal in all three measures,
// as a strict ordering must.
bool Better(const Cell& a, const Cell& b) {
    if (a.WinShare() != b.WinShare())
        return a.WinShare() > b.WinShare();
    if (a.medianLowestHealth != b.medianLowestHealth)
        return a.medianLowestHealth > b.medianLowestHealth;
    return a.medianSeconds < b.medianSeconds;
}

// Rounds to the nearest whole number for display only: a share of 0.948 prints as 95 but stays
// below CounterShare, because comparisons use the unrounded share.
int Percent(double share) {
    return static_cast<int>(std::lround(share * 100));
}

} // namespace

// Dungeons or elements without a play get no row or cell. A play that got stuck still counts in
// `plays`, so it lowers the win share unless it is marked as a victory.
Report Summarise(const Tessivar::Configs::ConfigData& config, int seeds, const std::vector<Played>& plays) {
    Report report;
    report.seeds = seeds;
    const auto& table = config.Dungeons().Dungeons();
    // Holds pointers into `plays`, which outlives this map, so no result is copied. The maps also
    // fix the order: dungeons by index, elements by enum value.
    std::map<int, std::map<EElementType, std::vector<const Headless::TrialResult*>>> grouped;
    for (const Played& p : plays)
        grouped[p.dungeon][p.element].push_back(&p.result);
    for (const auto& [index, byElement] : grouped) {
        DungeonRow row;
        row.index = index;
        // The index is a position counted from 0 here, unlike the row numbers in BalanceOptions,
        // which start at 1.
        row.scene = table.at(index).Scene();
        row.enemy = table.at(index).EnemyType();
        for (const auto& [element, results] : byElement) {
            Cell cell;
            cell.element = element;
            cell.matchup = MatchupOf(config, element, row.enemy);
            std::vector<double> seconds;
            std::vector<int> lowest;
            // A set, so a message repeated over many seeds is listed once, in alphabetical order.
            std::set<std::string> problems;
            for (const Headless::TrialResult* r : results) {
                ++cell.plays;
                cell.wins += r->victory ? 1 : 0;
                seconds.push_back(r->seconds);
                lowest.push_back(r->lowestHealth);
                cell.maximumHealth = std::max(cell.maximumHealth, r->maximumHealth);
                // Both hit counters are running sums inside this loop and become means only after
                // it.
                cell.shotsTaken += r->shotsTaken;
                cell.explosionsTaken += r->explosionsTaken;
                if (r->stuck)
                    problems.insert(*r->stuck);
                problems.insert(r->errors.begin(), r->errors.end());
            }
            cell.medianSeconds = Median(seconds);
            cell.medianLowestHealth = Median(lowest);
            // The fields are double, so 3 shots over 2 plays give 1.5. The lower bound of 1 rules
            // out a division by zero.
            cell.shotsTaken /= std::max(1, cell.plays);
            cell.explosionsTaken /= std::max(1, cell.plays);
            cell.problems.assign(problems.begin(), problems.end());
            row.cells.push_back(std::move(cell));
        }
        // Stable, so fully tied elements keep their enum order and the report comes out the same
        // for the same plays.
        std::stable_sort(row.cells.begin(), row.cells.end(), Better);
        report.dungeons.push_back(std::move(row));
    }
    return report;
}

void PrintReport(const Report& report, std::ostream& out) {
    out << fmt::format(
        "elements balance: {} seed{} per element and dungeon, element level 0, a new profile\n\n",
        report.seeds, report.seeds == 1 ? "" : "s");
    out << fmt::format("{:<10} {:<9} {:<9} {:<7} {:>7} {:>6} {:>10} {:>6} {:>6}\n", "dungeon", "enemy",
                       "element", "table", "wins", "time", "low health", "shots", "blasts");
    for (const DungeonRow& row : report.dungeons) {
        // Lowest and maximum health are joined into one string first, so that the pair is padded
        // as a single column.
        for (const Cell& c : row.cells)
            out << fmt::format("{:<10} {:<9} {:<9} {:<7} {:>3}/{:<3} {:>5.0f}s {:>10} {:>6.1f} {:>6.1f}\n",
                               row.scene, ElementName(row.enemy), ElementName(c.element),
                               MatchupName(c.matchup), c.wins, c.plays, c.medianSeconds,
                               fmt::format("{}/{}", c.medianLowestHealth, c.maximumHealth), c.shotsTaken,
                               c.explosionsTaken);
        out << "\n";
    }
    out << "counters (best first; a counter wins at least " << Percent(CounterShare) << " %):\n";
    // Both sets collect over all dungeons; their difference gives the line about elements that are
    // best nowhere.
    std::set<EElementType> best;
    std::set<EElementType> played;
    for (const DungeonRow& row : report.dungeons) {
        std::vector<std::string> counters;
        for (const Cell& c : row.cells) {
            played.insert(c.element);
            // The limit itself counts: 19 wins in 20 plays are exactly 0.95 and make a counter.
            if (c.WinShare() >= CounterShare)
                counters.push_back(fmt::format("{} {} %", ElementName(c.element), Percent(c.WinShare())));
        }
        // The first cell is the best even when its share is below CounterShare, so a dungeon can
        // name a best element and still list no counters.
        if (!row.cells.empty())
            best.insert(row.cells.front().element);
        const std::string bestText = row.cells.empty()
                                         ? std::string("-")
                                         : fmt::format("{} {} %", ElementName(row.cells.front().element),
                                                       Percent(row.cells.front().WinShare()));
        out << fmt::format("  {} ({}): best {}; counters: {}\n", row.scene, ElementName(row.enemy), bestText,
                           counters.empty() ? std::string("none")
                                            : fmt::format("{}", fmt::join(counters, ", ")));
    }
    std::vector<std::string> none;
    for (EElementType element : played)
        if (!best.contains(element))
            none.push_back(ElementName(element));
    out << "best counter of no dungeon: "
        << (none.empty() ? std::string("none") : fmt::format("{}", fmt::join(none, ", "))) << "\n";
    // Gathered before printing so that the heading appears only when there is something under it.
    std::vector<std::string> problems;
    for (const DungeonRow& row : report.dungeons)
        for (const Cell& c : row.cells)
            for (const std::string& p : c.problems)
                problems.push_back(fmt::format("  {} with {}: {}", row.scene, ElementName(c.element), p));
    if (!problems.empty()) {
        out << "problems:\n";
        for (const std::string& p : problems)
            out << p << "\n";
    }
}

// Carries the same cells in the same order as the table, with medians and means unrounded.
nlohmann::json ReportJson(const Report& report) {
    nlohmann::json dungeons = nlohmann::json::array();
    for (const DungeonRow& row : report.dungeons) {
        nlohmann::json cells = nlohmann::json::array();
        for (const Cell& c : row.cells)
            cells.push_back({{"element", ElementName(c.element)},
                             {"table", MatchupName(c.matchup)},
                             {"plays", c.plays},
                             {"wins", c.wins},
                             {"medianSeconds", c.medianSeconds},
                             {"medianLowestHealth", c.medianLowestHealth},
                             {"maximumHealth", c.maximumHealth},
                             {"shotsTaken", c.shotsTaken},
                             {"explosionsTaken", c.explosionsTaken},
                             {"problems", c.problems}});
        // `dungeon` is the index from 0, and `best` is null for a row without cells.
        dungeons.push_back(
            {{"dungeon", row.index},
             {"scene", row.scene},
             {"enemy", ElementName(row.enemy)},
             {"best",
              row.cells.empty() ? nlohmann::json() : nlohmann::json(ElementName(row.cells.front().element))},
             {"elements", cells}});
    }
    return {{"seeds", report.seeds}, {"dungeons", dungeons}};
}

} // namespace Balance
