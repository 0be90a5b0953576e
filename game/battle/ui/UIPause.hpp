#pragma once

#include "action/managers/GUIScreen.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/ui/Button.hpp"

#include <boost/describe.hpp>

namespace Tessivar::Battle::UI {

/// The framework's pause screen in a dungeon: back resumes the game, exit leaves for the menu (without
/// reporting or saving anything).
class UIPause : public Engine::Component, public TopDown::GUIScreen {
public:
    /// The GUI manager shows this screen by its name.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// `backBtn`, pressed as "back on the pause screen".
    std::vector<TopDown::ScreenButton> Buttons() const override;

    /// The back button's sequence: one frame later it toggles the pause, which resumes the game and hides
    /// this screen.
    virtual Engine::Sequence PauseButtonCo();

protected:
    /// Wires the back and exit buttons.
    void OnCreate() override;

private:
    // Authored.
    Engine::Ref<Engine::Button> backBtn;
    Engine::Ref<Engine::Button> exitBtn;

    BOOST_DESCRIBE_CLASS(UIPause, (Engine::Component), (), (), (backBtn, exitBtn))
};

} // namespace Tessivar::Battle::UI
