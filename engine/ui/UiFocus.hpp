#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/FrameSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/FocusTarget.hpp"

#include <vector>

namespace Engine {

/// Keyboard and controller focus over the controls the player can press (`FocusTarget`: buttons, cards):
/// those that take the focus now and that a tap at their middle would reach (so nothing covered, hidden or
/// off the window). A control inside a `ScrollView` also counts while it is scrolled out of sight, if a
/// tap reaches the view, and the view scrolls to show it when it gets the focus. Arrows and a d-pad move
/// the focus to the nearest such control that way, Tab goes through them in reading order, and a press
/// presses the focused one; with nothing focused, the first of them focuses the control nearest the middle
/// of the window (a press also presses it), which on a screen with one main button is that button.
/// `Back` clicks the shown button marked as its screen's way back (`Button::IsBack`). Requests are
/// queued and carried out at the start of the next frame, like pointer input, and only while input reaches
/// the UI.
class UiFocus final : public WorldService, public FrameSystem {
public:
    explicit UiFocus(World& world);
    ~UiFocus() override;
    UiFocus(const UiFocus&) = delete;
    UiFocus& operator=(const UiFocus&) = delete;

    /// Towards `direction` on the screen (x right, y up).
    void Move(Vector2 direction);
    /// To the next control in reading order (`step` -1: the one before), round the end.
    void Next(int step);
    /// Presses the focused control.
    void Press();
    /// The second press of the focused control (`FocusTarget::OnFocusAlternate`); nothing while none is.
    void PressAlternate();
    /// Clicks the way back of the screen, when one shows then.
    void Back();
    /// Whether a way back shows now.
    bool ShowsBack() const;

    /// The focused control while it can still be pressed, or null.
    Component* Focused() const;
    /// The focused control as last set, without asking whether it can still be pressed (cheap, for looks).
    const Component* Current() const { return focused.Get(); }

    /// Carries out the queued requests; the frame loop calls it before the every-frame steps.
    void Step(const TimeState& time) override;

    /// Raised as each request (a key or a controller's button) is carried out, before it acts.
    Event<> OnRequest;

private:
    enum class Kind { Move, Next, Press, Alternate, Back };
    struct Request {
        Kind kind;
        Vector2 direction;
        int step = 0;
    };
    /// The controls that can take the focus now, in reading order (top to bottom, then left to right).
    std::vector<Component*> Candidates() const;
    /// Whether a tap reaches `control` now, or the scroll view it lies in.
    bool Reaches(const Component& control) const;
    /// Focuses `control` and scrolls it into sight.
    void Focus(Component* control);
    /// Focuses the candidate nearest the window's middle; false when there is none.
    bool FocusMiddle(const std::vector<Component*>& candidates);
    void Press(Component& control);

    World& world;
    std::vector<Request> queue;
    Ref<Component> focused;
};

} // namespace Engine
