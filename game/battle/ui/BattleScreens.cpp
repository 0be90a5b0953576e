#include "game/battle/ui/BattleScreens.hpp"

#include "action/managers/GUIManager.hpp"
#include "action/managers/LoadingSceneManager.hpp"
#include "game/battle/encounters/WholeNumber.hpp"
#include "game/battle/ui/ScreenStep.hpp"
#include "game/data/DependencyContainer.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace Tessivar::Battle::UI {

Profiles::PlayerProfile& CurrentProfile() {
    const auto& profile = Common::DependencyContainer::Instance().PlayerProfile;
    if (!profile)
        throw std::logic_error("The game container holds no player profile");
    return *profile;
}

const Configs::ConfigDungeons::Dungeon& CurrentDungeon() {
    const auto& config = Common::DependencyContainer::Instance().Config;
    if (!config)
        throw std::logic_error("The game container has no configuration");
    const auto& rows = config->Dungeons().Dungeons();
    const std::int32_t index = CurrentProfile().dungeon;
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        throw std::out_of_range("The profile's dungeon " + std::to_string(index) +
                                " is not a row of the dungeon table (" + std::to_string(rows.size()) +
                                " rows)");
    return rows[static_cast<std::size_t>(index)];
}

bool SaveProfile(const Engine::Component& screen) {
    return RunStep(screen, "Saving the profile", [] { Common::DependencyContainer::Instance().Save(); });
}

void ReturnToMenu(Engine::World& world) {
    TopDown::LoadingSceneManager::LoadScene(world, MenuScene, LoadingScene);
}

std::string WholeText(float value) {
    // Clamped before the cut: an authored offer longer than an int holds must not be undefined.
    return fmt::format("{}", TruncateToInt(value));
}

std::string NumberText(float value) {
    // The same general format as the menu's numbers: float noise past 7 digits never reaches the player.
    return fmt::format("{:.7G}", value);
}

std::string PercentText(float percent) {
    return fmt::format("{}%", TruncateToInt(percent));
}

std::vector<Engine::SetupProblem> ShownByName(const Engine::Component& screen, const char* name) {
    const auto* gui = screen.GetWorld().FindObjectOfType<TopDown::GUIManager>(Engine::Include::Inactive);
    // Without a GUI manager or a screen of the name at all, the level manager or the GUI manager says so.
    if (!gui || !gui->Screen(name) || gui->Screen(name) == &screen.Owner())
        return {};
    return {{"", "",
             fmt::format("the GUI manager shows another screen as '{}', so this one never appears", name)}};
}

} // namespace Tessivar::Battle::UI
