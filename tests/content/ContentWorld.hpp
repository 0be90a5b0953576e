#pragma once

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/system/Folders.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Common {
class DependencyContainer;
}
namespace Tessivar::Profiles {
class PlayerProfile;
}

namespace ContentTests {

/// A world on the shipped content (content/ of the source tree) with every game type registered, a fresh
/// data folder, a seeded random generator and the default portrait screen. Time goes by a fixed step;
/// taps go through the engine's UI input at the screen points of the controls, as a finger's would.
class ContentWorld {
public:
    static constexpr float Step = 1.0f / 60;

    explicit ContentWorld(unsigned seed = 1);

    Engine::World& World() { return world; }
    /// Loads a scene at once (outside a frame).
    void Load(const std::string& scene);
    /// The name of the active scene.
    const std::string& SceneName() { return world.ActiveScene().Name(); }
    void Frames(int count);

    /// The object at a path of names from a root of the active scene ("Hud/StartScreen"), or null.
    Engine::GameObject* Find(std::string_view path);
    /// Whether the object at `path` is there and active in the hierarchy.
    bool Shown(std::string_view path);
    /// Down and up at the middle of the object's rectangle on the screen, then one frame.
    void Tap(const Engine::GameObject& control);

    /// The game container (the first scene with one made it) and its profile.
    Tessivar::Common::DependencyContainer& Container();
    Tessivar::Profiles::PlayerProfile& Profile();

    /// The errors logged so far: a step that threw is only logged by the frame loop, and the game goes on.
    std::vector<std::string> Errors() const { return log.Messages(Engine::LogLevel::Error); }

private:
    Engine::CaptureLog log;
    Engine::ScopedDataFolder data;
    Engine::World world;
};

} // namespace ContentTests
