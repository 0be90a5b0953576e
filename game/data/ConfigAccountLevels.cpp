#include "game/data/ConfigAccountLevels.hpp"

#include <stdexcept>
#include <string>

namespace Tessivar::Configs {

const ConfigAccountLevels::Level& ConfigAccountLevels::GetLevel(int level) const {
    // Only the upper end clamps: a negative level is a caller's fault and must not read a row.
    if (level < 0 || levels.empty())
        throw std::out_of_range("account level " + std::to_string(level) +
                                " is outside the account level table (" + std::to_string(levels.size()) +
                                " rows)");
    if (static_cast<std::size_t>(level) >= levels.size())
        return levels.back();
    return levels[static_cast<std::size_t>(level)];
}

std::vector<Engine::Reflect::ContentRule> ConfigAccountLevels::Level::ContentRules() {
    using Engine::Reflect::Above;
    return {Engine::Reflect::AtLeast("xp", 0), Above("health", 0), Above("speed", 0)};
}

} // namespace Tessivar::Configs
