#pragma once

#include "app/desktop/AudioOutput.hpp"
#include "engine/media/AudioMixer.hpp"

#include <memory>
#include <vector>

namespace Engine {
class PreferencesStore;
class World;
} // namespace Engine

namespace Desktop {

/// What the window makes heard: after every frame's step, the sources that play, mixed at the volumes
/// of the preferences and handed to the sound device. Silent (and harmless) without a device.
class WindowSound {
public:
    /// Opens the device; `preferences` (may be null: full volumes) is read every frame.
    WindowSound(Engine::World& world, AudioPacing pacing, const Engine::PreferencesStore* preferences);

    /// The samples of a frame that stepped the world by `seconds`.
    void Step(float seconds);

private:
    Engine::AudioMixer mixer;
    std::unique_ptr<AudioOutput> output;
    const Engine::PreferencesStore* preferences;
    std::vector<float> block;
};

} // namespace Desktop
