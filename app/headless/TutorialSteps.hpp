#pragma once

#include "engine/core/GameObject.hpp"
#include "game/menu/UITutorial.hpp"

#include <array>
#include <vector>

namespace Headless {

/// One step of the menu's tutorial: its number (1 to 14), the operation that runs it and the authored
/// list of scene objects it shows.
struct TutorialStep {
    int number;
    const char* operation;
    const char* list;
};

/// The fourteen steps in order.
const std::array<TutorialStep, 14>& TutorialSteps();

/// The objects of the step's list (the ones still alive), read from the tutorial's authored data.
std::vector<Engine::GameObject*> StepObjects(const Tessivar::MainMenu::UITutorial& tutorial,
                                             const TutorialStep& step);

/// Whether the step's list is shown: some object of it is active in its own right.
bool StepShown(const Tessivar::MainMenu::UITutorial& tutorial, const TutorialStep& step);

} // namespace Headless
