#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

#include <unordered_map>
#include <vector>

namespace TopDown {
class Health;
}

namespace Frame {

/// The hits of the last moments, which the world painter shows: a number rising over the spot where a
/// health lost (or gained) points, a puff where one died. A world service that compares every health's
/// points with those it saw at its last look, so the game needs no hook for it.
class HitMarks final : public Engine::WorldService {
public:
    /// Scaled seconds a mark is seen.
    static constexpr double Lifetime = 0.8;

    struct Mark {
        Engine::Vector3 at;
        int change = 0;        ///< points gained (negative: lost)
        bool death = false;    ///< a death rather than a change of points
        double when = 0;       ///< the world's scaled time of the look that saw it
        float share = 0;       ///< the change's size as a share of the maximum health
        bool onPlayer = false; ///< on the player's character
    };

    explicit HitMarks(Engine::World& owner) : world(owner) {}

    /// Notes what changed since the last look and forgets the marks whose time is over; a second look in
    /// the same frame adds nothing.
    void Look();
    const std::vector<Mark>& Marks() const { return marks; }

private:
    struct Seen {
        Engine::Ref<TopDown::Health> health;
        int points = 0;
        bool dead = false;
    };

    Engine::World& world;
    std::unordered_map<const TopDown::Health*, Seen> seen;
    std::vector<Mark> marks;
};

} // namespace Frame
