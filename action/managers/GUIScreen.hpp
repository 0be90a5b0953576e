#pragma once

#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"

#include <string>
#include <vector>

namespace TopDown {

/// A button that moves the game on from a screen, as the screen offers it to a player.
struct ScreenButton {
    Engine::Button* button = nullptr;
    /// What pressing it means, for logs ("continue on the victory screen").
    std::string what;
    /// Seconds a player looks at the screen before pressing.
    double after = 0;

    /// How long a screen that reports a result, or one that offers a choice, is looked at.
    static constexpr double ResultSeconds = 1.0;
    static constexpr double OfferSeconds = 0.5;
};

/// A screen component that declares its buttons, so that whoever drives the game without seeing it (the
/// headless bot) can press them knowing no screen.
class GUIScreen {
public:
    virtual ~GUIScreen() = default;
    /// The buttons to press now, the first to try first; empty while the screen offers none.
    virtual std::vector<ScreenButton> Buttons() const = 0;

protected:
    /// The one authored `button` as a declaration; none while it is not set.
    static std::vector<ScreenButton> Only(const Engine::Ref<Engine::Button>& button, std::string what,
                                          double after) {
        if (!button.Get())
            return {};
        return {{button.Get(), std::move(what), after}};
    }
};

} // namespace TopDown
