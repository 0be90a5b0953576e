#pragma once

#include "action/managers/GUIScreen.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/ui/TextLabel.hpp"

#include <boost/describe.hpp>

namespace Tessivar::Battle::UI {

/// The dungeon's start screen: frames the camera wide, freezes the battle, pops its caption and reports
/// the level start; `Complete` (bound in the scene to whatever the screen offers) lets the battle begin.
class UIStart : public Engine::Component, public TopDown::GUIScreen {
public:
    /// Only an active start screen ever lets the battle begin.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// The zoom width set at once when the screen first shows (the level manager then zooms in).
    static constexpr float StartZoomWidth = 120;
    /// The caption pops to this scale after `ReadyDelay` seconds, in `ReadyPopSeconds`, then shrinks
    /// back to nothing in as long.
    static constexpr float ReadyScale = 1.5f;
    static constexpr float ReadyDelay = 1.0f;
    static constexpr float ReadyPopSeconds = 0.6f;

    /// Ends the start phase: resumes the game, unfreezes the battle (spawners start) and hides this screen.
    void Complete();
    /// The pressable buttons that the scene binds to this screen, each pressed as "<its name> on the start
    /// screen".
    std::vector<TopDown::ScreenButton> Buttons() const override;

protected:
    /// Zooms out, starts the start sequence, then sends the level start for the profile's dungeon.
    void OnStart() override;

private:
    /// One frame later: freeze the battle and pop the caption.
    Engine::Sequence StartRoutine();
    void PopReadyText();

    /// The caption that pops.
    Engine::Ref<Engine::TextLabel> readyText;

    BOOST_DESCRIBE_CLASS(UIStart, (Engine::Component), (Complete), (), (readyText))
};

} // namespace Tessivar::Battle::UI
