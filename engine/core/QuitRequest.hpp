#pragma once

#include "engine/core/World.hpp"

namespace Engine {

/// The player's wish to end the program, for the front-end that runs the world. A front-end that can end
/// itself (the desktop window) says so before the first frame; where none can (a browser page, a headless
/// run), the game offers no way to quit.
class QuitRequest final : public WorldService {
public:
    explicit QuitRequest(World& /*world*/) {}

    /// Whether the front-end ends the program on a request.
    bool Available() const { return available; }
    void SetAvailable(bool value) { available = value; }
    /// Asks the front-end to end the program after this frame; nothing where it cannot.
    void Request() { requested = available; }
    /// Whether a request is waiting.
    bool Requested() const { return requested; }

private:
    bool available = false;
    bool requested = false;
};

} // namespace Engine
