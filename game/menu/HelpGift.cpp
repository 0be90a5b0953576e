#include "game/menu/HelpGift.hpp"

#include <utility>
#include <vector>

namespace Tessivar::MainMenu {

std::optional<Configs::EElementType> ChooseHelpGift(const Configs::ConfigElements& table,
                                                    Engine::Random& random) {
    std::vector<Configs::EElementType> bases;
    for (const auto& row : table.Elements())
        if (row.StartedCount() > 0)
            bases.push_back(row.Type());
    if (bases.empty())
        return std::nullopt;
    const int size = static_cast<int>(bases.size());
    for (int i = 0; i < size; ++i)
        std::swap(bases[static_cast<std::size_t>(i)], bases[static_cast<std::size_t>(random.Range(i, size))]);
    return bases.front();
}

void HelpTimeNotAfter(Profiles::PlayerProfile& profile, Engine::DateTime now) {
    if (profile.helpTime > now)
        profile.helpTime = now;
}

} // namespace Tessivar::MainMenu
