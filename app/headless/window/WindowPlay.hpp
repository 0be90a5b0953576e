#pragma once

#include "app/headless/PlayCommand.hpp"

#include <iosfwd>

namespace Headless {

/// Plays the request in the desktop front-end's window: the game started as headless, with the event
/// log on `out`; a person moves the hero with the keys, sticks or d-pad and pauses with Esc, or the bot
/// plays as it does headless (it stops the window once its round trips are played). Not opened (with the
/// reason) when no display is there. A `WindowOpener` for `Play`.
WindowResult PlayInWindow(const PlayRequest& request, std::ostream& out, std::ostream& err);

} // namespace Headless
