/*
 * Tracks which button a held press began on and derives a button's look from it. NotePress only
 * stores the position; Step resolves it in the late phase of the frame, and LookOf combines the
 * result with hover, focus and interactability.
 */
#include "app/frame/ButtonLooks.hpp"

#include "engine/ui/PointerDispatch.hpp"
#include "engine/ui/UiFocus.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiRaycast.hpp"

namespace Frame {

namespace {
// Walks up from the hovered object, so a label inside a button counts as the button; with nothing
// hovered the answer is false.
bool IsUnder(const Engine::GameObject* hovered, const Engine::GameObject& object) {
    for (const Engine::GameObject* o = hovered; o; o = o->Parent())
        if (o == &object)
            return true;
    return false;
}
} // namespace

ButtonLooks::ButtonLooks(Engine::World& ownerWorld) : world(ownerWorld) {
    world.AddSystem(Engine::FramePhase::Late, *this);
}

ButtonLooks::~ButtonLooks() {
    world.RemoveSystem(*this);
}

void ButtonLooks::NotePress(Engine::Vector2 screen) {
    pendingPress = screen;
}

void ButtonLooks::Step(const Engine::TimeState& /*time*/) {
    const Engine::UiInput* input = world.FindService<Engine::UiInput>();
    const bool held = input && input->Pressed();
    if (pendingPress && held) {
        // The same choice the UI input makes for the click: the nearest click handler above the hit.
        Engine::GameObject* target = Engine::PointerDispatch::NearestHandler<Engine::PointerClickHandler>(
            Engine::RaycastTop(world, *pendingPress));
        pressed = target ? target->GetComponent<Engine::Button>() : nullptr;
    } else if (!held) {
        pressed = nullptr;
    }
    // Dropped even when nothing is held, so a press already released by now cannot take effect in
    // a later frame.
    pendingPress.reset();
}

ButtonLook ButtonLooks::LookOf(const Engine::Button& button) const {
    if (!button.IsInteractable())
        return ButtonLook::Disabled;
    const Engine::UiInput* input = world.FindService<Engine::UiInput>();
    if (!input || !IsUnder(input->Hovered(), button.Owner())) {
        const Engine::UiFocus* focus = world.FindService<Engine::UiFocus>();
        return focus && focus->Current() == &button ? ButtonLook::Focused : ButtonLook::Normal;
    }
    // While a press is held, a button it did not begin on looks normal, not hovered.
    if (input->Pressed())
        return pressed.Get() == &button ? ButtonLook::Pressed : ButtonLook::Normal;
    return ButtonLook::Hovered;
}

} // namespace Frame
