#pragma once

#include "app/headless/PlayOptions.hpp"

#include <cstdint>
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
/// window opens, saying so in one line on `out`) headless with the bot (`RunHeadless`). Returns the
/// exit code.
int Play(const PlayRequest& request, const WindowOpener& openWindow, std::ostream& out, std::ostream& err);

} // namespace Headless
