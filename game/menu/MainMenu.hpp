#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "game/data/ElementTypes.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::MainMenu {

/// The developers' test level launcher: every launch button loads the scene named in the level field,
/// through the loading screen. It touches neither the configuration nor the profile.
class MainMenu : public Engine::Component {
public:
    /// One launch button and the element kind it stands for.
    class ButtonByType {
    public:
        /// The element kind the button stands for; the launch does not use it.
        Configs::EElementType Type() const { return type; }
        /// The button.
        const Engine::Ref<Engine::Button>& Button() const { return btn; }

    private:
        Configs::EElementType type = Configs::EElementType::Air;
        Engine::Ref<Engine::Button> btn;

        BOOST_DESCRIBE_CLASS(ButtonByType, (), (), (), (type, btn))
    };

    /// The scene shown while the typed scene loads.
    static constexpr const char* LoadingScene = "LoadingScreen";

protected:
    /// Wires every launch button, once.
    void OnStart() override;

private:
    /// Loads the scene typed in `levelNumber`, exactly as typed; `t` and the level fields are not read.
    void LoadLevel(Configs::EElementType t);

    // Authored.
    std::vector<ButtonByType> buttons;
    Engine::Ref<Engine::InputField> accountLevel;
    Engine::Ref<Engine::InputField> elementalLevel;
    Engine::Ref<Engine::InputField> levelNumber;

    BOOST_DESCRIBE_CLASS(MainMenu, (Engine::Component), (), (),
                         (buttons, accountLevel, elementalLevel, levelNumber))
};

} // namespace Tessivar::MainMenu
