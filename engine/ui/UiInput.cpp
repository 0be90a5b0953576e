#include "engine/ui/UiInput.hpp"

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PointerDispatch.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UiRaycast.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

using PointerDispatch::Deliver;
using PointerDispatch::NearestHandler;

namespace {
bool Holds(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [&](const Ref<GameObject>& r) { return r.Get() == object; });
}

/// The nearest parent of `dragged` that takes the drag that `begin` starts, or null.
GameObject* ClaimerOf(GameObject* dragged, const PointerEvent& begin) {
    for (GameObject* o = dragged ? dragged->Parent() : nullptr; o; o = o->Parent())
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& component = o->ComponentAt(i);
            const auto* claim = dynamic_cast<const DragClaimHandler*>(&component);
            if (claim && component.IsActiveAndEnabled() && claim->ClaimsDrag(begin))
                return o;
        }
    return nullptr;
}

/// The length of the last UTF-8 character of `text`, so that erasing never splits one.
std::size_t LastCharacterLength(const std::string& text) {
    std::size_t start = text.size();
    while (start > 0) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            break;
    }
    return text.size() - start;
}
} // namespace

UiInput::UiInput(World& ownerWorld) : world(ownerWorld) {
    world.AddSystem(FramePhase::BeforeUpdate, *this);
}

UiInput::~UiInput() {
    world.RemoveSystem(*this);
}

void UiInput::PointerDown(Vector2 screen) {
    queue.push_back({Kind::Down, screen, {}});
}

void UiInput::PointerMove(Vector2 screen) {
    queue.push_back({Kind::Move, screen, {}});
}

void UiInput::PointerUp(Vector2 screen) {
    queue.push_back({Kind::Up, screen, {}});
}

void UiInput::Wheel(Vector2 screen, Vector2 steps) {
    queue.push_back({Kind::Wheel, screen, {}, steps});
}

void UiInput::Scroll(Vector2 steps) {
    queue.push_back({Kind::Scroll, {}, {}, steps});
}

void UiInput::TypeText(std::string text) {
    queue.push_back({Kind::Type, {}, std::move(text)});
}

void UiInput::EraseText() {
    queue.push_back({Kind::Erase, {}, {}});
}

void UiInput::SetDragThreshold(float pixels) {
    if (!std::isfinite(pixels) || pixels < 0)
        throw std::invalid_argument("A drag threshold needs a finite number of pixels, at least 0");
    dragThreshold = pixels;
}

bool UiInput::InputReachesUi() const {
    const EventSystem* current = EventSystem::Current(world);
    return current && current->IsActiveAndEnabled();
}

GameObject* UiInput::Hovered() const {
    return hoverChain.empty() ? nullptr : hoverChain.front().Get();
}

InputField* UiInput::FocusedField() const {
    return focused.Get();
}

void UiInput::Focus(InputField* field) {
    focused = field;
}

void UiInput::Step(const TimeState& /*time*/) {
    // Finding the event system walks the scene; an idle frame need not.
    if (queue.empty() && !press && hoverChain.empty())
        return;
    auto pending = std::exchange(queue, {});
    for (const Entry& entry : pending) {
        if (!InputReachesUi())
            break;
        Process(entry);
    }
    // Also when nothing was queued: switching the event system off ends a drag at once.
    if (!InputReachesUi())
        Cancel();
}

void UiInput::Process(const Entry& entry) {
    switch (entry.kind) {
    case Kind::Down:
        Down(entry.point);
        break;
    case Kind::Move:
        Move(entry.point);
        break;
    case Kind::Up:
        Up(entry.point);
        break;
    case Kind::Wheel:
        TurnWheel(entry.point, entry.steps);
        break;
    case Kind::Scroll:
        ScrollShown(entry.steps);
        break;
    case Kind::Type:
        Type(entry.text);
        break;
    case Kind::Erase:
        Erase();
        break;
    }
}

PointerEvent UiInput::MakeEvent(Vector2 screen, GameObject* hit) const {
    PointerEvent event;
    event.position = screen;
    event.pressPosition = press ? press->position : screen;
    event.delta = screen - lastPosition;
    event.dragging = press && press->dragging;
    event.hit = hit;
    return event;
}

void UiInput::Down(Vector2 screen) {
    OnPress.Invoke();
    GameObject* hit = RaycastTop(world, screen);
    if (press) // a press whose up never came: release it where the new one begins
        Release(MakeEvent(screen, hit), ClickRule::Suppressed);
    Press next;
    next.position = screen;
    next.downTarget = NearestHandler<PointerDownHandler>(hit);
    next.clickTarget = NearestHandler<PointerClickHandler>(hit);
    next.dragTarget = NearestHandler<BeginDragHandler, DragHandler, EndDragHandler>(hit);
    press = next;
    const PointerEvent event = MakeEvent(screen, hit);
    lastPosition = screen;
    UpdateHover(event);
    if (InputField* field = focused.Get(); field && &field->Owner() != next.clickTarget.Get())
        focused = nullptr;
    if (InputReachesUi())
        Deliver<PointerDownHandler>(next.downTarget.Get(), "OnPointerDown",
                                    [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void UiInput::Move(Vector2 screen) {
    GameObject* hit = RaycastTop(world, screen);
    if (press && !press->dragging && press->dragTarget &&
        (screen - press->position).Length() >= dragThreshold) {
        press->dragging = true;
        const PointerEvent begin = MakeEvent(screen, hit);
        // A list around the dragged element may take the drag, when it went the way the list scrolls.
        if (GameObject* claimer = ClaimerOf(press->dragTarget.Get(), begin))
            press->dragTarget = claimer;
        Deliver<BeginDragHandler>(press->dragTarget.Get(), "OnBeginDrag",
                                  [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    const PointerEvent event = MakeEvent(screen, hit);
    lastPosition = screen;
    if (press && press->dragging && InputReachesUi())
        Deliver<DragHandler>(press->dragTarget.Get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(event); });
    UpdateHover(event);
}

void UiInput::Up(Vector2 screen) {
    GameObject* hit = RaycastTop(world, screen);
    const PointerEvent event = MakeEvent(screen, hit);
    lastPosition = screen;
    if (press)
        Release(event, ClickRule::Allowed);
    UpdateHover(event);
}

void UiInput::TurnWheel(Vector2 screen, Vector2 steps) {
    PointerEvent event = MakeEvent(screen, RaycastTop(world, screen));
    event.scroll = steps;
    Deliver<ScrollHandler>(NearestHandler<ScrollHandler>(event.hit.Get()), "OnScroll",
                           [&](ScrollHandler& h) { h.OnScroll(event); });
}

void UiInput::ScrollShown(Vector2 steps) {
    std::vector<Ref<ScrollView>> views;
    world.ForEachObject(Include::ActiveOnly, [&](GameObject& object) {
        for (ScrollView* view : object.GetComponents<ScrollView>())
            if (view->IsActiveAndEnabled())
                views.emplace_back(view);
        return true;
    });
    for (const Ref<ScrollView>& view : views)
        if (ScrollView* shown = view.Get())
            shown->ScrollBy(steps);
}

void UiInput::Release(const PointerEvent& event, ClickRule rule) {
    // The press ends before any handler runs, so that nothing a handler does can end it twice.
    const Press done = *std::exchange(press, std::nullopt);
    Deliver<PointerUpHandler>(done.downTarget.Get(), "OnPointerUp",
                              [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    if (rule == ClickRule::Allowed && !done.dragging && done.clickTarget && InputReachesUi() &&
        NearestHandler<PointerClickHandler>(event.hit.Get()) == done.clickTarget.Get())
        Deliver<PointerClickHandler>(done.clickTarget.Get(), "OnPointerClick",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    if (done.dragging)
        Deliver<EndDragHandler>(done.dragTarget.Get(), "OnEndDrag",
                                [&](EndDragHandler& h) { h.OnEndDrag(event); });
}

void UiInput::Cancel() {
    if (press)
        Release(MakeEvent(lastPosition, Hovered()), ClickRule::Suppressed);
    PointerEvent event = MakeEvent(lastPosition, nullptr);
    UpdateHover(event);
}

void UiInput::UpdateHover(const PointerEvent& event) {
    std::vector<Ref<GameObject>> chain;
    if (InputReachesUi())
        for (GameObject* o = event.hit.Get(); o; o = o->Parent())
            chain.emplace_back(o);
    const std::vector<Ref<GameObject>> left = std::exchange(hoverChain, chain);
    for (const Ref<GameObject>& ref : left)
        if (GameObject* o = ref.Get(); o && !Holds(chain, o))
            Deliver<PointerExitHandler>(o, "OnPointerExit",
                                        [&](PointerExitHandler& h) { h.OnPointerExit(event); });
    // Outermost first, so that a parent hears of the pointer before its children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* o = it->Get(); o && !Holds(left, o) && InputReachesUi())
            Deliver<PointerEnterHandler>(o, "OnPointerEnter",
                                         [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
}

InputField* UiInput::UsableFocusedField() const {
    InputField* field = focused.Get();
    return field && field->IsInteractable() ? field : nullptr;
}

void UiInput::Type(const std::string& text) {
    if (InputField* field = UsableFocusedField())
        field->SetText(field->Text() + text);
}

void UiInput::Erase() {
    if (InputField* field = UsableFocusedField(); field && !field->Text().empty()) {
        std::string text = field->Text();
        text.resize(text.size() - LastCharacterLength(text));
        field->SetText(std::move(text));
    }
}

} // namespace Engine
