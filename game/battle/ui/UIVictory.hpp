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
#include <cstdint>
#include <vector>

namespace Tessivar::Battle::UI {

/// The victory screen, the framework's win screen (inactive until the finish shows it). When it first
/// shows, it switches to the win music, shows and pays the dungeon's rewards, reports the completion,
/// moves the profile on to the next dungeon (the first again after the last), celebrates and saves;
/// its button leads back to the menu. The coins and xp labels show the balance counting up from before
/// the victory to after it, with the reward beside it ("220 (+120)"), over `CountSeconds` of scaled
/// time; a tap or a key anywhere shows the end at once. Only the labels count: the profile is paid and
/// saved at the start.
class UIVictory : public Engine::Component, public TopDown::GUIScreen {
public:
    /// Scaled seconds the balance takes to count up.
    static constexpr float CountSeconds = 1.2f;

    /// The GUI manager shows this screen by its name.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    /// `continueBtn`, pressed as "continue on the victory screen".
    std::vector<TopDown::ScreenButton> Buttons() const override;

    /// Whether the labels still count up.
    bool Counting() const { return counting; }

protected:
    /// All of the screen's work, before the player presses anything.
    void OnStart() override;
    /// The count up.
    void OnUpdate() override;

private:
    /// A balance shown counting from `before` to `after`, with the reward beside it.
    struct Count {
        std::int32_t before = 0;
        std::int32_t after = 0;
        std::int32_t reward = 0;
    };

    /// The first card reward of `dungeon` on the screen.
    void ShowRewards(const Configs::ConfigDungeons::Dungeon& dungeon);
    /// Starts the labels counting towards the paid balances; a tap or key ends it.
    void StartCount(Count coinsShown, Count xpShown);
    /// The labels `progress` (0 to 1) of the way.
    void ShowCount(float progress);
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

    // Run-time state.
    Count coinsCount;
    Count xpCount;
    double countStart = 0;
    bool counting = false;

    BOOST_DESCRIBE_CLASS(UIVictory, (Engine::Component), (), (),
                         (rewardIcon, rewardCount, coins, xp, continueBtn, battleMusic, winMusic, confetti))
};

} // namespace Tessivar::Battle::UI
