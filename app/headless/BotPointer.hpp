#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

#include <deque>

namespace Headless {

/// The bot's finger: taps and drags made of pointer downs, moves and ups that reach the game through the
/// engine's pointer interface one per frame, as a player's would, so that every press is a real press
/// (the topmost element under the point gets it, and nothing gets it while the UI takes no input).
class BotPointer {
public:
    /// Frames a drag takes from the press to the release point, besides the press and the release.
    static constexpr int DragMoves = 12;

    explicit BotPointer(Engine::World& world);

    /// Whether a gesture is still being handed out.
    bool Busy() const { return !pending.empty(); }
    /// A tap at `screen`: down in one frame, up in the next.
    void Tap(Engine::Vector2 screen);
    /// Presses at `from`, moves to `to` in `DragMoves` even steps (a frame each) and releases there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to);
    /// Forgets the rest of a gesture (the scene it was aimed at is gone); a press held is released
    /// where it is, so that the pointer is never left down.
    void Cancel();

    /// Hands the next step of the gesture to the game; once between two frames.
    void Step();

private:
    enum class Kind { Down, Move, Up };
    struct Action {
        Kind kind;
        Engine::Vector2 point;
    };

    Engine::World& world;
    std::deque<Action> pending;
    bool down = false;
    Engine::Vector2 last;
};

} // namespace Headless
