#pragma once

#include "game/menu/SettingKeys.hpp"

namespace Engine {
class AudioMixer;
class PreferencesStore;
} // namespace Engine

namespace Frame {

/// Both volumes as the store holds them now (`Tessivar::MainMenu::MusicVolumeKey`, `EffectsVolumeKey`);
/// the defaults without a store. The front-ends read them every frame, so a change is heard at once.
struct SoundVolumes {
    float music = Tessivar::MainMenu::DefaultMusicVolume;
    float effects = Tessivar::MainMenu::DefaultEffectsVolume;

    static SoundVolumes From(const Engine::PreferencesStore* preferences);
    /// Sets the mixer's music and effects groups to these volumes.
    void ApplyTo(Engine::AudioMixer& mixer) const;
};

} // namespace Frame
