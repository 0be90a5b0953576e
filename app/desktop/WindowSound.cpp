/*
 * Each step takes the volumes from the preferences before mixing, so a changed setting is heard in
 * that same block; without an output nothing is mixed.
 */
#include "app/desktop/WindowSound.hpp"

#include "app/frame/SoundVolumes.hpp"

namespace Desktop {

WindowSound::WindowSound(Engine::World& world, AudioPacing pacing, const Engine::PreferencesStore* store)
    : mixer(world), output(AudioOutput::Open(pacing)), preferences(store) {
}

void WindowSound::Step(float seconds) {
    if (!output)
        return;
    Frame::SoundVolumes::From(preferences).ApplyTo(mixer);
    mixer.Mix(seconds, block);
    output->Push(block);
}

} // namespace Desktop
