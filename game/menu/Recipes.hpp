#pragma once

#include "game/data/ConfigElements.hpp"
#include "game/data/ElementTypes.hpp"

#include <optional>
#include <vector>

namespace Tessivar::MainMenu {

/// The elements that can complete a recipe with `first`: for every other row of the table, in table
/// order, the other ingredients of each of its recipes that use `first` (repetitions kept). `first` itself
/// is never among them.
std::vector<Configs::EElementType> LaboratoryPartners(const Configs::ConfigElements& table,
                                                      Configs::EElementType first);

/// What an experiment with `left` and `right` makes: the first row of the table, other than both
/// ingredients, with a recipe that uses both (in either order; counts play no part). None when no row
/// qualifies.
std::optional<Configs::EElementType> ExperimentResult(const Configs::ConfigElements& table,
                                                      Configs::EElementType left,
                                                      Configs::EElementType right);

} // namespace Tessivar::MainMenu
