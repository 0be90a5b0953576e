#include "game/battle/ui/BattleTexts.hpp"

#include "game/battle/encounters/WholeNumber.hpp"

#include <fmt/format.h>

namespace Tessivar::Battle::UI {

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

} // namespace Tessivar::Battle::UI
