#include "app/desktop/WindowSound.hpp"

#include "app/frame/SoundVolumes.hpp"

namespace Desktop {

WindowSound::WindowSound(Engine::World& world, AudioPacing pacing, const Engine::PreferencesStore* store)
    : mixer(world), output(AudioOutput::Open(pacing)), preferences(store) {
}

void WindowSound::Step(float seconds) {
    if (!output)
        return;
    const Frame::SoundVolumes volumes = Frame::SoundVolumes::From(preferences);
    mixer.SetVolume(Engine::AudioGroup::Music, volumes.music);
    mixer.SetVolume(Engine::AudioGroup::Effects, volumes.effects);
    mixer.Mix(seconds, block);
    output->Push(block);
}

} // namespace Desktop
