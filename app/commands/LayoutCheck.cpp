#include "app/commands/LayoutCheck.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

namespace App {

namespace {

/// Less than this many pixels of overlap or overhang is rounding, not a fault.
constexpr float Slack = 1.0f;

struct Item {
    const Engine::GameObject* object;
    Engine::Rect screen;
};

std::string PathOf(const Engine::GameObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.name : object.name;
}

bool Holds(const Engine::GameObject& outer, const Engine::GameObject& inner) {
    for (const Engine::GameObject* o = &inner; o; o = o->Parent())
        if (o == &outer)
            return true;
    return false;
}

/// Whether `object` shows whenever `ancestor` does, as authored.
bool ShowsWith(const Engine::GameObject& object, const Engine::GameObject& ancestor) {
    for (const Engine::GameObject* o = &object; o && o != &ancestor; o = o->Parent())
        if (!o->ActiveSelf())
            return false;
    return true;
}

/// Whether two items are on screen together: below the nearest object that holds both, each is switched
/// on all the way (so a screen hidden as authored meets only its own items).
bool Together(const Engine::GameObject& a, const Engine::GameObject& b) {
    for (const Engine::GameObject* common = a.Parent(); common; common = common->Parent())
        if (Holds(*common, b))
            return ShowsWith(a, *common) && ShowsWith(b, *common);
    return false;
}

/// What draws something: an enabled image or text that is not fully transparent, with an area.
bool Visible(const Engine::GameObject& object) {
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect || !(rect->Size().x > 0) || !(rect->Size().y > 0))
        return false;
    for (const Engine::Graphic* graphic : object.GetComponents<Engine::Graphic>())
        if (graphic->Enabled() && graphic->GetColor().a > 0)
            return true;
    return false;
}

/// The part of `rect` inside `mask`, or none when nothing of it is.
std::optional<Engine::Rect> Cut(const Engine::Rect& rect, const std::optional<Engine::Rect>& mask) {
    if (!mask)
        return rect;
    const Engine::Vector2 low{std::max(rect.min.x, mask->min.x), std::max(rect.min.y, mask->min.y)};
    const Engine::Vector2 high{std::min(rect.Max().x, mask->Max().x), std::min(rect.Max().y, mask->Max().y)};
    if (high.x - low.x <= Slack || high.y - low.y <= Slack)
        return std::nullopt;
    return Engine::Rect{low, high - low};
}

/// Below a rect mask only what shows inside it counts: a scrolling list reaches out of the window by design.
void Collect(const Engine::GameObject& object, std::vector<Item>& items, std::optional<Engine::Rect> mask) {
    // Health bars follow their fighters over the world, wherever the fight takes them.
    if (object.tag == "HealthBar")
        return;
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    if (Visible(object))
        if (const std::optional<Engine::Rect> shown = Cut(rect->ScreenRect(), mask))
            items.push_back({&object, *shown});
    if (const auto* own = object.GetComponent<Engine::RectMask>(); own && own->Enabled() && rect) {
        mask = Cut(rect->ScreenRect(), mask);
        if (!mask)
            return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Collect(object.Child(i), items, mask);
}

/// A screen's backdrop covers the whole window, under everything on it by design.
bool Backdrop(const Item& item, Engine::Vector2 window) {
    return item.screen.min.x <= Slack && item.screen.min.y <= Slack &&
           item.screen.Max().x >= window.x - Slack && item.screen.Max().y >= window.y - Slack;
}

float Overlap(float lowA, float highA, float lowB, float highB) {
    return std::min(highA, highB) - std::max(lowA, lowB);
}

} // namespace

std::vector<std::string> LayoutProblems(Engine::World& world, std::string_view label) {
    std::vector<const Engine::Canvas*> roots;
    world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& object) {
        if (const auto* canvas = object.GetComponent<Engine::Canvas>();
            canvas && canvas->Enabled() && canvas->IsRoot())
            roots.push_back(canvas);
        return true;
    });
    std::vector<std::string> problems;
    for (const Engine::Vector2 shape : StandardShapes) {
        world.Service<Engine::Screen>().SetSize(shape);
        Engine::Canvas::LayOutAll(world);
        const std::string at = fmt::format("at {} × {}", shape.x, shape.y);
        std::vector<Item> items;
        for (const Engine::Canvas* canvas : roots)
            Collect(canvas->Owner(), items, std::nullopt);
        for (const Item& item : items) {
            const Engine::Rect& r = item.screen;
            if (r.min.x < -Slack || r.min.y < -Slack || r.Max().x > shape.x + Slack ||
                r.Max().y > shape.y + Slack)
                problems.push_back(
                    fmt::format("{}: {}: reaches outside the window {}", label, PathOf(*item.object), at));
        }
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Item& a = items[i];
                const Item& b = items[j];
                if (Holds(*a.object, *b.object) || Holds(*b.object, *a.object) ||
                    !Together(*a.object, *b.object) || Backdrop(a, shape) || Backdrop(b, shape))
                    continue;
                if (Overlap(a.screen.min.x, a.screen.Max().x, b.screen.min.x, b.screen.Max().x) > Slack &&
                    Overlap(a.screen.min.y, a.screen.Max().y, b.screen.min.y, b.screen.Max().y) > Slack)
                    problems.push_back(fmt::format("{}: {}: overlaps {} {}", label, PathOf(*a.object),
                                                   PathOf(*b.object), at));
            }
    }
    return problems;
}

} // namespace App
