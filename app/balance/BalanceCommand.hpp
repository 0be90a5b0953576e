#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Balance {

/// What `elements balance` plays and how it reports.
struct BalanceOptions {
    /// Seeds 1 to `seeds` for every element and dungeon.
    int seeds = 20;
    /// Dungeons by scene name or by row number from 1; empty for all.
    std::vector<std::string> dungeons;
    /// Elements by name; empty for all fourteen.
    std::vector<std::string> elements;
    /// Plays at once; 0 for one per core.
    int jobs = 0;
    /// The report as JSON instead of a table.
    bool json = false;
    /// The content folder.
    std::filesystem::path contentRoot;
};

/// `elements balance`: plays every chosen element against every chosen dungeon with the game's bot, once per
/// seed, each play in a process of its own, and prints the report on `out` and a progress line on `err`.
/// Returns 0, or 1 with one line on `err` when the options or the content are wrong.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

} // namespace Balance
