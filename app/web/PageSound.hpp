#pragma once

#include "engine/media/AudioMixer.hpp"

#include <vector>

namespace Engine {
class PreferencesStore;
class World;
} // namespace Engine

namespace Web {

/// What the page makes heard: after every frame's step, the sources that play, mixed at the volumes of
/// the preferences and queued on the browser's audio, one buffer after the other. Browsers let a page
/// sound only after a tap or a key, so frames before the first are silent.
class PageSound {
public:
    /// `preferences` (may be null: the default volumes) is read every frame.
    PageSound(Engine::World& world, const Engine::PreferencesStore* preferences);

    /// The samples of a frame that stepped the world by `seconds`.
    void Step(float seconds);

private:
    Engine::AudioMixer mixer;
    const Engine::PreferencesStore* preferences;
    std::vector<float> block;
};

} // namespace Web
