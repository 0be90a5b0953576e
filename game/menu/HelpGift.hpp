#pragma once

#include "engine/core/Random.hpp"
#include "engine/system/DateTime.hpp"
#include "game/data/ConfigElements.hpp"
#include "game/data/ElementTypes.hpp"
#include "game/data/PlayerProfile.hpp"

#include <optional>

namespace Tessivar::MainMenu {

/// The element of the laboratory's help gift: one of the rows that new profiles start with cards of
/// (a base element), each equally likely. The rows, in table order, are shuffled front to back, each
/// position swapped with one drawn from it to the last, and the first row wins. None when no row has
/// starting cards.
std::optional<Configs::EElementType> ChooseHelpGift(const Configs::ConfigElements& table,
                                                    Engine::Random& random);

/// A last help time after `now` (the clock or the time zone moved back) counts as now, so that the wait
/// is never longer than the help's own.
void HelpTimeNotAfter(Profiles::PlayerProfile& profile, Engine::DateTime now);

} // namespace Tessivar::MainMenu
