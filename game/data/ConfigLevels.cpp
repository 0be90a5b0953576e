#include "game/data/ConfigLevels.hpp"

#include <stdexcept>
#include <string>

namespace Tessivar::Configs {

const ConfigLevels::Level& ConfigLevels::GetLevel(int level) const {
    // Only the upper end clamps: a negative level is a caller's fault and must not read a row.
    if (level < 0 || levels.empty())
        throw std::out_of_range("element level " + std::to_string(level) +
                                " is outside the element level table (" + std::to_string(levels.size()) +
                                " rows)");
    if (static_cast<std::size_t>(level) >= levels.size())
        return levels.back();
    return levels[static_cast<std::size_t>(level)];
}

std::vector<Engine::Reflect::ContentRule> ConfigLevels::Level::ContentRules() {
    using Engine::Reflect::AtLeast;
    return {AtLeast("costUpgrade", 0), AtLeast("cardAmount", 0), AtLeast("damageMultiplierTo", 0),
            AtLeast("damageMultiplierFrom", 0)};
}

} // namespace Tessivar::Configs
