#include "engine/ui/UiFocus.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiRaycast.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

namespace {

Vector2 MiddleOf(const Button& button) {
    return button.Owner().GetComponent<RectTransform>()->ScreenRect().Center();
}

bool Holds(const GameObject& outer, const GameObject* inner) {
    for (const GameObject* o = inner; o; o = o->Parent())
        if (o == &outer)
            return true;
    return false;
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

void UiFocus::Back() {
    queue.push_back({Kind::Back, {}, 0});
}

std::vector<Button*> UiFocus::Candidates() const {
    std::vector<Button*> found;
    const Vector2 window = world.Service<Screen>().Size();
    for (Button* button : world.FindObjectsOfType<Button>()) {
        const RectTransform* rect = button->Owner().GetComponent<RectTransform>();
        if (!rect || !button->IsInteractable())
            continue;
        const Vector2 middle = rect->ScreenRect().Center();
        if (middle.x < 0 || middle.y < 0 || middle.x > window.x || middle.y > window.y)
            continue;
        if (Holds(button->Owner(), RaycastTop(world, middle)))
            found.push_back(button);
    }
    std::stable_sort(found.begin(), found.end(), [](const Button* a, const Button* b) {
        const Vector2 pa = MiddleOf(*a), pb = MiddleOf(*b);
        // Screen y grows upwards: the higher button reads first; a row shares a few pixels of slack.
        if (std::fabs(pa.y - pb.y) > 4)
            return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return found;
}

Button* UiFocus::Focused() const {
    Button* button = focused.Get();
    if (!button)
        return nullptr;
    const std::vector<Button*> candidates = Candidates();
    return std::find(candidates.begin(), candidates.end(), button) != candidates.end() ? button : nullptr;
}

bool UiFocus::ShowsBack() const {
    const std::vector<Button*> candidates = Candidates();
    return std::any_of(candidates.begin(), candidates.end(), [](const Button* b) { return b->IsBack(); });
}

bool UiFocus::FocusMiddle(const std::vector<Button*>& candidates) {
    const Vector2 middle = world.Service<Screen>().Size() * 0.5f;
    Button* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Button* button : candidates)
        if (const float d = (MiddleOf(*button) - middle).Length(); d < best) {
            best = d;
            nearest = button;
        }
    focused = nearest;
    return nearest != nullptr;
}

void UiFocus::Click(Button& button) {
    PointerEvent event;
    event.position = event.pressPosition = MiddleOf(button);
    event.hit = &button.Owner();
    button.OnPointerClick(event);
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
        const std::vector<Button*> candidates = Candidates();
        Button* current = focused.Get();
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
            Button* best = nullptr;
            float bestScore = std::numeric_limits<float>::infinity();
            for (Button* button : candidates) {
                const Vector2 offset = MiddleOf(*button) - from;
                const float along = offset.x * way.x + offset.y * way.y;
                if (button == current || along <= 1)
                    continue;
                const float across = std::fabs(offset.x * way.y - offset.y * way.x);
                // Straight ahead beats nearer but off to the side.
                if (const float score = along + 2 * across; score < bestScore) {
                    bestScore = score;
                    best = button;
                }
            }
            if (best)
                focused = best;
            break;
        }
        case Kind::Next: {
            if (!shown) {
                FocusMiddle(candidates);
                break;
            }
            const auto count = static_cast<long>(candidates.size());
            const long index = ((at - candidates.begin()) + request.step % count + count) % count;
            focused = candidates[static_cast<std::size_t>(index)];
            break;
        }
        case Kind::Press:
            if (shown)
                Click(*current);
            else if (FocusMiddle(candidates))
                Click(*focused.Get());
            break;
        case Kind::Back:
            for (Button* button : candidates)
                if (button->IsBack()) {
                    Click(*button);
                    break;
                }
            break;
        }
    }
}

} // namespace Engine
