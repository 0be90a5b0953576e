#include "app/headless/CardDrop.hpp"

#include "app/headless/AuthoredField.hpp"
#include "app/headless/UiTargets.hpp"
#include "engine/ui/UiSpace.hpp"

namespace Headless {

using Tessivar::MainMenu::UIElementItem;

const Engine::RectTransform* CardBody(const UIElementItem& card) {
    const auto body = AuthoredField<Engine::Ref<Engine::RectTransform>>(card, "container");
    return body ? body->Get() : nullptr;
}

std::optional<CardDrag> DragOntoHero(Engine::World& world, const UIElementItem& card) {
    const Engine::RectTransform* rect = CardBody(card);
    const auto area = AuthoredField<UIElementItem::Target>(card, "target");
    if (!rect || !area)
        return std::nullopt;
    const Engine::GameObject& bodyObject = rect->Owner();
    const auto press = PressPoint(world, bodyObject);
    if (!press)
        return std::nullopt;
    // The body keeps the grabbed spot under the finger: the release point carries the same offset from
    // the hero area's centre as the press point from the body's own place.
    const Engine::Vector3 place = bodyObject.transform.Position();
    const Engine::Vector2 grabbed = *press - Engine::WorldToScreen(bodyObject, place);
    const Engine::Vector3 centre{(area->xMin + area->xMax) / 2, (area->yMin + area->yMax) / 2, place.z};
    const Engine::Vector2 release = Engine::WorldToScreen(bodyObject, centre) + grabbed;
    return CardDrag{*press, release};
}

} // namespace Headless
