#include "app/balance/BalanceCommand.hpp"

#include "app/balance/BalanceReport.hpp"
#include "app/balance/TrialProcesses.hpp"
#include "app/headless/ElementNames.hpp"
#include "app/session/GameTypes.hpp"
#include "engine/reflect/Contexts.hpp"
#include "game/data/ConfigAsset.hpp"

#include <chrono>
#include <fmt/format.h>
#include <ostream>
#include <thread>
#include <unistd.h>

namespace Balance {

namespace {

using Tessivar::Configs::EElementType;

/// The dungeon rows named by scene or by number from 1; throws with the name that matches none.
std::vector<int> ChooseDungeons(const Tessivar::Configs::ConfigData& config,
                                const std::vector<std::string>& names) {
    const auto& table = config.Dungeons().Dungeons();
    std::vector<int> rows;
    if (names.empty()) {
        for (std::size_t i = 0; i < table.size(); ++i)
            rows.push_back(static_cast<int>(i));
        return rows;
    }
    for (const std::string& name : names) {
        int found = -1;
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].Scene() == name || std::to_string(i + 1) == name)
                found = static_cast<int>(i);
        if (found < 0)
            throw std::invalid_argument(
                fmt::format("no dungeon is called {} (the dungeon table has {} rows)", name, table.size()));
        rows.push_back(found);
    }
    return rows;
}

std::vector<EElementType> ChooseElements(const std::vector<std::string>& names) {
    std::vector<EElementType> elements;
    if (names.empty()) {
        for (int e = static_cast<int>(EElementType::Fire); e < static_cast<int>(EElementType::None); ++e)
            elements.push_back(static_cast<EElementType>(e));
        return elements;
    }
    for (const std::string& name : names) {
        const auto element = Headless::ParseElement(name);
        if (!element)
            throw std::invalid_argument(
                fmt::format("no element is called {} (one of {})", name, Headless::CardElementNames()));
        elements.push_back(*element);
    }
    return elements;
}

/// Shows how far the plays are: rewritten in place on a terminal, else a line at every tenth.
class Progress {
public:
    Progress(std::ostream& stream, std::size_t plays, int atOnce)
        : err(stream), total(plays), jobs(atOnce), terminal(::isatty(STDERR_FILENO) == 1),
          started(std::chrono::steady_clock::now()) {}
    void Update(std::size_t done) {
        if (!terminal && done * 10 / total == shownTenths && done != total)
            return;
        shownTenths = done * 10 / total;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        err << fmt::format("{}elements balance: {}/{} plays, {} at once, {:.0f} s{}", terminal ? "\r" : "",
                           done, total, jobs, seconds, terminal && done != total ? "" : "\n")
            << std::flush;
    }

private:
    std::ostream& err;
    std::size_t total;
    int jobs;
    bool terminal;
    std::chrono::steady_clock::time_point started;
    std::size_t shownTenths = 0;
};

} // namespace

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    if (options.seeds < 1 || options.jobs < 0) {
        err << "elements balance: the seeds must be at least 1 and the jobs at least 0\n";
        return 1;
    }
    App::RegisterGameTypes();
    std::shared_ptr<const Tessivar::Configs::ConfigData> config;
    std::vector<int> dungeons;
    std::vector<EElementType> elements;
    try {
        config = Tessivar::Configs::LoadConfigAsset(options.contentRoot);
        dungeons = ChooseDungeons(*config, options.dungeons);
        elements = ChooseElements(options.elements);
    } catch (const std::exception& e) {
        err << "elements balance: " << e.what() << "\n";
        return 1;
    }
    std::vector<Headless::TrialRequest> requests;
    std::vector<Played> plays;
    for (int dungeon : dungeons)
        for (EElementType element : elements)
            for (int seed = 1; seed <= options.seeds; ++seed) {
                Headless::TrialRequest request;
                request.contentRoot = options.contentRoot;
                request.dungeon = dungeon;
                request.element = element;
                request.seed = static_cast<uint32_t>(seed);
                requests.push_back(request);
                plays.push_back({dungeon, element, {}});
            }
    const int jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Progress progress(err, requests.size(), jobs);
    std::vector<Headless::TrialResult> results;
    try {
        results = PlayInProcesses(requests, jobs, [&](std::size_t done) { progress.Update(done); });
    } catch (const std::exception& e) {
        err << "elements balance: " << e.what() << "\n";
        return 1;
    }
    for (std::size_t i = 0; i < plays.size(); ++i)
        plays[i].result = std::move(results[i]);
    const Report report = Summarise(*config, options.seeds, plays);
    if (options.json)
        out << ReportJson(report).dump(2) << "\n";
    else
        PrintReport(report, out);
    return 0;
}

} // namespace Balance
