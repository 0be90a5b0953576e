#pragma once

#include "action/managers/GUIScreen.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/data/ConfigDungeons.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace Tessivar::Battle::UI {

/// The victory screen, the framework's win screen (inactive until the finish shows it). When it first
/// shows, it switches to the win music, shows and pays the dungeon's rewards, reports the completion,
/// moves the profile on to the next dungeon (the first again after the last), celebrates and saves;
/// its button leads back to the menu.
class UIVictory : public Engine::Component, public TopDown::GUIScreen {
public:
    /// The GUI manager shows this screen by its name.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// `continueBtn`, pressed as "continue on the victory screen".
    std::vector<TopDown::ScreenButton> Buttons() const override;

protected:
    /// All of the screen's work, before the player presses anything.
    void OnStart() override;

private:
    /// The coin, xp and first card reward of `dungeon` on the screen.
    void ShowRewards(const Configs::ConfigDungeons::Dungeon& dungeon);
    /// Cards, coins and xp into the profile, and the profile on to the next dungeon.
    static void PayRewards(const Configs::ConfigDungeons::Dungeon& dungeon);

    // Authored.
    Engine::Ref<Engine::Image> rewardIcon;
    Engine::Ref<Engine::TextLabel> rewardCount;
    Engine::Ref<Engine::TextLabel> coins;
    Engine::Ref<Engine::TextLabel> xp;
    Engine::Ref<Engine::Button> continueBtn;
    Engine::Ref<Engine::AudioSource> battleMusic;
    Engine::Ref<Engine::AudioSource> winMusic;
    std::vector<Engine::Ref<Engine::ParticleSystem>> confetti;

    BOOST_DESCRIBE_CLASS(UIVictory, (Engine::Component), (), (),
                         (rewardIcon, rewardCount, coins, xp, continueBtn, battleMusic, winMusic, confetti))
};

} // namespace Tessivar::Battle::UI
