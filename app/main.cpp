#include "app/balance/BalanceCommand.hpp"
#include "app/commands/ContentCheck.hpp"
#include "app/commands/SaveShow.hpp"
#include "app/headless/ElementNames.hpp"
#include "app/headless/PlayCommand.hpp"
#include "app/headless/window/WindowPlay.hpp"
#include "engine/system/Folders.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// A count of 1 or more, refused in plain words (CLI11's own check prints its range to 300 digits).
const CLI::Validator AtLeastOne(
    [](const std::string& text) {
        long long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && value >= 1)
            return std::string();
        return "a whole number of 1 or more is needed, not " + text;
    },
    "N>=1");

/// The word of the command line that stands where a subcommand is needed but names none, said with the
/// command it was given to; none when every such word names one (options are left to the parser).
std::optional<std::string> MistypedSubcommand(CLI::App& app, int argc, char** argv) {
    CLI::App* level = &app;
    std::string path = "elements";
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word.starts_with('-'))
            return std::nullopt;
        const std::vector<CLI::App*> subcommands = level->get_subcommands([](CLI::App*) { return true; });
        if (subcommands.empty())
            return std::nullopt;
        std::string names;
        CLI::App* next = nullptr;
        for (CLI::App* sub : subcommands) {
            names += (names.empty() ? "" : ", ") + sub->get_name();
            if (sub->get_name() == word)
                next = sub;
        }
        if (!next)
            return path + ": there is no subcommand \"" + std::string(word) + "\"; the subcommands are " +
                   names;
        level = next;
        path += " " + next->get_name();
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"elements: a top-down action game about elements"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("elements ") + ELEMENTS_VERSION);

    auto* play =
        app.add_subcommand("play", "play the game: in a window when a display is there, else headless "
                                   "with the bot (saying so in one line)");
    Headless::PlayRequest request;
    bool headless = false;
    bool bot = false;
    std::optional<std::string> element;
    play->add_flag("--headless", headless,
                   "no window: the bot plays at a fixed step and prints one line per event");
    play->add_option("--seed", request.options.seed, "seeds the game's random numbers (default 1)");
    play->add_option("--runs", request.options.runs,
                     "round trips the bot plays: menu, dungeon, back (default 1)")
        ->check(AtLeastOne);
    play->add_option("--element", element,
                     "the element the bot drops on the hero when it holds a card of it (" +
                         Headless::CardElementNames() + "); otherwise the best one against the next enemy")
        ->check(CLI::Validator(
            [](const std::string& name) {
                return Headless::ParseElement(name) ? std::string() : "no element is called " + name;
            },
            "NAME"));
    play->add_flag("--bot", bot, "in a window, the bot plays instead of you");
    play->add_option(
            "--frames", request.options.maxFrames,
            "stops after this many frames (a window closes then); by default the play goes on to its end")
        ->check(AtLeastOne);
    play->add_flag("--verbose", request.options.verbose, "also prints the engine's information and warnings");
    play->add_option(
        "--data-dir", request.dataFolder,
        "the folder of the save and the game's other files (default: ELEMENTS_DATA_DIR, else the "
        "data folder; the bot plays in a folder of its own beside it)");

    auto* save = app.add_subcommand("save", "the save file");
    save->require_subcommand(1);
    auto* show = save->add_subcommand("show", "print the profile in a save file as JSON");
    std::optional<std::string> saveFile;
    show->add_option("FILE", saveFile, "the save file (default: the data folder's save.dat)");

    auto* content = app.add_subcommand("content", "the game's authored content");
    content->require_subcommand(1);
    auto* check = content->add_subcommand("check", "load and check all content; one line per problem");

    auto* balance = app.add_subcommand(
        "balance",
        "every element against every dungeon, played by the bot once per seed on every core: wins, "
        "times, health and hits taken, and which elements counter which dungeon");
    Balance::BalanceOptions balanceOptions;
    balance
        ->add_option("--seeds", balanceOptions.seeds,
                     "plays per element and dungeon, seeds 1 to N (default 20)")
        ->check(CLI::PositiveNumber);
    balance
        ->add_option("--dungeons", balanceOptions.dungeons,
                     "the dungeons, by scene name or row from 1 (default all)")
        ->delimiter(',');
    balance->add_option("--elements", balanceOptions.elements, "the elements, by name (default all fourteen)")
        ->delimiter(',');
    balance->add_option("--jobs", balanceOptions.jobs, "plays at once (default one per core)")
        ->check(CLI::PositiveNumber);
    balance->add_flag("--json", balanceOptions.json, "the report as JSON, for tools");

    if (const auto mistyped = MistypedSubcommand(app, argc, argv)) {
        std::cerr << *mistyped << "\nRun with --help for more information.\n";
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }

    if (*show)
        return App::SaveShow(saveFile, std::cout, std::cerr);
    if (*check)
        return App::ContentCheck(Engine::Folders::ContentPath(), std::cout, std::cerr);
    if (*balance) {
        balanceOptions.contentRoot = Engine::Folders::ContentPath();
        return Balance::RunBalance(balanceOptions, std::cout, std::cerr);
    }
    if (*play) {
        request.display = headless ? Headless::Display::Headless : Headless::Display::WindowIfPossible;
        request.windowPlayer = bot ? Headless::WindowPlayer::Bot : Headless::WindowPlayer::Person;
        if (element)
            request.options.element = Headless::ParseElement(*element);
        return Headless::Play(request, Headless::PlayInWindow, std::cout, std::cerr);
    }
    return 2;
}
