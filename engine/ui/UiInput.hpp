#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/FrameSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/PointerEvent.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

class InputField;

/// The one way pointer and text input reaches the UI, for tests, the headless bot and the desktop
/// front-end alike. Input is queued as it arrives and handed out at the start of the next frame, in
/// order, so handlers always run inside a frame. One pointer: down, moves and up at screen points
/// (pixels from the lower-left corner, y up; see `Screen`). A press on an element that can be dragged
/// becomes a drag once the pointer has moved `DragThreshold` pixels from the press point; a click is a
/// down and an up on the same clickable element without a drag. Nothing reaches the UI while the event
/// system is off (`EventSystem`); input that arrives meanwhile is dropped. Hover follows the last
/// pointer point, also after an up, as a mouse does.
class UiInput final : public WorldService, public FrameSystem {
public:
    static constexpr float DefaultDragThreshold = 10;

    explicit UiInput(World& world);
    ~UiInput() override;
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    /// The pointer went down (a touch began, a mouse button was pressed).
    void PointerDown(Vector2 screen);
    /// The pointer moved, pressed or not.
    void PointerMove(Vector2 screen);
    /// The pointer went up.
    void PointerUp(Vector2 screen);
    /// The mouse wheel turned by `steps` with the pointer at `screen` (x > 0 shows what lies right, y > 0
    /// what lies below): to the nearest scroll handler under the pointer.
    void Wheel(Vector2 screen, Vector2 steps);
    /// Keys or buttons that scroll by `steps`, wherever the pointer is: to every scroll view that shows.
    void Scroll(Vector2 steps);
    /// Text (UTF-8) typed into the focused input field.
    void TypeText(std::string text);
    /// Removes the last character of the focused input field.
    void EraseText();

    /// Pixels the pointer moves from the press point before a drag begins.
    float DragThreshold() const { return dragThreshold; }
    /// Throws `std::invalid_argument` for a negative or not-finite value.
    void SetDragThreshold(float pixels);

    /// Whether input reaches the UI now: the current event system is active and enabled.
    bool InputReachesUi() const;
    /// A press is held (a down was handed out and its up was not).
    bool Pressed() const { return press.has_value(); }
    /// The held press has become a drag.
    bool Dragging() const { return press && press->dragging; }
    /// The object a drag in progress goes to, or null.
    GameObject* Dragged() const { return press && press->dragging ? press->dragTarget.Get() : nullptr; }
    /// The graphic under the pointer after the last handed-out input, or null.
    GameObject* Hovered() const;
    /// The input field that typed text goes to, or null.
    InputField* FocusedField() const;
    /// Sends typed text to `field` (null: nowhere).
    void Focus(InputField* field);

    /// Hands out the queued input; the frame loop calls it before the every-frame steps.
    void Step(const TimeState& time) override;

    /// Raised as each pointer down is handed out, before the UI under it hears of it, wherever it lands
    /// (a tap that only hurries a show on).
    Event<> OnPress;

private:
    enum class Kind { Down, Move, Up, Wheel, Scroll, Type, Erase };
    struct Entry {
        Kind kind;
        Vector2 point;
        std::string text;
        Vector2 steps;
    };
    struct Press {
        Ref<GameObject> downTarget;  ///< hears the down and the up
        Ref<GameObject> clickTarget; ///< clicked if the up lands on it again
        Ref<GameObject> dragTarget;  ///< dragged once the threshold is passed
        Vector2 position;
        bool dragging = false;
    };
    enum class ClickRule { Allowed, Suppressed };

    void Process(const Entry& entry);
    void Down(Vector2 screen);
    void Move(Vector2 screen);
    void Up(Vector2 screen);
    void TurnWheel(Vector2 screen, Vector2 steps);
    void ScrollShown(Vector2 steps);
    void Type(const std::string& text);
    void Erase();
    /// Ends the held press: up, then a click when allowed and earned, then the end of a drag.
    void Release(const PointerEvent& event, ClickRule rule);
    /// Ends everything in progress (press, drag, hover) without a click.
    void Cancel();
    /// Exits the objects the pointer left and enters the ones it came over.
    void UpdateHover(const PointerEvent& event);
    /// The event for the pointer at `screen`, with `hit` and the state of the held press.
    PointerEvent MakeEvent(Vector2 screen, GameObject* hit) const;
    InputField* UsableFocusedField() const;

    World& world;
    std::vector<Entry> queue;
    std::optional<Press> press;
    /// The hovered graphic first, then its parents.
    std::vector<Ref<GameObject>> hoverChain;
    Ref<InputField> focused;
    Vector2 lastPosition;
    float dragThreshold = DefaultDragThreshold;
};

} // namespace Engine
