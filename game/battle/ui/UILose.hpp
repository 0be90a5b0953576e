#pragma once

#include "action/managers/GUIScreen.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/ui/Button.hpp"

#include <boost/describe.hpp>

namespace Tessivar::Battle::UI {

/// The defeat screen, shown by the second-chance screen when its offer is over. When it first shows it
/// stops the battle music, reports the failure and saves (a defeat changes nothing in the profile: the
/// player stays on the same dungeon); its button leads back to the menu.
class UILose : public Engine::Component, public TopDown::GUIScreen {
public:
    /// `continueBtn`, pressed as "continue on the defeat screen".
    std::vector<TopDown::ScreenButton> Buttons() const override;

protected:
    void OnStart() override;

private:
    // Authored.
    Engine::Ref<Engine::Button> continueBtn;
    Engine::Ref<Engine::AudioSource> battleMusic;

    BOOST_DESCRIBE_CLASS(UILose, (Engine::Component), (), (), (continueBtn, battleMusic))
};

} // namespace Tessivar::Battle::UI
