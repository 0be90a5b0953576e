#pragma once

#include "action/managers/GUIScreen.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/reflect/ContentRules.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/battle/ui/UILose.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::Battle::UI {

/// The second chance, placed where the framework shows its death screen: once per dungeon visit it
/// offers, for `time` seconds, to bring the hero back where it fell; when the offer runs out, or at a
/// second death, it hands over to the defeat screen. The offer costs nothing and reports nothing.
class UITryAgain : public Engine::Component, public TopDown::GUIScreen {
public:
    /// The GUI manager shows this screen by its name.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// `resurrectBtn`, pressed as "the second chance".
    std::vector<TopDown::ScreenButton> Buttons() const override;
    /// The count-down's step in seconds of game time.
    static constexpr float TickSeconds = 0.03f;

    /// Whether the offer has been made in this visit.
    bool WasResurrect() const { return wasResurrect; }

protected:
    /// Wires the resurrect button.
    void OnCreate() override;
    /// Makes the offer the first time; any later time shows the defeat screen at once.
    void OnEnable() override;

private:
    /// Counts the offer down; at its end shows the defeat screen.
    Engine::Sequence CountDown();
    /// Accepts the offer: the hero respawns in place facing South, the count-down stops, the screen hides.
    void Resurrect();
    /// Shows the defeat screen in place of this one.
    void ShowDefeat();

    // Authored.
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::TextLabel> seconds;
    /// Length of the offer in seconds.
    float time = 5;
    Engine::Ref<Engine::Button> resurrectBtn;
    Engine::Ref<UILose> losePanel;
    /// Set when the offer has been made once.
    bool wasResurrect = false;

    /// The running count-down.
    Engine::SequenceHandle routine;

    BOOST_DESCRIBE_CLASS(UITryAgain, (Engine::Component), (), (),
                         (fill, seconds, time, resurrectBtn, losePanel, wasResurrect))
};

} // namespace Tessivar::Battle::UI
