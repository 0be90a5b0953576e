#include "game/menu/UISettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/system/FileError.hpp"
#include "engine/ui/Screen.hpp"
#include "game/menu/SettingKeys.hpp"
#include "game/utils/reflection/Preferences.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Tessivar::MainMenu {

namespace {

const char* OnOff(bool on) {
    return on ? "On" : "Off";
}

/// Stores and saves a setting; a file that cannot be written costs only its keeping for the next run.
template <class T> void Keep(std::string_view key, const T& value) {
    try {
        Utils::SetPreference(key, value);
    } catch (const Engine::FileError& e) {
        Engine::Log::Warning(std::string("The settings are not kept for the next run: ") + e.what());
    }
}

/// A volume as kept; a hand-edited value out of the scale reads as the nearest end, a broken one as unset.
float ReadVolume(std::string_view key, float fallback) {
    const float kept = Utils::GetPreference<float>(key, fallback);
    return std::isfinite(kept) ? std::clamp(kept, 0.0f, 1.0f) : fallback;
}

} // namespace

void UISettings::MusicDown() {
    StepVolume(MusicVolumeKey, DefaultMusicVolume, -1);
}
void UISettings::MusicUp() {
    StepVolume(MusicVolumeKey, DefaultMusicVolume, 1);
}
void UISettings::EffectsDown() {
    StepVolume(EffectsVolumeKey, DefaultEffectsVolume, -1);
}
void UISettings::EffectsUp() {
    StepVolume(EffectsVolumeKey, DefaultEffectsVolume, 1);
}

std::string UISettings::VolumeText(float volume) {
    return fmt::format("{}%", static_cast<int>(std::lround(volume * 100)));
}

void UISettings::StepVolume(std::string_view key, float fallback, int steps) {
    const float now = ReadVolume(key, fallback);
    // Counted in whole steps, so that presses reach silence and full exactly and an odd kept value snaps
    // onto the scale.
    const float most = std::round(1 / VolumeStep);
    const float stepped = std::clamp(std::round(now / VolumeStep) + static_cast<float>(steps), 0.0f, most);
    Keep(key, stepped / most);
    Refresh();
}

void UISettings::ToggleHighContrast() {
    Keep(HighContrastKey, !Utils::GetPreference<bool>(HighContrastKey));
    Refresh();
}

void UISettings::ToggleFullscreen() {
    auto& screen = GetWorld().Service<Engine::Screen>();
    if (!screen.CanFullscreen())
        return;
    const bool full = !screen.Fullscreen();
    screen.RequestFullscreen(full);
    Keep(FullscreenKey, full);
}

void UISettings::Refresh() {
    musicValue->SetText(VolumeText(ReadVolume(MusicVolumeKey, DefaultMusicVolume)));
    effectsValue->SetText(VolumeText(ReadVolume(EffectsVolumeKey, DefaultEffectsVolume)));
    contrastValue->SetText(OnOff(Utils::GetPreference<bool>(HighContrastKey)));
    const auto& screen = GetWorld().Service<Engine::Screen>();
    fullscreenRow->SetActive(screen.CanFullscreen());
    fullscreenValue->SetText(OnOff(screen.Fullscreen()));
}

std::vector<Engine::Reflect::ContentRule> UISettings::ContentRules() {
    std::vector<Engine::Reflect::ContentRule> rules;
    for (const char* field :
         {"musicValue", "effectsValue", "contrastValue", "fullscreenValue", "fullscreenRow"})
        rules.push_back(Engine::Reflect::Required(field));
    return rules;
}

} // namespace Tessivar::MainMenu
