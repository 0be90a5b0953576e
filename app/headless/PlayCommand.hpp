#pragma once

#include "app/headless/PlayOptions.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace Headless {

/// Where `elements play` shows the game.
enum class Display {
    WindowIfPossible, ///< a window when a display is there, else headless
    Headless,         ///< never a window
};

/// Who plays in a window.
enum class WindowPlayer {
    Person, ///< the mouse, touch, keys or a controller
    Bot,    ///< the bot, as headless (for screenshots and frame timing)
};

/// Everything `elements play` was asked for.
struct PlayRequest {
    PlayOptions options;
    Display display = Display::WindowIfPossible;
    WindowPlayer windowPlayer = WindowPlayer::Person;
    /// The data folder asked for on the command line; none for the usual choice (see `Play`).
    std::optional<std::filesystem::path> dataFolder;
};

/// How playing in a window went.
struct WindowResult {
    /// False when no window could be opened; `reason` says why.
    bool opened = false;
    /// The exit code when a window was opened.
    int exitCode = 0;
    std::string reason;
};

/// Plays the request in a window; given by the desktop front-end where it is built.
using WindowOpener =
    std::function<WindowResult(const PlayRequest& request, std::ostream& out, std::ostream& err)>;

/// `elements play`: in a window through `openWindow` when the request allows one, else (or when no
/// window opens, saying so in one line on `out`) headless with the bot (`RunHeadless`). The bot plays in a
/// save slot of its own, the data folder's name with "-bot" after it, so that it never touches the
/// player's progress; `request.dataFolder` or ELEMENTS_DATA_DIR choose the folder for both instead. The
/// folder is locked for the play (Engine::DataFolderLock): a second play on it says which process has it
/// and exits with 1. Returns the exit code.
int Play(const PlayRequest& request, const WindowOpener& openWindow, std::ostream& out, std::ostream& err);

} // namespace Headless
