#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "engine/ui/TextLabel.hpp"

#include <boost/describe.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::MainMenu {

/// The settings screen: the music and effects volumes, the elements' high-contrast palette and, where the
/// front-end has one, full screen. Each change is kept in the preferences (`SettingKeys.hpp`) at once, and
/// the front-ends read them from there, so it is heard and seen from the next frame.
class UISettings : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();

    /// How far one press moves a volume.
    static constexpr float VolumeStep = 0.1f;

    /// One step quieter or louder, between 0 and 1.
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleHighContrast();
    /// Asks the front-end to fill the screen, or to leave it.
    void ToggleFullscreen();

    /// The text of a volume: "60%".
    static std::string VolumeText(float volume);

protected:
    /// Shows what the preferences hold each time the screen opens.
    void OnEnable() override { Refresh(); }
    /// Full screen may also change by a key (F11) while the screen shows.
    void OnUpdate() override { Refresh(); }

private:
    void StepVolume(std::string_view key, float fallback, int steps);
    void Refresh();

    // Authored.
    Engine::Ref<Engine::TextLabel> musicValue;
    Engine::Ref<Engine::TextLabel> effectsValue;
    Engine::Ref<Engine::TextLabel> contrastValue;
    Engine::Ref<Engine::TextLabel> fullscreenValue;
    /// Hidden where the front-end cannot fill the screen.
    Engine::Ref<Engine::GameObject> fullscreenRow;

    BOOST_DESCRIBE_CLASS(UISettings, (Engine::Component),
                         (MusicDown, MusicUp, EffectsDown, EffectsUp, ToggleHighContrast, ToggleFullscreen),
                         (), (musicValue, effectsValue, contrastValue, fullscreenValue, fullscreenRow))
};

} // namespace Tessivar::MainMenu
