#include "app/headless/ElementChoice.hpp"

#include "game/menu/Recipes.hpp"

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

Duel CardDuel(const ConfigData& config, const Tessivar::Profiles::PlayerProfile& profile,
              EElementType element, EElementType enemy) {
    return DuelOf(config, element, std::max(0, profile.GetElement(element)->level), enemy);
}

/// Whether `duel` ranks above `best`: harder hits, then lighter ones taken.
bool Beats(const Duel& duel, const Duel& best) {
    return duel.dealt > best.dealt || (duel.dealt == best.dealt && duel.taken < best.taken);
}

/// Whether the laboratory can take `left` then `right`: two cards of two elements the profile holds (it
/// never offers a card as its own partner).
bool CanTap(const Tessivar::Profiles::PlayerProfile& profile, EElementType left, EElementType right) {
    return left != right && profile.GetElement(left)->count >= 1 && profile.GetElement(right)->count >= 1;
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
        const Duel duel = CardDuel(config, profile, element, enemy);
        if (!best || Beats(duel, bestDuel)) {
            best = element;
            bestDuel = duel;
        }
    }
    return best;
}

bool Counters(const ConfigData& config, EElementType element, EElementType enemy) {
    const Duel duel = DuelOf(config, element, 0, enemy);
    return duel.dealt > duel.taken;
}

std::optional<Experiment> ChooseExperiment(const ConfigData& config,
                                           const Tessivar::Profiles::PlayerProfile& profile,
                                           const std::vector<EElementType>& owned, EElementType enemy) {
    if (std::any_of(owned.begin(), owned.end(),
                    [&](EElementType element) { return Counters(config, element, enemy); }))
        return std::nullopt;
    std::optional<Experiment> best;
    Duel bestDuel;
    for (const auto& row : config.Elements().Elements()) {
        if (!Counters(config, row.Type(), enemy))
            continue;
        const Duel duel = CardDuel(config, profile, row.Type(), enemy);
        if (best && !Beats(duel, bestDuel))
            continue;
        for (const auto& recipe : row.Receipts()) {
            const auto& ingredients = recipe.Ingridients();
            if (ingredients.size() != 2)
                continue;
            const EElementType left = ingredients[0].Type();
            const EElementType right = ingredients[1].Type();
            // The laboratory makes the first row that both fit, which need not be this one.
            if (!CanTap(profile, left, right) ||
                Tessivar::MainMenu::ExperimentResult(config.Elements(), left, right) != row.Type())
                continue;
            best = Experiment{left, right, row.Type()};
            bestDuel = duel;
            break;
        }
    }
    return best;
}

} // namespace Headless
