#include "app/headless/ElementChoice.hpp"

#include <algorithm>
#include <stdexcept>

namespace Headless {

using Tessivar::Configs::ConfigData;
using Tessivar::Configs::EElementType;

namespace {

/// The multipliers of a duel at `level` (the card's) against an enemy of the first level row; a table the
/// formulas cannot read counts as neutral, so that a broken table still leaves a choice.
struct Duel {
    float dealt = 1;
    float taken = 1;
};

Duel DuelOf(const ConfigData& config, EElementType element, int level, EElementType enemy) {
    Duel duel;
    try {
        duel.dealt = config.GetDamagePlayer(element, enemy, level, 0);
        duel.taken = config.GetDamageEnemy(enemy, element, 0, level);
    } catch (const std::exception&) {
    }
    return duel;
}

} // namespace

std::optional<EElementType> ChooseElement(const ConfigData& config,
                                          const Tessivar::Profiles::PlayerProfile& profile,
                                          const std::vector<EElementType>& owned, EElementType enemy,
                                          std::optional<EElementType> wanted) {
    if (owned.empty())
        return std::nullopt;
    if (wanted && std::find(owned.begin(), owned.end(), *wanted) != owned.end())
        return wanted;
    std::optional<EElementType> best;
    Duel bestDuel;
    for (EElementType element : owned) {
        const Duel duel = DuelOf(config, element, std::max(0, profile.GetElement(element)->level), enemy);
        const bool better = !best || duel.dealt > bestDuel.dealt ||
                            (duel.dealt == bestDuel.dealt && duel.taken < bestDuel.taken);
        if (better) {
            best = element;
            bestDuel = duel;
        }
    }
    return best;
}

} // namespace Headless
