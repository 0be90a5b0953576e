#include "game/battle/ui/UIVictory.hpp"

#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "action/managers/GUIManager.hpp"
#include "action/managers/LevelManager.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiFocus.hpp"
#include "engine/ui/UiInput.hpp"
#include "game/analytics/AnalyticsHelper.hpp"
#include "game/battle/ui/BattleScreens.hpp"
#include "game/battle/ui/ScreenStep.hpp"
#include "game/data/ClampedSum.hpp"
#include "game/data/DependencyContainer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Tessivar::Battle::UI {

using Profiles::AddClamped;

namespace {

/// `count`'s balance `progress` (0 to 1) of the way, with its reward beside it.
template <class Count> std::string CountText(const Count& count, float progress) {
    const double span = static_cast<double>(count.after) - static_cast<double>(count.before);
    const auto shown = static_cast<std::int64_t>(count.before) + std::llround(span * progress);
    return std::to_string(shown) + " (+" + std::to_string(count.reward) + ")";
}

} // namespace

void UIVictory::OnStart() {
    // Won and paid: nothing may kill the hero now, so no defeat opens over the victory.
    RunStep(*this, "Ending the fight for the hero", [this] {
        const TopDown::LevelManager* level = TopDown::LevelManager::Instance(GetWorld());
        const TopDown::Character* hero = level ? level->Hero() : nullptr;
        if (TopDown::Health* health = hero ? hero->CharacterHealth() : nullptr)
            health->invulnerable = true;
    });
    RunStep(*this, "Stopping the battle music", [this] { battleMusic->Stop(); });
    RunStep(*this, "The win music", [this] { winMusic->Play(); });

    // Without its dungeon row nothing can be paid; the way back to the menu still opens below.
    const Configs::ConfigDungeons::Dungeon* won = nullptr;
    RunStep(*this, "Finding the dungeon won", [&won] { won = &CurrentDungeon(); });
    if (won) {
        ShowRewards(*won);
        RunStep(*this, "The level complete event",
                [] { Analytics::AnalyticsHelper::CompleteLevel(CurrentProfile().dungeon); });
        const Profiles::PlayerProfile& profile = CurrentProfile();
        const Count coinsBefore{profile.coins, profile.coins, won->Coins()};
        const Count xpBefore{profile.xp, profile.xp, won->Xp()};
        RunStep(*this, "Paying the rewards", [won] { PayRewards(*won); });
        RunStep(*this, "The coin and xp rewards", [&] {
            StartCount({coinsBefore.before, profile.coins, coinsBefore.reward},
                       {xpBefore.before, profile.xp, xpBefore.reward});
        });
    }

    RunStep(*this, "The continue button",
            [this] { continueBtn->OnClick().AddListener(*this, [this] { ReturnToMenu(GetWorld()); }); });
    for (const auto& effect : confetti)
        RunStep(*this, "The confetti", [&effect] { effect->Play(); });

    SaveProfile(*this);
}

void UIVictory::OnUpdate() {
    if (!counting)
        return;
    const auto progress = static_cast<float>((GetWorld().Time().time - countStart) / CountSeconds);
    ShowCount(std::min(progress, 1.0f));
}

void UIVictory::StartCount(Count coinsShown, Count xpShown) {
    coinsCount = coinsShown;
    xpCount = xpShown;
    countStart = GetWorld().Time().time;
    counting = true;
    ShowCount(0);
    // Wherever it lands, a tap or a key only hurries the count on; the button still works as ever.
    const auto hurry = [this] {
        if (counting)
            ShowCount(1);
    };
    GetWorld().Service<Engine::UiInput>().OnPress.Subscribe(*this, hurry);
    GetWorld().Service<Engine::UiFocus>().OnRequest.Subscribe(*this, hurry);
}

void UIVictory::ShowCount(float progress) {
    // A label missing is reported once, not at every frame of the count.
    counting = false;
    coins->SetText(CountText(coinsCount, progress));
    xp->SetText(CountText(xpCount, progress));
    counting = progress < 1;
}

void UIVictory::ShowRewards(const Configs::ConfigDungeons::Dungeon& dungeon) {
    RunStep(*this, "The card reward", [this, &dungeon] {
        const auto& rewards = dungeon.ElementRewards();
        if (rewards.empty())
            throw std::logic_error("The dungeon '" + dungeon.Scene() + "' has no element reward to show");
        const auto& config = Common::DependencyContainer::Instance().Config;
        rewardIcon->SetSprite(config->Elements().GetElement(rewards.front().type).Icon());
        rewardCount->SetText(std::to_string(rewards.front().count));
    });
}

void UIVictory::PayRewards(const Configs::ConfigDungeons::Dungeon& dungeon) {
    Profiles::PlayerProfile& profile = CurrentProfile();
    for (const auto& reward : dungeon.ElementRewards())
        profile.AddElement(reward.type, reward.count);
    profile.coins = AddClamped(profile.coins, dungeon.Coins());
    profile.xp = AddClamped(profile.xp, dungeon.Xp());
    const auto dungeons = Common::DependencyContainer::Instance().Config->Dungeons().Dungeons().size();
    // The index was checked against the table when the row was found, so the increment cannot overflow.
    profile.dungeon += 1;
    if (static_cast<std::size_t>(profile.dungeon) >= dungeons)
        profile.dungeon = 0;
}

std::vector<TopDown::ScreenButton> UIVictory::Buttons() const {
    return Only(continueBtn, "continue on the victory screen", TopDown::ScreenButton::ResultSeconds);
}

std::vector<Engine::SetupProblem> UIVictory::CheckSetup() const {
    return ShownByName(*this, TopDown::GUIManager::WinScreen);
}

} // namespace Tessivar::Battle::UI
