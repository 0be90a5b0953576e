#include "app/commands/ContentCheck.hpp"
#include "app/commands/SaveShow.hpp"
#include "engine/system/Folders.hpp"

#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"elements: a top-down action game about elements"};
    app.require_subcommand(1);

    auto* play = app.add_subcommand("play", "play the game");
    play->allow_extras();

    auto* save = app.add_subcommand("save", "the save file");
    save->require_subcommand(1);
    auto* show = save->add_subcommand("show", "print the profile in a save file as JSON");
    std::optional<std::string> saveFile;
    show->add_option("FILE", saveFile, "the save file (default: the data folder's save.dat)");

    auto* content = app.add_subcommand("content", "the game's authored content");
    content->require_subcommand(1);
    auto* check = content->add_subcommand("check", "load and check all content; one line per problem");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }

    if (*show)
        return App::SaveShow(saveFile, std::cout, std::cerr);
    if (*check)
        return App::ContentCheck(Engine::Folders::ContentPath(), std::cout, std::cerr);
    if (*play) {
        std::cout
            << "elements: the game is not playable yet; this build holds the engine and the game data.\n";
        return 0;
    }
    return 2;
}
