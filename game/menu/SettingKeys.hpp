#pragma once

#include <string_view>

namespace Tessivar::MainMenu {

/// The preference keys of the settings, which the settings screen writes and the front-ends read.
/// The two volumes: 32-bit floats, 0 silent to 1 full.
inline constexpr std::string_view MusicVolumeKey = "volume.music";
inline constexpr std::string_view EffectsVolumeKey = "volume.effects";
/// The volumes before the player has set any.
inline constexpr float DefaultMusicVolume = 0.6f;
inline constexpr float DefaultEffectsVolume = 1.0f;
/// A 32-bit integer: 1 chooses the elements' high-contrast colours.
inline constexpr std::string_view HighContrastKey = "palette.highContrast";
/// A 32-bit integer: 1 while the desktop window fills the screen.
inline constexpr std::string_view FullscreenKey = "window.fullscreen";

} // namespace Tessivar::MainMenu
