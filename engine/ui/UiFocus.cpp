#include "engine/ui/UiFocus.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiRaycast.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

namespace {

Vector2 MiddleOf(const Component& control) {
    return control.Owner().GetComponent<RectTransform>()->ScreenRect().Center();
}

FocusTarget& TargetOf(Component& control) {
    // Only components found as focus targets are ever held.
    return dynamic_cast<FocusTarget&>(control);
}

bool Holds(const GameObject& outer, const GameObject* inner) {
    for (const GameObject* o = inner; o; o = o->Parent())
        if (o == &outer)
            return true;
    return false;
}

/// The scroll view `control` lies in, if any.
ScrollView* ViewOf(const Component& control) {
    const GameObject* parent = control.Owner().Parent();
    return parent ? parent->GetComponentInParent<ScrollView>() : nullptr;
}

Vector2 Clamp(Vector2 point, Vector2 low, Vector2 high) {
    return {std::clamp(point.x, low.x, std::max(low.x, high.x)),
            std::clamp(point.y, low.y, std::max(low.y, high.y))};
}

} // namespace

UiFocus::UiFocus(World& ownerWorld) : world(ownerWorld) {
    // After the pointer's input, so that a tap and a key in one frame keep their order of kinds.
    world.AddSystem(FramePhase::BeforeUpdate, *this);
}

UiFocus::~UiFocus() {
    world.RemoveSystem(*this);
}

void UiFocus::Move(Vector2 direction) {
    queue.push_back({Kind::Move, direction, 0});
}

void UiFocus::Next(int step) {
    queue.push_back({Kind::Next, {}, step});
}

void UiFocus::Press() {
    queue.push_back({Kind::Press, {}, 0});
}

void UiFocus::PressAlternate() {
    queue.push_back({Kind::Alternate, {}, 0});
}

void UiFocus::Back() {
    queue.push_back({Kind::Back, {}, 0});
}

bool UiFocus::Reaches(const Component& control) const {
    const Vector2 window = world.Service<Screen>().Size();
    Vector2 probe = MiddleOf(control);
    const GameObject* holder = &control.Owner();
    if (const ScrollView* view = ViewOf(control)) {
        // Scrolled out of sight, it is reached through the view, which scrolls it back in.
        const Rect shown = view->Owner().GetComponent<RectTransform>()->ScreenRect();
        if (!shown.Contains(probe)) {
            const Vector2 inset{1, 1};
            probe = Clamp(probe, shown.min + inset, shown.Max() - inset);
            holder = &view->Owner();
        }
    }
    if (probe.x < 0 || probe.y < 0 || probe.x > window.x || probe.y > window.y)
        return false;
    return Holds(*holder, RaycastTop(world, probe));
}

std::vector<Component*> UiFocus::Candidates() const {
    std::vector<Component*> found;
    for (FocusTarget* target : world.FindObjectsOfType<FocusTarget>()) {
        auto* control = dynamic_cast<Component*>(target);
        if (control && control->Owner().GetComponent<RectTransform>() && target->TakesFocus() &&
            Reaches(*control))
            found.push_back(control);
    }
    std::stable_sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
        const Vector2 pa = MiddleOf(*a), pb = MiddleOf(*b);
        // Screen y grows upwards: the higher control reads first; a row shares a few pixels of slack.
        if (std::fabs(pa.y - pb.y) > 4)
            return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return found;
}

Component* UiFocus::Focused() const {
    Component* control = focused.Get();
    if (!control)
        return nullptr;
    const std::vector<Component*> candidates = Candidates();
    return std::find(candidates.begin(), candidates.end(), control) != candidates.end() ? control : nullptr;
}

bool UiFocus::ShowsBack() const {
    const std::vector<Component*> candidates = Candidates();
    return std::any_of(candidates.begin(), candidates.end(), [](const Component* c) {
        const auto* button = dynamic_cast<const Button*>(c);
        return button && button->IsBack();
    });
}

void UiFocus::Focus(Component* control) {
    focused = control;
    if (!control)
        return;
    if (ScrollView* view = ViewOf(*control))
        view->ShowInView(*control->Owner().GetComponent<RectTransform>());
}

bool UiFocus::FocusMiddle(const std::vector<Component*>& candidates) {
    const Vector2 middle = world.Service<Screen>().Size() * 0.5f;
    Component* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Component* control : candidates)
        if (const float d = (MiddleOf(*control) - middle).Length(); d < best) {
            best = d;
            nearest = control;
        }
    Focus(nearest);
    return nearest != nullptr;
}

void UiFocus::Press(Component& control) {
    PointerEvent event;
    event.position = event.pressPosition = MiddleOf(control);
    event.hit = &control.Owner();
    TargetOf(control).OnFocusPress(event);
}

void UiFocus::Step(const TimeState& /*time*/) {
    if (queue.empty())
        return;
    const auto pending = std::exchange(queue, {});
    const UiInput& input = world.Service<UiInput>();
    for (const Request& request : pending) {
        if (!input.InputReachesUi())
            return;
        OnRequest.Invoke();
        const std::vector<Component*> candidates = Candidates();
        Component* current = focused.Get();
        const auto at = std::find(candidates.begin(), candidates.end(), current);
        const bool shown = current && at != candidates.end();
        switch (request.kind) {
        case Kind::Move: {
            if (!shown) {
                FocusMiddle(candidates);
                break;
            }
            const Vector2 from = MiddleOf(*current);
            const float length = request.direction.Length();
            if (!(length > 0))
                break;
            const Vector2 way = request.direction * (1 / length);
            Component* best = nullptr;
            float bestScore = std::numeric_limits<float>::infinity();
            for (Component* control : candidates) {
                const Vector2 offset = MiddleOf(*control) - from;
                const float along = offset.x * way.x + offset.y * way.y;
                if (control == current || along <= 1)
                    continue;
                const float across = std::fabs(offset.x * way.y - offset.y * way.x);
                // Straight ahead beats nearer but off to the side.
                if (const float score = along + 2 * across; score < bestScore) {
                    bestScore = score;
                    best = control;
                }
            }
            if (best)
                Focus(best);
            break;
        }
        case Kind::Next: {
            if (!shown) {
                FocusMiddle(candidates);
                break;
            }
            const auto count = static_cast<long>(candidates.size());
            const long index = ((at - candidates.begin()) + request.step % count + count) % count;
            Focus(candidates[static_cast<std::size_t>(index)]);
            break;
        }
        case Kind::Press:
            if (shown)
                Press(*current);
            else if (FocusMiddle(candidates))
                Press(*focused.Get());
            break;
        case Kind::Alternate:
            // Never on a guess: the second press of a card sends the player off.
            if (shown)
                TargetOf(*current).OnFocusAlternate();
            break;
        case Kind::Back:
            for (Component* control : candidates)
                if (const auto* button = dynamic_cast<Button*>(control); button && button->IsBack()) {
                    Press(*control);
                    break;
                }
            break;
        }
    }
}

} // namespace Engine
