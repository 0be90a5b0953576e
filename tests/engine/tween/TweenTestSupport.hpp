#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenService.hpp"

#include <cstdint>
#include <gtest/gtest.h>

namespace TweenTests {

/// A component with nothing of its own: what owns the tweens a test starts.
struct TweenOwner : Engine::Component {};

/// A new object of `world` with a `TweenOwner`.
inline Engine::Component& OwnerIn(Engine::World& world) {
    return world.CreateObject("Owner").AddComponent<TweenOwner>();
}

/// A world advanced with a fixed step.
class TweenWorldTest : public ::testing::Test {
protected:
    void Run(int frames, float step) {
        for (int i = 0; i < frames; ++i)
            world.Tick(step);
    }
    int64_t Frame() const { return world.Time().frameCount; }
    Engine::TweenService& Tweens() { return world.Service<Engine::TweenService>(); }

    Engine::World world;
};

} // namespace TweenTests
