#pragma once

#include "engine/core/Random.hpp"
#include "game/data/ConfigElements.hpp"
#include "game/data/ElementTypes.hpp"

#include <optional>

namespace Tessivar::MainMenu {

/// The element of the laboratory's help gift: one of the rows that new profiles start with cards of
/// (a base element), each equally likely. The rows, in table order, are shuffled front to back, each
/// position swapped with one drawn from it to the last, and the first row wins. None when no row has
/// starting cards.
std::optional<Configs::EElementType> ChooseHelpGift(const Configs::ConfigElements& table,
                                                    Engine::Random& random);

} // namespace Tessivar::MainMenu
