#include "app/frame/SoundVolumes.hpp"

#include "engine/system/PreferencesStore.hpp"

namespace Frame {

SoundVolumes SoundVolumes::From(const Engine::PreferencesStore* preferences) {
    if (!preferences)
        return {};
    return {preferences->GetFloat(MusicVolumeKey, DefaultMusicVolume),
            preferences->GetFloat(EffectsVolumeKey, DefaultEffectsVolume)};
}

} // namespace Frame
