#pragma once

#include <string_view>

namespace Engine {
class PreferencesStore;
}

namespace Frame {

/// The preference keys of the two volumes (32-bit floats, 0 silent to 1 full), which the settings write
/// and the window reads every frame.
inline constexpr std::string_view MusicVolumeKey = "volume.music";
inline constexpr std::string_view EffectsVolumeKey = "volume.effects";
/// The volumes before the player has set any.
inline constexpr float DefaultMusicVolume = 0.6f;
inline constexpr float DefaultEffectsVolume = 1.0f;

/// Both volumes as the store holds them now; the defaults without a store.
struct SoundVolumes {
    float music = DefaultMusicVolume;
    float effects = DefaultEffectsVolume;

    static SoundVolumes From(const Engine::PreferencesStore* preferences);
};

} // namespace Frame
