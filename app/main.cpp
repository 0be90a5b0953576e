#include <CLI/CLI.hpp>
#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"elements: a top-down action game about elements"};
    app.require_subcommand(1);
    auto* play = app.add_subcommand("play", "play the game");
    play->allow_extras();
    CLI11_PARSE(app, argc, argv);
    if (*play) {
        std::puts("elements: the game is not playable yet; this build holds the engine only.");
    }
    return 0;
}
