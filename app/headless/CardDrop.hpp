#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/menu/UIElementItem.hpp"

#include <optional>

namespace Headless {

/// The card's body: what a tap or a drag of the card presses.
const Engine::RectTransform* CardBody(const Tessivar::MainMenu::UIElementItem& card);

/// A drag in the menu that drops a card on the hero to start a fight.
struct CardDrag {
    Engine::Vector2 press;   ///< a screen point on the card
    Engine::Vector2 release; ///< on the hero, where the card's grabbed spot lands
};

/// The drag that drops `card` on the hero; none when the card has no body or hero area, or no point of
/// its body can be pressed.
std::optional<CardDrag> DragOntoHero(Engine::World& world, const Tessivar::MainMenu::UIElementItem& card);

} // namespace Headless
