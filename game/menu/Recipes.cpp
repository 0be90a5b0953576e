#include "game/menu/Recipes.hpp"

#include <algorithm>

namespace Tessivar::MainMenu {

namespace {

using Configs::ConfigElements;
using Configs::EElementType;

bool Uses(const ConfigElements::Receipt& recipe, EElementType type) {
    const auto& ingredients = recipe.Ingridients();
    return std::any_of(ingredients.begin(), ingredients.end(),
                       [&](const ConfigElements::Receipt::Ingredient& i) { return i.Type() == type; });
}

} // namespace

std::vector<EElementType> LaboratoryPartners(const ConfigElements& table, EElementType first) {
    std::vector<EElementType> partners;
    for (const ConfigElements::Element& row : table.Elements()) {
        if (row.Type() == first)
            continue;
        for (const ConfigElements::Receipt& recipe : row.Receipts()) {
            if (!Uses(recipe, first))
                continue;
            for (const auto& ingredient : recipe.Ingridients())
                if (ingredient.Type() != first)
                    partners.push_back(ingredient.Type());
        }
    }
    return partners;
}

std::optional<EElementType> ExperimentResult(const ConfigElements& table, EElementType left,
                                             EElementType right) {
    for (const ConfigElements::Element& row : table.Elements()) {
        if (row.Type() == left || row.Type() == right)
            continue;
        const auto& recipes = row.Receipts();
        if (std::any_of(recipes.begin(), recipes.end(), [&](const ConfigElements::Receipt& recipe) {
                return Uses(recipe, left) && Uses(recipe, right);
            }))
            return row.Type();
    }
    return std::nullopt;
}

} // namespace Tessivar::MainMenu
