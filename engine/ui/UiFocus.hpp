#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/FrameSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"

#include <vector>

namespace Engine {

/// Keyboard and controller focus over the buttons the player can press: those that take a click and that
/// a tap at their middle would reach (so nothing covered, hidden or off the window). Arrows and a d-pad
/// move the focus to the nearest such button that way, Tab goes through them in reading order, and a
/// press clicks the focused one; with nothing focused, the first of them focuses the button nearest the
/// middle of the window (a press also clicks it), which on a screen with one main button is that button.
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
    /// To the next button in reading order (`step` -1: the one before), round the end.
    void Next(int step);
    /// Clicks the focused button.
    void Press();
    /// Clicks the way back of the screen, when one shows then.
    void Back();
    /// Whether a way back shows now.
    bool ShowsBack() const;

    /// The focused button while it can still be pressed, or null.
    Button* Focused() const;
    /// The focused button as last set, without asking whether it can still be pressed (cheap, for looks).
    const Button* Current() const { return focused.Get(); }

    /// Carries out the queued requests; the frame loop calls it before the every-frame steps.
    void Step(const TimeState& time) override;

    /// Raised as each request (a key or a controller's button) is carried out, before it acts.
    Event<> OnRequest;

private:
    enum class Kind { Move, Next, Press, Back };
    struct Request {
        Kind kind;
        Vector2 direction;
        int step = 0;
    };
    /// The buttons that can take the focus now, in reading order (top to bottom, then left to right).
    std::vector<Button*> Candidates() const;
    /// Focuses the candidate nearest the window's middle; false when there is none.
    bool FocusMiddle(const std::vector<Button*>& candidates);
    void Click(Button& button);

    World& world;
    std::vector<Request> queue;
    Ref<Button> focused;
};

} // namespace Engine
