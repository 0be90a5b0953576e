#include "app/headless/TutorialControl.hpp"

#include "app/headless/TutorialSteps.hpp"
#include "app/headless/UiTargets.hpp"
#include "engine/ui/ButtonsCalling.hpp"
#include "game/menu/UITutorial.hpp"

namespace Headless {

TutorialControls FindTutorialControls(Engine::World& world) {
    TutorialControls controls;
    const auto* tutorial = world.FindObjectOfType<Tessivar::MainMenu::UITutorial>();
    if (!tutorial)
        return controls;
    for (const TutorialStep& step : TutorialSteps()) {
        if (!StepShown(*tutorial, step))
            continue;
        const auto lists = StepObjects(*tutorial, step);
        controls.shown =
            controls.shown || !Engine::ButtonsCalling(*tutorial, lists, Engine::Pressable::Any).empty();
        for (Engine::Button* button : Engine::ButtonsCalling(*tutorial, lists)) {
            if (const auto point = PressPoint(world, button->Owner())) {
                controls.tap = TutorialTap{step.number, button, *point};
                return controls;
            }
        }
    }
    return controls;
}

} // namespace Headless
