/*
 * Carries the two volume preferences from the store to the mixer as one value.
 */
#include "app/frame/SoundVolumes.hpp"

#include "engine/media/AudioMixer.hpp"
#include "engine/system/PreferencesStore.hpp"

namespace Frame {

SoundVolumes SoundVolumes::From(const Engine::PreferencesStore* preferences) {
    // Without a store the member initialisers supply the defaults; with one, the same defaults are
    // handed to each lookup.
    if (!preferences)
        return {};
    using namespace Tessivar::MainMenu;
    return {preferences->GetFloat(MusicVolumeKey, DefaultMusicVolume),
            preferences->GetFloat(EffectsVolumeKey, DefaultEffectsVolume)};
}

void SoundVolumes::ApplyTo(Engine::AudioMixer& mixer) const {
    mixer.SetVolume(Engine::AudioGroup::Music, music);
    mixer.SetVolume(Engine::AudioGroup::Effects, effects);
}

} // namespace Frame
